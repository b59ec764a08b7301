// The rewards that need a choice, a video or a catch: the lucky chest, the gold potion, the
// special mushroom and the skin pickups.
#include "core/GameTypes.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBase.h"
#include "objects/ObjectAdsSkin.h"
#include "objects/ObjectGoldPotion.h"
#include "objects/ObjectLuckyChest.h"
#include "objects/ObjectLuckyChestItem.h"
#include "objects/ObjectMushroomSpecial.h"
#include "play/ball/PlayerView.h"
#include "tests/objects/VideoFixture.h"

#include <algorithm>
#include <set>

using namespace game;

namespace {

// A monster at rest with a gold form: it counts the times it is turned.
class GoldenTestMonster : public ObjectBase {
public:
    ENGINE_COMPONENT(GoldenTestMonster, ObjectBase)
    static void DeclareFields(eng::FieldSet<GoldenTestMonster>&) {}
    // The count goes up before the object is destroyed, and it disappears with the monster. A
    // turned monster is therefore recognised by its reference being null or its object being
    // marked, while a count of 0 on a living one shows it was left alone.
    bool Transform() override {
        ++turned;
        eng::Destroy(&gameObject());
        return true;
    }
    int turned = 0;
};
ENGINE_REGISTER(GoldenTestMonster)

using test::Answer;

// Rewards are observed through the static events they raise, not by looking into the pickups. The
// handlers add up or record what arrives, and each test compares the totals. Tests that loop over
// several cases reset the members they check, because one fixture serves the whole loop.
class RewardGames : public test::VideoTest {
protected:
    void SetUp() override {
        VideoTest::SetUp();
        // Hearts add up the amount carried by the event, while tokens, readies and resumes count
        // how often theirs was raised.
        subs.Add(GameController::updateHeartEvent, [this](int n, OptVec3) { hearts += n; });
        subs.Add(GameController::updateAdsTokenEvent, [this](eng::Vec3) { ++tokens; });
        subs.Add(GameController::luckyChestReadyEvent, [this] { ++readies; });
        subs.Add(GameController::resumePlayerEvent, [this] { ++resumes; });
        // The size power-up has no number of uses, so its entry stores 0 there and can be compared
        // with the tiny ball's entry as one type.
        subs.Add(GameController::eatMushroomSpecialDezEzurEvent,
                 [this](float d, std::string, std::string, bool) { eaten.push_back({"size", d, 0}); });
        subs.Add(GameController::eatMushroomSpecialTinyBallEvent, [this](float d, int times) { eaten.push_back({"tiny", d, times}); });
        subs.Add(MainController::openPopupEvent, [this](PopupType t, bool) { popups.push_back(t); });
    }
    void TearDown() override {
        // The handlers capture this fixture while the events are static and outlive it, so they
        // are removed before anything else is taken down.
        subs.Clear();
        // The lucky chest tests leave the time scale at 0. It is global, so without this the next
        // test would start with a stopped world.
        eng::Time::setTimeScale(1);
        VideoTest::TearDown();
    }
    int levelCoin() const { return MainModel::gameInfo->levelCoin; }

    struct Eaten {
        std::string kind;
        float duration;
        int times;
        // Lets whole lists of catches be compared, so a surplus or missing entry fails as well as
        // a wrong value. The float is compared exactly, which suits durations that are handed on
        // unchanged.
        bool operator==(const Eaten&) const = default;
    };

    std::vector<Eaten> eaten;
    std::vector<PopupType> popups;
    int hearts = 0, tokens = 0, readies = 0, resumes = 0;
    eng::Subscriptions subs;
};

// ---- The lucky chest.

class LuckyChest : public RewardGames {
protected:
    // The game at the origin, its chests out and shuffled with the world stopped (time scale 0).
    ObjectLuckyChest* ReadyGame() {
        game_ = Spawn("collect/lucky-chest", {0, 0, 0})->GetComponent<ObjectLuckyChest>();
        Frames(2);
        ball_ = PlayerShape({0, 0.5f});
        // The player shape must start the game while time still runs. The world is stopped only
        // after that, so the wait below passes only if showing and shuffling the chests do not
        // depend on scaled time.
        if (!StepUntil(1, [&] { return game_->m_actived; })) return nullptr;
        eng::Time::setTimeScale(0);
        if (!StepUntil(12, [&] { return readies > 0; })) return nullptr;
        // The shape has done its work once the chests are ready. With it gone, the tests choose a
        // chest through MakeChoice alone.
        eng::Destroy(ball_.get());
        Frames(2);
        return game_.get();
    }
    eng::Ref<ObjectLuckyChest> game_;
    eng::Ref<eng::GameObject> ball_;
};

TEST_F(LuckyChest, ShuffleCyclesThePlacesThenEndsOnARandomOrderOfTheThree) {
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 rng(seed);
        const std::vector<int> order = ObjectLuckyChest::ShuffleOrder(ObjectLuckyChest::kShuffleSteps, rng);
        ASSERT_EQ(order.size(), static_cast<std::size_t>(ObjectLuckyChest::kShuffleSteps + 3));
        // The cycling part counts down and wraps: i = 0, 1, 2, 3 gives 2, 1, 0, 2.
        for (int i = 0; i < ObjectLuckyChest::kShuffleSteps; ++i) EXPECT_EQ(order[i], 2 - i % 3) << i;
        // Three entries can fill the set {0, 1, 2} only if none repeats, so this proves that the
        // tail is a full ordering without fixing which one.
        const std::set<int> last(order.end() - 3, order.end());
        EXPECT_EQ(last, (std::set<int>{0, 1, 2}));
    }
}

TEST_F(LuckyChest, AtTimeScaleZeroItShowsShufflesOnceAndTheChosenChestAlonePays) {
    ObjectLuckyChest* lucky = ReadyGame();
    ASSERT_NE(lucky, nullptr) << "the chests never became ready with the world stopped";
    // Readiness has already been reported once; the extra seconds give a second shuffle time to
    // show itself.
    Seconds(3);
    EXPECT_EQ(readies, 1) << "one shuffle, one ready";
    // The three chests stand on the three places, in some order.
    std::set<int> xs;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(lucky->Chest(i), nullptr);
        // Rounding matters because a plain cast cuts off the fraction: a chest resting at 3.9999
        // would count as 3 instead of 4. Two chests on one place would leave the set with fewer
        // than three entries.
        xs.insert(static_cast<int>(std::lround(lucky->Chest(i)->transform().position().x)));
        EXPECT_TRUE(lucky->Chest(i)->m_col.get()->enabled()) << "chest " << i << " cannot be stood at";
    }
    EXPECT_EQ(xs, (std::set<int>{4, 7, 10}));

    const int before = levelCoin();
    GameController::MakeChoice(lucky->Chest(1));  // chest 1 holds the 200 coins
    // The choice, the panel and the payment are separate steps. MakeChoice leads to the panel with
    // the chosen chest in the reward list, and the coins move only when a claim call answers the
    // panel.
    ASSERT_TRUE(StepUntil(6, [&] { return !popups.empty(); })) << "the panel never opened";
    EXPECT_EQ(popups, std::vector<PopupType>{PopupType::LuckyChest});
    ASSERT_EQ(lucky->RewardList().size(), 1u);
    EXPECT_EQ(lucky->RewardList()[0].get(), lucky->Chest(1));
    EXPECT_EQ(levelCoin(), before) << "nothing is paid before the panel's answer";

    GameController::LuckyChestClaimOne();
    Frames(2);
    EXPECT_EQ(levelCoin(), before + 200);
    EXPECT_EQ(hearts, 0);
    // The two chests that were not chosen are put away too. They are switched off rather than
    // destroyed, so they can still be asked for by index.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(lucky->Chest(i)->gameObject().activeSelf()) << i;
}

TEST_F(LuckyChest, AfterTheVideoAllThreePayOneAfterAnother) {
    ObjectLuckyChest* lucky = ReadyGame();
    ASSERT_NE(lucky, nullptr);
    const int before = levelCoin();
    GameController::MakeChoice(lucky->Chest(2));  // the heart
    ASSERT_TRUE(StepUntil(6, [&] { return !popups.empty(); }));
    // Claiming all widens the reward list from the chosen chest to all three, keeping the chosen
    // one at the front.
    GameController::LuckyChestClaimAll();
    ASSERT_EQ(lucky->RewardList().size(), 3u);
    EXPECT_EQ(lucky->RewardList()[0].get(), lucky->Chest(2)) << "the chosen chest pays first";
    Seconds(0.3f);  // 0.25 s: the first
    EXPECT_EQ(hearts, 1);
    EXPECT_EQ(levelCoin(), before);
    Seconds(0.5f);
    // By now 1.3 s have passed and all three have paid. The coins come to 300: 200 from chest 1
    // and the other 100 from chest 0, as chest 2 gave the heart.
    Seconds(0.5f);
    EXPECT_EQ(hearts, 1);
    EXPECT_EQ(levelCoin(), before + 300);
    Seconds(1);
    EXPECT_EQ(hearts, 1) << "each chest pays once";
    EXPECT_EQ(levelCoin(), before + 300);
}

TEST_F(LuckyChest, AGameShortOfAChestLogsAndStaysShut) {
    auto* lucky = Spawn("collect/lucky-chest", {0, 0, 0})->GetComponent<ObjectLuckyChest>();
    // The chest is removed before the first frame, so the game is already one short when it starts
    // running.
    lucky->m_chests.pop_back();
    Frames(2);
    EXPECT_TRUE(log.Contains("it stays shut"));
    PlayerShape({0, 0.5f});
    // A complete game is expected to activate within 1 s of the player's arrival, so 10 s leaves
    // no doubt that this one stays shut.
    Seconds(10);
    EXPECT_FALSE(lucky->m_actived);
    EXPECT_EQ(readies, 0);
}

// ---- The gold potion.

TEST_F(RewardGames, GoldPotionBreaksOnlyWhenFreeOrPaidAndEarnsATokenOnlyWhenPaid) {
    // Free is not a reply to a video: it marks the pickup as free, and then no placement may be
    // requested at all. NoFill and NoReward both request the video once and must leave the potion
    // whole.
    for (Answer a : {Answer::Free, Answer::NoFill, Answer::NoReward, Answer::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(a));
        answer = a;
        placements.clear();
        tokens = 0;
        auto* go = Spawn("collect/gold-potion", {0, 2, 0});
        // A paid potion is destroyed during the pass, so it is held by a reference that can be
        // tested afterwards instead of a raw pointer.
        eng::Ref<ObjectGoldPotion> potion = go->GetComponent<ObjectGoldPotion>();
        potion->m_isFree = a == Answer::Free;
        Frames(2);
        auto* ball = PlayerShape({0, 2});
        Frames(3);
        const bool pays = a == Answer::Free || a == Answer::Rewarded;
        EXPECT_EQ(potion->broken(), pays);
        EXPECT_EQ(placements, a == Answer::Free ? std::vector<std::string>{} : std::vector<std::string>{ObjectGoldPotion::kPlacement});
        EXPECT_EQ(tokens, a == Answer::Rewarded ? 1 : 0);
        eng::Destroy(ball);
        Frames(1);
        if (!pays) {
            // Still there to be touched again.
            ASSERT_TRUE(potion.get());
            EXPECT_FALSE(potion->gameObject().destroyMarked());
            // An unpaid potion stays in the world, so it is removed by hand; otherwise it would
            // stand where the next case spawns its own.
            eng::Destroy(&potion->gameObject());
        }
        // The wave runs for 3 s, so after 3.5 s a broken potion must be gone or marked for
        // destruction.
        Seconds(3.5f);
        EXPECT_FALSE(potion.get() && !potion->gameObject().destroyMarked()) << "the potion outlived its wave";
    }
}

TEST_F(RewardGames, GoldWaveGrowsToItsRadiusAndTurnsTheMonstersItReachesAtRest) {
    Ground();
    auto monsterAt = [&](float x) {
        eng::GameObject* go = Box({x, 0.5f}, {1, 1}, "monster", "monster");
        go->AddComponent<eng::Rigidbody2D>();
        return eng::Ref<GoldenTestMonster>(go->AddComponent<GoldenTestMonster>());
    };
    eng::Ref<GoldenTestMonster> near = monsterAt(3), far = monsterAt(9);
    // One on a layer the wave's circle does not touch: the wave reaches only what its layers let in.
    constexpr int kApart = 21;
    eng::Ref<GoldenTestMonster> apart = monsterAt(-3);
    apart->gameObject().setLayer(kApart);
    // The ignored pair is a setting of the whole physics world, not of this monster, so the end of
    // the test switches it back.
    eng::Physics2D::IgnoreLayerCollision(0, kApart, true);
    Seconds(2);  // all have settled and sleep
    auto* potion = Spawn("collect/gold-potion", {0, 1, 0})->GetComponent<ObjectGoldPotion>();
    potion->m_isFree = true;
    // Taken before the potion breaks, so the growing radius can be read later and a destroyed
    // collider is noticed instead of being read.
    eng::Ref<eng::CircleCollider2D> wave = potion->m_effColiider.get();
    Frames(2);
    PlayerShape({0, 1});
    Frames(2);
    ASSERT_TRUE(potion->broken());
    // The wave grows 6 units in 3 s, or 2 a second. The near monster is 1 wide and centred at x =
    // 3, so its closest side is 2.5 away: out of reach at 1 s with radius 2, reached at about 1.25
    // s.
    Seconds(1.0f);
    EXPECT_TRUE(near.get() && near->turned == 0) << "2 units of wave do not reach 3 units off";
    Seconds(0.5f);
    ASSERT_TRUE(wave.get());
    EXPECT_NEAR(wave->radius, 3.0f, 0.15f) << "6 units over 3 s";
    Seconds(0.3f);
    EXPECT_FALSE(near.get() && !near->gameObject().destroyMarked()) << "the monster 3 units off kept its plain form";
    EXPECT_TRUE(apart.get() && apart->turned == 0) << "its layer is not the wave's";
    // This brings the total to 3.3 s, past the end of the wave. The far monster's closest side is
    // at 8.5, still outside the full radius of 6.
    Seconds(1.5f);
    EXPECT_TRUE(far.get() && far->turned == 0) << "9 units is beyond the 6-unit wave";
    EXPECT_TRUE(apart.get() && apart->turned == 0);
    eng::Physics2D::IgnoreLayerCollision(0, kApart, false);
}

// ---- The special mushroom.

TEST_F(RewardGames, MushroomGivesTheSizePowerUpWhileItGlowsAndTheTinyBallWhileItIsPlain) {
    struct Case {
        float at;
        const char* kind;
    };
    // It glows for its first second, is plain for the next, and so on.
    for (Case c : {Case{0.5f, "size"}, Case{1.5f, "tiny"}, Case{2.5f, "size"}, Case{3.5f, "tiny"}}) {
        SCOPED_TRACE(c.at);
        eaten.clear();
        Ground();
        auto* m = Spawn("collect/mushroom-special", {0, 0, 0})->GetComponent<ObjectMushroomSpecial>();
        m->m_timeOnBling = m->m_timeOffBling = 1;
        // Durations of 8 and 6 differ on purpose for the comparison: a mushroom that handed out
        // one power-up with the other's settings would not match.
        m->m_durationDezEzur = 8;
        m->m_durationTinyBall = 6;
        m->m_timesTinyBall = 3;
        eng::Ref<ObjectMushroomSpecial> alive = m;
        Seconds(c.at);
        EXPECT_EQ(m->m_glow.get()->gameObject().activeSelf(), std::string(c.kind) == "size");
        // A "Player" body that is not the ball catches nothing.
        auto* shape = PlayerShape({20, 0});
        m->CatchMushroom(shape->GetComponent<eng::Collider2D>());
        EXPECT_TRUE(eaten.empty());
        // The ball floats 20 units from the mushroom, so it is caught only through the direct
        // calls below.
        auto* ball = FloatingBall({20, 1});
        m->CatchMushroom(ball->GetComponent<eng::Collider2D>());
        // No frame runs between the two calls, so the mushroom still exists for the second one. It
        // has to remember that it was caught; its destruction alone would not stop a second
        // reward.
        m->CatchMushroom(ball->GetComponent<eng::Collider2D>());  // once only
        const Eaten want = std::string(c.kind) == "size" ? Eaten{"size", 8, 0} : Eaten{"tiny", 6, 3};
        EXPECT_EQ(eaten, std::vector<Eaten>{want});
        Frames(1);
        EXPECT_FALSE(alive.get() && !alive->gameObject().destroyMarked());
        eng::Destroy(shape);
        eng::Destroy(&ball->gameObject());
        Frames(1);
    }
}

// A hop plays its chain of animations: the wind-up, up, the rise, down (at the top of the hop),
// the fall and the landing; it leaves the ground when the wind-up has played and ends when the
// landing has. A look without the animations hops after a fixed short wind-up.
TEST_F(RewardGames, MushroomHopPlaysItsAnimationChainAndLeavesAfterItsWindUp) {
    // A skeleton with known lengths makes the moments below computable. Its wind-up of 0.5 s also
    // differs from the fixed 0.2 s used without a skeleton, so mixing up the two would show.
    eng::SkeletonData::Register("mushroom-slow", eng::SkeletonData::ParseText(R"({
      "animations": {"idle": {"duration": 1}, "bling": {"duration": 0.5}, "jump1_layda": {"duration": 0.5},
                     "jump2_up": {"duration": 0.2}, "jump2_up_idle": {"duration": 0.5}, "jump3_down": {"duration": 0.15},
                     "jump3_down_idle": {"duration": 0.5}, "jump4_tiepdat": {"duration": 0.15}}
    })", "mushroom-slow"));
    struct Case {
        const char* look;  // none: a look without a skeleton
        float windUp;
    };
    for (Case c : {Case{"mushroom-slow", 0.5f}, Case{nullptr, 0.2f}}) {
        SCOPED_TRACE(c.look ? c.look : "no skeleton");
        Ground();
        eng::GameObject* go = Spawn("collect/mushroom-special", {0, 0, 0});
        auto* m = go->GetComponent<ObjectMushroomSpecial>();
        m->m_distanceJump = 2;
        m->m_timeJump = 0.8f;
        eng::SkeletonAnimation* look = m->m_skeleton.get();
        ASSERT_NE(look, nullptr) << "the shipped mushroom has a skeleton look";
        if (c.look) {
            look->m_skeletonData = c.look;
            // The look is rebuilt from the new data before the handler below is attached, so the
            // handler listens to the state that plays these animations.
            look->Initialize(true);
        } else {
            m->m_skeleton = nullptr;
        }
        std::vector<std::string> played;
        // This local hides the fixture's member of the same name. Its handler captures the local
        // list, so it is cleared at the end of each pass, before the list and the mushroom go.
        eng::Subscriptions subs;
        if (c.look)
            subs.Add(look->state().Start, [&](eng::TrackEntry& e) {
                // Only the base track counts, and a restart of the animation already at the end of
                // the list is not added again.
                if (e.trackIndex() == 0 && (played.empty() || played.back() != e.animationName())) played.push_back(e.animationName());
            });
        Frames(2);
        // Drops whatever started while the mushroom settled, so the list begins with the wind-up.
        played.clear();
        auto* ball = FloatingBall({-6, 0.5f});
        m->OnFollowBall(ball->GetComponent<eng::Collider2D>());
        // For the slow skeleton the clock reads: 0.45 s still on the ground, 0.55 s moving, 1.35 s
        // at the target. The hop itself ends at 1.3 s, and the 0.15 s landing keeps it busy until
        // 1.45 s. The last check, at 1.55 s, finds it idle. Without a skeleton there is no landing
        // to wait for.
        Seconds(c.windUp - 0.05f);
        EXPECT_NEAR(m->transform().position().x, 0, 1e-3) << "still winding up";
        Seconds(0.1f);
        EXPECT_GT(m->transform().position().x, 0.01f) << "off the ground after its wind-up";
        Seconds(0.8f);
        EXPECT_NEAR(m->transform().position().x, 2, 0.05f);
        if (c.look) {
            EXPECT_TRUE(m->m_jumping) << "still landing";
            Seconds(0.2f);
            EXPECT_EQ(played, (std::vector<std::string>{"jump1_layda", "jump2_up", "jump2_up_idle", "jump3_down", "jump3_down_idle",
                                                        "jump4_tiepdat", "idle"}));
        }
        EXPECT_FALSE(m->m_jumping);
        subs.Clear();
        eng::Destroy(go);
        eng::Destroy(&ball->gameObject());
        Frames(1);
    }
}

TEST_F(RewardGames, MushroomHopsAwayFromTheBallTwiceThenRests) {
    Ground();
    auto* m = Spawn("collect/mushroom-special", {0, 0, 0})->GetComponent<ObjectMushroomSpecial>();
    m->m_distanceJump = 2;
    m->m_timeJump = 0.8f;
    // Two hops are allowed before the rest, so the expected positions are 2, 4 and then 4 again,
    // followed by 2 once it has rested and the ball has changed sides.
    m->m_countDownJump = 2;
    m->m_timeWaitJump = 3;
    Frames(2);
    // Out of its range, so only the calls below make it hop.
    auto* ball = FloatingBall({-6, 0.5f});
    auto* col = ball->GetComponent<eng::Collider2D>();
    auto hop = [&] {
        m->OnFollowBall(col);
        Seconds(1.2f);  // the crouch and the 0.8 s hop
    };
    hop();
    EXPECT_NEAR(m->transform().position().x, 2, 0.05f) << "away from a ball on its left";
    hop();
    EXPECT_NEAR(m->transform().position().x, 4, 0.05f);
    hop();  // the third asks it to rest
    EXPECT_NEAR(m->transform().position().x, 4, 0.05f);
    EXPECT_TRUE(m->m_stop);
    MoveBall({12, 0.5f});  // now on its right: it will hop left once rested
    // The third call already spent 1.2 s of the rest. With these 2.0 s it comes to 3.2 s, just
    // over the 3 s wait, so the next call may hop again.
    Seconds(2.0f);
    m->OnFollowBall(col);
    Seconds(1.2f);
    EXPECT_NEAR(m->transform().position().x, 2, 0.05f);
    EXPECT_FALSE(m->m_stop);
}

// ---- The skin pickups.

TEST_F(RewardGames, SkinTrialStartsOnlyWhenFreeOrPaidAndEarnsATokenOnlyWhenPaid) {
    for (Answer a : {Answer::Free, Answer::NoFill, Answer::NoReward, Answer::Rewarded}) {
        SCOPED_TRACE(static_cast<int>(a));
        answer = a;
        placements.clear();
        tokens = resumes = 0;
        // A paying case leaves skin 9 selected, so each pass starts again from skin 1; otherwise
        // an unpaid case could not show that nothing changed.
        MainController::SelectSkin("1");
        auto* go = Spawn("collect/ads-skin", {0, 2, 0});
        eng::Ref<eng::GameObject> alive(go);
        auto* skin = go->GetComponent<ObjectAdsSkin>();
        skin->m_isFree = a == Answer::Free;
        skin->m_skin = 9;
        Frames(4);
        auto* ball = PlayerShape({0, 2});
        Frames(3);
        const bool pays = a == Answer::Free || a == Answer::Rewarded;
        EXPECT_EQ(placements, a == Answer::Free ? std::vector<std::string>{} : std::vector<std::string>{ObjectAdsSkin::kPlacement});
        EXPECT_EQ(MainModel::currentSkin(), pays ? "9" : "1");
        EXPECT_EQ(tokens, a == Answer::Rewarded ? 1 : 0);
        // The resume event belongs to the rewarded video. A free trial starts without one and is
        // expected to raise none.
        EXPECT_EQ(resumes, a == Answer::Rewarded ? 1 : 0) << "the ball moves on after the video";
        // Both directions are checked: a started trial uses up the pickup, and a refused one must
        // leave it in place.
        EXPECT_EQ(!alive.get() || alive->destroyMarked(), pays);
        eng::Destroy(ball);
        // Only the cases that did not pay still have a pickup here; it is cleared away before the
        // next one spawns at the same spot.
        if (alive.get() && !alive->destroyMarked()) eng::Destroy(alive.get());
        Frames(1);
    }
}

TEST_F(RewardGames, RunningSkinPickupMovesOnePointPerAreaAndIsFreeWithoutAToken) {
    auto* go = Spawn("collect/ads-skin-path", {0, 2, 0});
    auto* skin = go->GetComponent<ObjectAdsSkinPath>();
    skin->m_isFree = true;
    skin->m_skin = 12;
    skin->m_path = {{4, 2, 0}, {8, 2, 0}};
    auto* area = Spawn("collect/ads-skin-path-area", {-3, 0, 0});
    // The area is spawned separately and has to be told which pickup it moves.
    area->GetComponent<ObjectAdsSkinPathChild>()->m_parent = skin;
    Frames(4);
    EXPECT_FALSE(skin->m_iconAds.get()->activeSelf()) << "a free pickup shows no video badge";
    auto* ball = PlayerShape({-3, 0.5f});
    Frames(2);
    Seconds(skin->m_moveTime + 0.2f);
    EXPECT_NEAR(skin->transform().position().x, 4, 1e-3);
    // Removing the shape and running two frames empties the area, so the next shape counts as a
    // new entry. Each entry moves the pickup one point: first to x = 4, then to x = 8.
    eng::Destroy(ball);
    Frames(2);
    ball = PlayerShape({-3, 0.5f});
    Frames(2);
    Seconds(skin->m_moveTime + 0.2f);
    EXPECT_NEAR(skin->transform().position().x, 8, 1e-3);
    eng::Destroy(ball);
    // The catch below destroys the pickup, so from here its object is watched through a reference.
    eng::Ref<eng::GameObject> alive(go);
    PlayerShape({8, 2});
    Frames(3);
    EXPECT_EQ(MainModel::currentSkin(), "12");
    EXPECT_EQ(tokens, 0);
    EXPECT_FALSE(alive.get() && !alive->destroyMarked());
}

} // namespace
