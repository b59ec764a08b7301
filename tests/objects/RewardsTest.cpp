// Coin bursts, drops, chests and boxes, lamps, the size pickup, rescues and the quest log.
#include "core/CollisionData.h"
#include "engine/time/Time.h"
#include "level/base/QuestList.h"
#include "objects/ObjectChest.h"
#include "objects/ObjectCoin.h"
#include "objects/base/ObjectCoinPhysic.h"
#include "objects/base/ObjectCoinPhysicsSpawner.h"
#include "objects/ObjectCrackingBox.h"
#include "objects/base/ObjectDezEzur.h"
#include "objects/ObjectFollowers.h"
#include "objects/ObjectHeal.h"
#include "objects/ObjectLamp.h"
#include "objects/ObjectSaveBall.h"
#include "objects/base/ItemDropper.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Coins, score, health and skins are read from MainModel's static state, so tests either reset it
// or compare with a value taken earlier. Events raised through GameController and InputController
// drive the objects, and Frames, Seconds or StepUntil then let time pass before the result is
// checked.
class Rewards : public test::ContentTest {
protected:
    int levelCoin() const { return MainModel::gameInfo->levelCoin; }
    // Reads as 0 while there is no leaderboard score object. Callers store the value before the
    // action and expect a difference, so coins already counted do not disturb them.
    int scoreCoins() const { return MainModel::leaderboardScore ? MainModel::leaderboardScore->coins : 0; }
    // Texts shown under `parent`, in order of creation.
    static std::vector<std::string> Texts() {
        // The leading '+' picks out reward amounts from other text in the scene, and texts under
        // an inactive parent are skipped.
        std::vector<std::string> out;
        for (auto* t : eng::Scene::FindObjectsOfType<eng::TextRenderer>())
            if (t->gameObject().activeInHierarchy() && !t->text().empty() && t->text()[0] == '+') out.push_back(t->text());
        return out;
    }
};

// ---- Coin bursts.

TEST_F(Rewards, BurstCountComesFromTheTotalAndEachCoinPaysAFifthOfItsValue) {
    auto* burst = Spawn("collect/coin-burst", {0, 2, 0})->GetComponent<ObjectCoinPhysicsSpawner>();
    ASSERT_NE(burst, nullptr);
    // 99 yields no coin and 1000 yields ten, which fits one coin per full 100 with the remainder
    // dropped.
    burst->UpdateCoin(99);
    EXPECT_EQ(burst->m_numberCoin, 0);
    burst->UpdateCoin(1000);
    EXPECT_EQ(burst->m_numberCoin, 10);
    Ground();
    // The released trigger has to be tried before the pressed one: once the burst has started, a
    // later trigger changes nothing, so an ignored release could no longer be told apart.
    GameController::DoTrigger("coin-burst", false, nullptr);  // released: nothing
    Frames(2);
    EXPECT_TRUE(burst->m_coins.empty());
    GameController::DoTrigger("coin-burst", true, nullptr);
    Frames(4);
    ASSERT_EQ(burst->m_coins.size(), 10u);
    EXPECT_FALSE(burst->m_collider.get()->enabled());  // the spawn box is off three frames later
    GameController::DoTrigger("coin-burst", true, nullptr);  // started for good
    Frames(2);
    EXPECT_EQ(burst->m_coins.size(), 10u);

    // Both shapes stand at x 30, away from the burst at x 0, because the touches are delivered by
    // hand through OnCoinTriggerEnter. A real contact would pay coins of its own and spoil the
    // exact totals.
    auto* ball = PlayerShape({30, 3});
    auto* notBall = PlayerShape({30, 3}, "monster");
    eng::GameObject* coin = burst->m_coins[0].get();
    CollisionData byMonster{coin, notBall->GetComponent<eng::Collider2D>()};
    burst->OnCoinTriggerEnter(byMonster);
    // A collider tagged "monster" must leave the coin unpaid. This is checked before the ball's
    // touch, while the level total is still 0.
    EXPECT_EQ(levelCoin(), 0);
    const int score = scoreCoins();
    CollisionData byBall{coin, ball->GetComponent<eng::Collider2D>()};
    burst->OnCoinTriggerEnter(byBall);
    // Each of the ten coins is worth 1000 / 10 = 100 and pays a fifth of that, 20, to both the
    // level and the score. The floating text still shows the full 100.
    EXPECT_EQ(levelCoin(), 20);
    EXPECT_EQ(scoreCoins(), score + 20);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"+100"}));
    // The collected coin also leaves m_coins, ten down to nine, so the list tracks what is still
    // to be taken.
    EXPECT_EQ(burst->m_coins.size(), 9u);
}

TEST_F(Rewards, AutoCollectingBurstPullsItsCoinsToTheBallAfterTwoSeconds) {
    BallOnGround(8);
    auto* go = Spawn("collect/coin-burst", {0, 1, 0});
    auto* burst = go->GetComponent<ObjectCoinPhysicsSpawner>();
    burst->m_autoCollect = true;
    // Sets the count directly instead of going through UpdateCoin, so three coins come out
    // whatever the total would give.
    burst->m_numberCoin = 3;
    GameController::DoTrigger("coin-burst", true, nullptr);
    // 1.5 seconds falls short of the two-second wait, so nothing may be paid and the pull must not
    // have begun.
    Seconds(1.5f);
    EXPECT_EQ(levelCoin(), 0);
    EXPECT_FALSE(burst->m_activeCollect);
    // Three coins at 20 each make 60. The condition tests for equality, so a coin paid twice would
    // step past 60 and let the wait run out.
    ASSERT_TRUE(StepUntil(3, [&] { return levelCoin() == 60; })) << "coins paid: " << levelCoin();
}

// A boss's burst: its coins are plain bodies with no trigger of their own. Pulled to the ball they
// are taken on reaching it, and none is left homing under the ball to push it up.
TEST_F(Rewards, AutoCollectedCoinsWithoutTriggersArePaidOnReachingTheBall) {
    BallOnGround(8);
    auto* go = eng::GameObject::Create("boss-burst");
    go->transform().setPosition({0, 1, 0});
    go->AddComponent<eng::BoxCollider2D>()->size = {2, 1};
    auto* coin = eng::GameObject::Create("coin");
    coin->AddComponent<eng::Rigidbody2D>()->setGravityScale(2);
    coin->AddComponent<eng::CircleCollider2D>()->radius = 0.2f;
    // The coin serves as a template for the burst to copy. Kept inactive, it does not fall or
    // collide as a fourth coin.
    coin->SetActive(false);
    // The burst is assembled while its object is inactive and switched on last, so the collider,
    // template, value and count are all in place before it starts running.
    go->SetActive(false);
    auto* burst = go->AddComponent<ObjectCoinPhysic>();
    burst->m_collider = go->GetComponent<eng::BoxCollider2D>();
    burst->m_coinObject = coin;
    burst->m_autoCollect = true;
    burst->m_valueCoins = 20;
    burst->m_numberCoin = 3;
    go->SetActive(true);
    // An empty m_coins is the sign that each pulled coin was taken. One that reached the ball
    // without being collected would stay in the list and fail here.
    ASSERT_TRUE(StepUntil(4, [&] { return burst->m_coins.empty(); })) << burst->m_coins.size() << " coins still homing";
    // With a coin value of 20, each coin pays 20 / 5 = 4, and three of them make 12.
    EXPECT_EQ(levelCoin(), 12);
}

// ---- Drops.

TEST_F(Rewards, DropperThrowsEveryEntryOneAboveAndHandsOnItsKeys) {
    auto* holder = eng::GameObject::Create("holder");
    // The dropper sits under a holder so the test can tell whose child a dropped item becomes: it
    // must be the holder's, a sibling of the dropper and not its child.
    auto* go = eng::GameObject::Create("dropper", &holder->transform());
    auto* dropper = go->AddComponent<ItemDropper>();
    ItemToDrop two{.itemTemplate = {"collect/size-mushroom"}, .amount = 2, .xForce = 0, .yForce = 100, .keyTrigger = "", .secondKeyTrigger = "b", .hasAds = true};
    // An entry with amount 0 adds nothing and must not stop the entries after it: 2 + 0 + 1 gives
    // the three objects expected below.
    ItemToDrop none{.itemTemplate = {"collect/size-mushroom"}, .amount = 0};
    ItemToDrop one{.itemTemplate = {"collect/coin-physics"}, .amount = 1};
    dropper->itemList = {two, none, one};
    auto dropped = dropper->Drop({3, 4, 0});
    ASSERT_EQ(dropped.size(), 3u);
    for (auto* d : dropped) {
        EXPECT_EQ(d->transform().parent(), &holder->transform());
        // The drop point has y 4 and items appear one unit higher, at 5. No frame has passed yet,
        // so neither the throw force nor gravity has moved them.
        EXPECT_NEAR(d->transform().position().y, 5, 1e-4);
    }
    auto* pickup = dropped[0]->GetComponent<Dropable>();
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->keyTrigger, "");
    EXPECT_EQ(pickup->secondKeyTrigger, "b");
    EXPECT_TRUE(pickup->hasAds);
    // The coin has no Dropable part, so handing on the keys has to cope with items that cannot
    // take them. Results follow the order of itemList, which puts the coin last.
    EXPECT_EQ(dropped[2]->GetComponent<Dropable>(), nullptr);
}

// ---- Chests.

struct ChestCase {
    // The amount put into the chest; the batches beside it must add up to the same number.
    int coins;
    std::vector<int> batches;
};

TEST_F(Rewards, ChestOpenedByAWeaponPaysItsCoinsInBatchesOfTwentyAFifthOfASecondApart) {
    // Covers an exact multiple of twenty, an amount smaller than one batch, and one with a
    // remainder: 30 is paid as 20 and then 10.
    for (const ChestCase& c : {ChestCase{100, {20, 20, 20, 20, 20}}, ChestCase{7, {7}}, ChestCase{30, {20, 10}}}) {
        SCOPED_TRACE(c.coins);
        // Each turn of the loop measures payments from zero, matching `last`, which also starts at
        // 0. Without the reset the first batch of the second case would include the 100 coins of
        // the first.
        MainModel::gameInfo->levelCoin = 0;
        auto* chest = Spawn("collect/chest", {0, 0, 0})->GetComponent<ObjectChest>();
        chest->coins = c.coins;
        std::vector<std::pair<int, double>> paid;
        int last = 0;
        eng::Subscriptions subs;
        // The event carries no amount here, so each payment is worked out as the change in the
        // level total since the previous call. subs is declared after paid and last, which its
        // lambda captures by reference, and is therefore destroyed before them.
        subs.Add(GameController::updateLevelCoinEvent, [&] {
            paid.push_back({levelCoin() - last, eng::Time::time()});
            last = levelCoin();
        });
        auto* ball = PlayerShape({0, 0});  // the ball rolling against it does not open it
        Frames(3);
        EXPECT_FALSE(chest->m_opened);
        // The ball shape is removed before the weapon appears, so the opening that follows can be
        // put down to the weapon alone.
        eng::Destroy(ball);
        const int score = scoreCoins();
        PlayerShape({0, 0}, "weapon");
        Frames(1);
        ASSERT_TRUE(chest->m_opened);
        EXPECT_EQ(scoreCoins(), score + c.coins);  // the score at once
        // Five batches 0.2 seconds apart span 0.8 seconds, so 1.2 covers the longest case and
        // leaves time for the chest to disappear.
        Seconds(1.2f);
        std::vector<int> amounts;
        for (auto& p : paid) amounts.push_back(p.first);
        EXPECT_EQ(amounts, c.batches);
        for (size_t i = 1; i < paid.size(); ++i) EXPECT_NEAR(paid[i].second - paid[i - 1].second, 0.2, 0.02);
        EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectChest>().empty());
        // A weapon shape left at the origin would touch the next chest, spawned at the same place,
        // and open it before the check that a ball does not. The extra frame lets the removal take
        // effect.
        for (auto* g : eng::Scene::FindGameObjectsWithTag("weapon")) eng::Destroy(g);
        Frames(1);
    }
}

TEST_F(Rewards, CrackingBoxBreaksOnceUnderRepeatedBumpsAndThrowsItsSureRewards) {
    BallOnGround(-3);
    auto* box = Spawn("collect/cracking-box", {0, 0.6f, 0})->GetComponent<ObjectCrackingBox>();
    // Each entry holds a kind, an amount and a chance; 100 makes the reward certain, so the counts
    // below can be exact.
    box->m_rewards = {{CrackingChestRewardType::Coin, 3, 100}, {CrackingChestRewardType::HealPotionMini, 2, 100}, {CrackingChestRewardType::Heart, 5, 100}};
    // The condition itself supplies the input: each time StepUntil evaluates it, the move-right
    // action is raised again, and the ball keeps bumping the box until it breaks.
    auto roll = [&] { InputController::rightAction.Raise(); return box->m_broken; };
    ASSERT_TRUE(StepUntil(4, roll));
    Frames(5);
    // Three coins plus two mini potions give five coin bodies. A box that broke more than once
    // under the repeated bumps would throw more than five.
    EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectSingleCoinPhysics>().size(), 5u);  // potions come out as coins
    EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectSingleHeartPhysics>().size(), 5u);
    Seconds(1.1f);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectCrackingBox>().empty());
}

// ---- Heal pickup.

TEST_F(Rewards, HealReachingTheBallInsideItsImmortalWindowWaitsInsteadOfBeingLost) {
    auto* ball = FloatingBall({0, 0});
    Seconds(1);
    GameController::UpdateHealth(-1);  // a hit opens the window
    ASSERT_EQ(MainModel::gameInfo->health, 2);
    auto* heal = Spawn("collect/heal", {0, 0, 0})->GetComponent<ObjectHeal>();
    ASSERT_NE(heal, nullptr);
    heal->Init(1, {0, 0, 0}, &ball->gameObject());
    // The pickup's colliders are switched on by hand, so it touches the ball while the immortal
    // window is still open. Otherwise the window could run out first and the case would go
    // untested.
    for (auto* c : heal->GetComponents<eng::Collider2D>()) c->setEnabled(true);  // reachable at once
    Frames(2);
    // Health stays at 2 and the pickup still exists: refused, but not used up. It must then heal
    // to 3 by itself within two seconds, with no new touch arranged.
    EXPECT_EQ(MainModel::gameInfo->health, 2);
    EXPECT_FALSE(heal->gameObject().destroyMarked());
    ASSERT_TRUE(StepUntil(2, [] { return MainModel::gameInfo->health == 3; }));
}

// ---- Lamps.

TEST_F(Rewards, LampStarCountsInTheLevelsMaximumAndAStrangerTouchFacesRight) {
    std::vector<std::pair<int, int>> points;  // remaining, direction
    eng::Subscriptions subs;
    subs.Add(GameController::updatePointEvent, [&](int remaining, OptVec3, int dir) { points.push_back({remaining, dir}); });
    auto* lamp = Spawn("collect/lamp", {0, 0, 0})->GetComponent<ObjectLamp>();
    // Announces the starting count. The one lamp spawned beforehand must already be included,
    // hence one point remaining.
    GameController::LevelReady();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].first, 1);
    auto* stranger = PlayerShape({0, 0});  // "Player" but not the ball
    Frames(2);
    ASSERT_EQ(points.size(), 2u);
    // The star is taken, leaving 0, and the direction falls back to 1, meaning right, because the
    // toucher is not the real ball.
    EXPECT_EQ(points[1], (std::pair<int, int>{0, 1}));
    EXPECT_TRUE(lamp->m_shining);
    eng::Light2D* light = lamp->m_light.get();
    ASSERT_NE(light, nullptr);
    Seconds(2.5f);
    EXPECT_NEAR(light->m_outerRadius, lamp->m_maxSize, 1e-3);
    // The inner radius follows the outer one at half its size, checked once the light has finished
    // growing.
    EXPECT_NEAR(light->m_innerRadius, lamp->m_maxSize / 2, 1e-3);
    eng::Destroy(stranger);
    Seconds(8);
    EXPECT_FALSE(lamp->m_shining);
    EXPECT_NEAR(light->m_outerRadius, lamp->m_minSize, 1e-3);
    FloatingBall({0, 0});  // lit again without a second star
    Frames(2);
    EXPECT_TRUE(lamp->m_shining);
    // Still two events, the announcement and the first touch: relighting the lamp must not count
    // its star again.
    EXPECT_EQ(points.size(), 2u);
}

// ---- Size pickup.

TEST_F(Rewards, SizePickupLandsWaitsTwoSecondsAndHomesOnTheBallThroughWalls) {
    Ground();
    std::vector<float> eaten;
    eng::Subscriptions subs;
    subs.Add(GameController::eatDezEzurObjectEvent, [&](float d, std::string, std::string, bool) { eaten.push_back(d); });
    FloatingBall({6, 5});
    Box({3, 3}, {0.5f, 6});  // a wall in between
    auto* pickup = Spawn("collect/size-mushroom", {0, 1.5f, 0})->GetComponent<ObjectDezEzur>();
    ASSERT_TRUE(StepUntil(2, [&] { return pickup->m_onGround; }));
    const eng::Vec3 landed = pickup->transform().position();
    // 1.9 seconds and then 0.2 more bracket the two-second wait: no target at 1.9, a target at
    // 2.1.
    Seconds(1.9f);
    EXPECT_NEAR(pickup->transform().position().x, landed.x, 0.05);
    EXPECT_FALSE(pickup->m_target.get());
    Seconds(0.2f);
    EXPECT_TRUE(pickup->m_target.get());
    // Being kinematic and a trigger is what lets the pickup fly through the wall instead of being
    // stopped by it.
    EXPECT_TRUE(pickup->m_rigidbody.get()->isKinematic());
    EXPECT_TRUE(pickup->m_collider.get()->isTrigger);
    ASSERT_TRUE(StepUntil(2, [&] { return !eaten.empty(); }));
    EXPECT_FLOAT_EQ(eaten[0], 10);
    Frames(1);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectDezEzur>().empty());
}

// ---- Rescues.

TEST_F(Rewards, WhateverTheCageLetsInFreesItsCaptiveAndEveryFreedSkinIsKept) {
    auto* first = Spawn("collect/rescue-cage", {0, 0, 0})->GetComponent<ObjectSaveBall>();
    auto* second = Spawn("collect/rescue-cage", {10, 0, 0})->GetComponent<ObjectSaveBall>();
    // Gives the second captive a skin of its own; the first keeps the 3 its content sets, so the
    // two can be told apart in the result.
    second->m_skin = 7;
    PlayerShape({0, 0}, "monster");  // a monster walking into the cage frees it as the ball would
    Frames(2);
    EXPECT_TRUE(first->m_dead);
    EXPECT_EQ(MainModel::levelResult->skins, (std::vector<int>{3}));
    PlayerShape({0, 0});  // a second touch does nothing more
    Frames(2);
    FloatingBall({10, 0});
    Frames(2);
    EXPECT_TRUE(second->m_dead);
    EXPECT_EQ(MainModel::levelResult->skins, (std::vector<int>{3, 7}));
    // `skin` holds the latest one freed, while `skins` keeps them all in order.
    EXPECT_EQ(MainModel::levelResult->skin, 7);
    Seconds(2.2f);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectSaveBall>().empty());
}

TEST_F(Rewards, CarriedCaptiveIsFreedOnceByItsCarriersMessageAndOutlivesIt) {
    eng::GameObject* carrier = Box({0, 0.5f}, {1, 1}, "monster", "carrier");
    // Held through a Ref because the test asks for the captive after it may have been destroyed.
    // get() then yields null, where a raw pointer would dangle.
    eng::Ref<ObjectSaveBall2> captive = Spawn("collect/captive-carried", {0, 2, 0})->GetComponent<ObjectSaveBall2>();
    captive->m_skin = 161;
    Frames(2);
    // What a dying monster sends its m_ballToSave, twice in one frame (a hit and a kill).
    for (int i = 0; i < 2; ++i)
        captive->gameObject().SendMessage("Rescue", {}, eng::SendMessageOptions::DontRequireReceiver);
    eng::Destroy(carrier);
    Frames(1);
    ASSERT_TRUE(captive.get()) << "the captive went with its carrier";
    EXPECT_TRUE(captive->m_dead);
    EXPECT_EQ(MainModel::levelResult->skins, (std::vector<int>{161}));
    Seconds(2.2f);
    EXPECT_FALSE(captive.get()) << "the celebration ends with the captive gone";
}

TEST_F(Rewards, HangingCaptiveFallsThroughTheBallAndIsFreedOnlyByGround) {
    std::vector<std::string> granted;
    eng::Subscriptions subs;
    subs.Add(GameController::buySkinIngameEvent, [&](std::string skin, eng::Vec3) { granted.push_back(skin); });
    // Two holders: one over a plank that is not ground, one over ground.
    eng::GameObject* plank = Box({0, -2}, {4, 1}, "Untagged", "plank");
    Box({10, -2}, {4, 1}, "ground", "floor");
    auto* onPlank = Spawn("collect/rescue-hanging", {0, 3, 0})->GetComponent<ObjectRescueImmediate>();
    auto* onGround = Spawn("collect/rescue-hanging", {10, 3, 0})->GetComponent<ObjectRescueImmediate>();
    Seconds(0.5f);
    EXPECT_NEAR(onPlank->transform().position().y, 3, 0.2);  // hangs
    FloatingBall({0, 3});
    Frames(2);
    // One ball touches both holders in turn. The two frames at each stop let the contact register
    // before it moves on.
    MoveBall({10, 3});
    Frames(2);
    ASSERT_EQ(onPlank->m_state, ObjectRescueImmediate::State::Second);
    ASSERT_EQ(onGround->m_state, ObjectRescueImmediate::State::Second);
    ASSERT_TRUE(StepUntil(2, [&] { return onGround->m_state == ObjectRescueImmediate::State::Done; }));
    EXPECT_LT(onGround->transform().position().y, 0);
    Seconds(1);
    EXPECT_EQ(onPlank->m_state, ObjectRescueImmediate::State::Second) << "landed on a plank, not on ground";
    EXPECT_GT(onPlank->transform().position().y, plank->transform().position().y) << "it rests on the plank";
    // The skin is granted when the celebration ends, not on landing, so a second after touching
    // ground the list is still empty.
    EXPECT_TRUE(granted.empty());  // at the end of the celebration
    Seconds(1.2f);
    // One grant, from the captive over ground. The one resting on the plank carries the same
    // template skin and would show up as a second "2".
    EXPECT_EQ(granted, (std::vector<std::string>{"2"}));
}

// Once a rescue has granted a skin (in any level), a later captive keeps its template look and
// does not call for help; it still falls when touched and still grants its skin on landing.
TEST_F(Rewards, HangingCaptiveAfterAGrantedSkinKeepsItsTemplateLookAndStillGrants) {
    std::vector<std::string> granted;
    eng::Subscriptions subs;
    subs.Add(GameController::buySkinIngameEvent, [&](std::string skin, eng::Vec3) { granted.push_back(skin); });
    for (int recorded : {0, 1}) {
        SCOPED_TRACE(recorded);
        // The list outlives each turn of the loop, so it is emptied to keep the first grant out of
        // the second check.
        granted.clear();
        MainModel::m_startSwapSkinLevel = recorded;  // 1: a level before this one
        Box({0, -2}, {4, 1}, "ground", "floor");
        eng::GameObject* go = Spawn("collect/rescue-hanging", {0, 3, 0});
        auto* rescue = go->GetComponent<ObjectRescueImmediate>();
        rescue->m_skin = 5;
        // Skeleton looks for the holder and the captive (the shipped ones are drawn in shapes).
        eng::SkeletonData::Register("rescue-look", eng::SkeletonData::ParseText(R"({
          "skins": [{"name": "default"}, {"name": "5", "attachments": [{"name": "coat", "shape": "circle"}]}],
          "animations": {"idle": {"duration": 1}, "help": {"duration": 1}, "hit": {"duration": 0.3}, "3_laugh": {"duration": 0.5}}
        })", "rescue-look"));
        // Gives holder and captive the same look. Each child stays inactive until its skeleton
        // data and animation name are set, so the component starts with both present.
        for (auto* field : {&rescue->m_skeleton, &rescue->m_ball}) {
            eng::GameObject* child = eng::GameObject::Create("look", &go->transform());
            child->SetActive(false);
            auto* look = child->AddComponent<eng::SkeletonAnimation>();
            look->m_skeletonData = "rescue-look";
            look->m_animationName = "idle";
            child->SetActive(true);
            *field = look;
        }
        Frames(2);
        eng::SkeletonAnimation* holder = rescue->m_skeleton.get();
        eng::SkeletonAnimation* captive = rescue->m_ball.get();
        ASSERT_TRUE(holder && holder->valid() && captive && captive->valid());
        eng::TrackEntryPtr e = holder->state().GetCurrent(0);
        // Compares two truth values, so one line covers both cases: "help" must play when nothing
        // was recorded and must not when a skin was granted before.
        EXPECT_EQ(e && e->animationName() == "help", recorded == 0) << "calls for help";
        // Skin "5" has one attachment, the coat, and the default skin has none, so the count shows
        // which of them is worn.
        EXPECT_EQ(captive->skeleton().skin().attachments().size(), recorded == 0 ? 1u : 0u) << "wears the skin it grants";
        FloatingBall({0, 3});
        Frames(2);
        EXPECT_EQ(rescue->m_state, ObjectRescueImmediate::State::Second);
        Seconds(4.5f);
        EXPECT_EQ(granted, (std::vector<std::string>{"5"}));
        // A ball left at the holder's place would touch the next captive before its look and
        // animation are checked.
        for (auto* b : eng::Scene::FindObjectsOfType<PlayerMovement>()) eng::Destroy(&b->gameObject());
        Frames(1);
    }
    // This static value outlives the test; left at 1, later captives would start without their
    // call for help.
    MainModel::m_startSwapSkinLevel = 0;
}

TEST_F(Rewards, HangingCaptiveThatNeverLandsIsFreedAfterItsTimeOut) {
    std::vector<std::string> granted;
    eng::Subscriptions subs;
    subs.Add(GameController::buySkinIngameEvent, [&](std::string skin, eng::Vec3) { granted.push_back(skin); });
    auto* rescue = Spawn("collect/rescue-hanging", {0, 3, 0})->GetComponent<ObjectRescueImmediate>();
    FloatingBall({0, 3});
    Frames(2);
    ASSERT_EQ(rescue->m_state, ObjectRescueImmediate::State::Second);
    // No floor is built, so the landing can come only from the timeout. The additional 2.3 seconds
    // cover the celebration, after which the skin is granted.
    Seconds(ObjectRescueImmediate::kLandingTimeout + 2.3f);
    EXPECT_EQ(granted, (std::vector<std::string>{"2"}));
}

// ---- Quest log.

TEST_F(Rewards, QuestPanelShowsTitleAndProgressAndTheEggCompletesItsObjective) {
    auto* questGo = eng::GameObject::Create("Find_the_egg");
    auto* quest = questGo->AddComponent<Quest>();
    quest->objectives = {{"egg"}, {"nest"}};
    auto* log = eng::GameObject::Create("quests")->AddComponent<QuestList>();
    auto* ui = eng::GameObject::Create("panel")->AddComponent<QuestListUI>();
    ui->Init(log);
    log->CompleteObjective(quest, "egg");  // not handed out yet: nothing
    EXPECT_TRUE(ui->Lines().empty());
    log->AddQuest(quest);
    // Adding the same quest twice must still leave a single line on the panel.
    log->AddQuest(quest);
    EXPECT_EQ(ui->Lines(), (std::vector<std::string>{"Find the egg  0/2"}));
    log->CompleteObjective(quest, "egg");
    // Repeating a finished objective or naming an unknown one must not raise the count, so
    // progress stays at 1/2.
    log->CompleteObjective(quest, "egg");
    log->CompleteObjective(quest, "other");
    EXPECT_EQ(ui->Lines(), (std::vector<std::string>{"Find the egg  1/2"}));
    EXPECT_FALSE(log->IsQuestCompleted(quest));
    log->CompleteObjective(quest, "nest");
    EXPECT_TRUE(log->IsQuestCompleted(quest));
    EXPECT_EQ(ui->Lines(), (std::vector<std::string>{"Find the egg  2/2"}));
}

TEST_F(Rewards, QuestBoardInTheLevelBindsItselfAndTheShippedEggCompletesItsQuest) {
    auto* quest = eng::GameObject::Create("Find_the_dragon_egg")->AddComponent<Quest>();
    quest->objectives = {{"egg"}};
    auto* log = eng::GameObject::Create("quests")->AddComponent<QuestList>();
    // The board is spawned after the quest list exists and gets no Init call, unlike the panel in
    // the previous test, so it has to find the list by itself.
    auto* board = Spawn("collect/quest-board", {0, 0, 0})->GetComponent<QuestListUI>();
    auto* egg = Spawn("collect/dragon-egg", {6, 0, 0});
    egg->GetComponent<QuestCompletion>()->quest = quest;
    Frames(2);
    log->AddQuest(quest);
    ASSERT_EQ(board->Lines(), (std::vector<std::string>{"Find the dragon egg  0/1"}));
    std::vector<std::string> shown;
    // Looks at the text really shown in the scene, not just at what Lines() returns. The two
    // spaces between title and progress identify the board's lines.
    for (auto* t : eng::Scene::FindObjectsOfType<eng::TextRenderer>())
        if (t->gameObject().activeInHierarchy() && t->text().find("  ") != std::string::npos) shown.push_back(t->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"Find the dragon egg  0/1"}));
    FloatingBall({6, 0.6f});
    Frames(3);
    EXPECT_TRUE(log->IsQuestCompleted(quest));
    EXPECT_EQ(board->Lines(), (std::vector<std::string>{"Find the dragon egg  1/1"}));
}

} // namespace

namespace {

class EnergyBullet : public test::ContentTest {};

TEST_F(EnergyBullet, BulletWhoseTargetIsRemovedWithoutDyingGoesToo) {
    auto* target = eng::GameObject::Create("crate");
    // Six units off, the target is far enough that the bullet is still in flight after two frames,
    // which the next check confirms.
    target->transform().setPosition({6, 0, 0});
    auto* bullet = Spawn("force/energy-bullet", {0, 0, 0})->GetComponent<game::ObjectEnergyGunBullet>();
    ASSERT_NE(bullet, nullptr);
    bullet->Init(1, true, 1, target);
    Frames(2);
    EXPECT_FALSE(bullet->gameObject().destroyMarked());
    eng::Destroy(target);  // gone, but no monster died
    Frames(2);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<game::ObjectEnergyGunBullet>().empty());
}

} // namespace

namespace {

class Homing : public test::ContentTest {};

TEST_F(Homing, APulledCoinClosesTheSameWayInHalfFramesAsInWholeOnes) {
    // Each run builds its own ball and pickup and removes them before returning, so the second run
    // starts from the same state. Setting m_target directly makes the pull start without a spawn
    // or a wait.
    auto flown = [&](int frames, float dt) {
        auto* ball = eng::GameObject::Create("ball");
        ball->transform().setPosition({10, 0, 0});
        auto* heal = eng::GameObject::Create("heal")->AddComponent<game::ObjectHeal>();
        heal->m_target = ball;
        Frames(frames, dt);
        const float x = heal->transform().position().x;
        eng::Destroy(&heal->gameObject());
        eng::Destroy(ball);
        Frames(1);
        return x;
    };
    // 6 frames of 1/60 and 12 of 1/120 both last 0.1 seconds, so the distance flown should agree
    // whatever the frame rate.
    const float whole = flown(6, 1.0f / 60);
    const float halves = flown(12, 1.0f / 120);
    // Guards the comparison below: two pickups that had not moved at all would agree perfectly.
    EXPECT_GT(whole, 3);
    EXPECT_NEAR(whole, halves, 0.05f);
}

} // namespace
