// Coins, stars, the thrown coin and heart, and the check point's heal pickup.
#include "level/ObjectSavePoint.h"
#include "objects/EffectCollectCoinText.h"
#include "objects/ObjectCoin.h"
#include "objects/ObjectHeal.h"
#include "objects/ObjectLumaBubble.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Lets a ball or a bare player-tagged shape touch each collectible, runs a few frames, and
// compares the MainModel totals with the events recorded on the way. SetUp attaches its two
// recorders after the base fixture is ready: one lists destroyed objects, the other each point
// update with its place and direction. Level coins and score coins are read apart because a placed
// coin raises only the first and a thrown coin raises both. Pickups that leave a text behind have
// it fetched before the touch, since the pickup itself is gone afterwards.
class Collect : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::objectDestroyedEvent.Add([this](eng::GameObject* g) { reported.push_back(g); });
        GameController::updatePointEvent.Add([this](int remaining, OptVec3 at, int dir) { points.push_back({remaining, at, dir}); });
    }
    int levelCoin() const { return MainModel::gameInfo->levelCoin; }
    // Without a leaderboard score the count reads as 0, so before and after values can still be
    // compared.
    int scoreCoins() const { return MainModel::leaderboardScore ? MainModel::leaderboardScore->coins : 0; }

    struct Point {
        int remaining;
        OptVec3 at;
        int dir;
    };
    // Entries are compared by address only and never dereferenced, because the objects they name
    // are being destroyed.
    std::vector<eng::GameObject*> reported;
    std::vector<Point> points;
};

TEST_F(Collect, PlacedCoinPaysOneLevelCoinOnceAndReportsItself) {
    auto* coin = Spawn("collect/coin", {0, 0.5f, 0});
    FloatingBall({0, 0.5f});
    PlayerShape({0, 0.5f});  // a second "Player" collider in the same step
    int score = scoreCoins();
    Frames(3);
    EXPECT_EQ(levelCoin(), 1);
    EXPECT_EQ(scoreCoins(), score);
    // Two colliders overlap the coin, so a single report shows that the second touch found it
    // already taken.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], coin);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectCoin>().empty());
}

TEST_F(Collect, PlacedCoinShowsThePooledPlusFiveWhichGoesBackToItsPool) {
    auto* pools = eng::GameObject::Create("Pools")->AddComponent<PoolManager>();
    // With a single effect key in the pool, the test can expect the second coin to bring back the
    // same object.
    pools->m_effectCoin = {"fx-coin"};
    Spawn("collect/coin", {2, 0.5f, 0});
    Spawn("collect/coin", {6, 0.5f, 0});
    FloatingBall({2, 0.5f});
    Frames(3);
    auto effects = eng::Scene::FindObjectsOfType<EffectCollectCoinText>();
    ASSERT_EQ(effects.size(), 1u);
    auto* fx = effects[0];
    // The text says 5 although levelCoin rises by 1 for each coin.
    EXPECT_EQ(fx->m_text.get()->text(), "+5");
    EXPECT_NEAR(fx->transform().position().x, 2, 1e-4);
    Seconds(1.2f);
    EXPECT_FALSE(fx->gameObject().activeSelf());  // back in the pool
    MoveBall({6, 0.5f});
    Frames(3);
    // The old pointer may be used again because the effect was switched off and not destroyed.
    EXPECT_TRUE(fx->gameObject().activeSelf());  // the same effect, reused
    EXPECT_NEAR(fx->transform().position().x, 6, 1e-4);
    // The first showing must leave no trace: a reused text that kept a faded alpha would be
    // invisible.
    EXPECT_FLOAT_EQ(fx->m_text.get()->color().a, 1);
    EXPECT_EQ(levelCoin(), 2);
    // The text rises to a local height of 1.5 upright, however it was left: turned here.
    eng::Transform& text = fx->m_text.get()->transform();
    EXPECT_TRUE(text.gameObject().activeSelf());
    Seconds(1.2f);
    EXPECT_FALSE(text.gameObject().activeSelf()) << "the text goes back with its effect switched off";
    // Turned while the effect lies in the pool, so the upright angle checked below can only come
    // from the next showing.
    text.setLocalRotation(40);
    // The ball first goes to a spot whose coin is already taken, so the new coin appears untouched
    // and is collected only by the move to x = 9.
    MoveBall({2, 0.5f});
    Spawn("collect/coin", {9, 0.5f, 0});
    MoveBall({9, 0.5f});
    Frames(3);
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(text.localRotation(), 0);
    Seconds(0.55f);
    EXPECT_NEAR(text.localPosition().y, 1.5f, 1e-3);
}

TEST_F(Collect, MagnetPullsACoinOutOfItsBubbleAndItKeepsHomingWhenTheMagnetIsOff) {
    auto* holder = eng::GameObject::Create("holder");
    auto* bubble = eng::GameObject::Create("bubble", &holder->transform());
    bubble->AddComponent<ObjectLumaBubble>();
    // The coin sits two levels deep, holder then bubble. Being pulled out means its parent becomes
    // the holder.
    auto* coin = Spawn("collect/coin", {0, 3, 0}, &bubble->transform());
    EXPECT_FALSE(coin->GetComponent<ObjectCoin>()->updating());  // a waiting coin costs the frame nothing
    auto* ballMove = FloatingBall({6, 3});
    auto* magnet = eng::GameObject::Create("magnet", &ballMove->transform());
    magnet->setTag("magnet");
    // The magnet hangs on the ball 6 units from the coin, so a radius of 7 reaches it while the
    // ball itself does not.
    magnet->AddComponent<eng::CircleCollider2D>()->radius = 7;
    magnet->GetComponent<eng::CircleCollider2D>()->isTrigger = true;
    Frames(3);
    EXPECT_EQ(coin->transform().parent(), &holder->transform());
    auto* c = coin->GetComponent<ObjectCoin>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->target(), magnet);
    EXPECT_TRUE(c->updating());
    // The coin has already stored its target, so switching the magnet off must not end the flight.
    magnet->SetActive(false);
    float before = coin->transform().position().x;
    Frames(1);
    EXPECT_GT(coin->transform().position().x, before);
    // With a fifth of the way covered each frame, 0.8 to the power of 30 is left, about a
    // thousandth, so the coin has reached the ball.
    Frames(30);
    EXPECT_EQ(levelCoin(), 1);
}

// A coin flies a fifth of the remaining way each frame, the check point's heal a tenth.
TEST_F(Collect, HomingMovesAShareOfTheRemainingWayEachFrame) {
    struct Case {
        const char* key;
        float y;
        float afterOne, afterTwo;
    };
    // The target is 10 units away. The coin covers 10 / 5 = 2, then 8 / 5 = 1.6, which makes 3.6.
    // The heal covers 1, then 0.9, which makes 1.9. Different heights keep the two pairs apart.
    const Case cases[] = {{"collect/coin", 0, 2, 3.6f}, {"collect/heal", 5, 1, 1.9f}};
    std::vector<eng::GameObject*> movers;
    for (const Case& c : cases) {
        auto* mover = Spawn(c.key, {0, c.y, 0});
        auto* target = eng::GameObject::Create("target");
        target->transform().setPosition({10, c.y, 0});
        if (auto* coin = mover->GetComponent<ObjectCoin>()) coin->PullTowards(target);
        if (auto* heal = mover->GetComponent<ObjectHeal>()) heal->m_target = target;
        movers.push_back(mover);
    }
    Frames(1);
    for (std::size_t i = 0; i < movers.size(); ++i) EXPECT_NEAR(movers[i]->transform().position().x, cases[i].afterOne, 1e-4) << cases[i].key;
    Frames(1);
    for (std::size_t i = 0; i < movers.size(); ++i) EXPECT_NEAR(movers[i]->transform().position().x, cases[i].afterTwo, 1e-4) << cases[i].key;
}

TEST_F(Collect, StarShowsItsTextUnderTheGrandparentAndCountsAPoint) {
    // Level, group and star form three generations. The text must move up to the level to be shown
    // after the star is gone.
    auto* level = eng::GameObject::Create("level");
    auto* group = eng::GameObject::Create("stars", &level->transform());
    auto* star = Spawn("collect/star", {3, 0.5f, 0}, &group->transform());
    auto* text = star->GetComponent<ObjectStar>()->m_text.get();
    ASSERT_NE(text, nullptr);
    // Raises the first point update, which reports the one star still to be collected, so the
    // pickup's own update is the second entry.
    GameController::LevelReady();
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back().remaining, 1);
    auto* ballMove = FloatingBall({3, 0.5f});
    // A direction of -1 is set to show that the update carries the way the ball faces.
    ballMove->setFaceDirection(-1);
    Frames(3);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].remaining, 0);
    ASSERT_TRUE(points[1].at.has_value());
    EXPECT_EQ(*points[1].at, (eng::Vec3{3, 0.5f, 0}));
    EXPECT_EQ(points[1].dir, -1);
    EXPECT_EQ(MainModel::levelResult->point, 1);
    EXPECT_EQ(text->text(), "500");
    EXPECT_EQ(text->transform().parent(), &level->transform());
    EXPECT_TRUE(text->gameObject().activeSelf());
    Seconds(1.2f);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<eng::TextRenderer>().empty());
}

TEST_F(Collect, StarUnderASortingGroupKeepsItsTextThere) {
    auto* group = eng::GameObject::Create("sorted");
    group->AddComponent<eng::SortingGroup>();
    auto* star = Spawn("collect/star", {0, 0.5f, 0}, &group->transform());
    auto* text = star->GetComponent<ObjectStar>()->m_text.get();
    FloatingBall({0, 0.5f});
    Frames(3);
    // Here the text stops at the direct parent, unlike the plain group above where it climbs one
    // level further.
    EXPECT_EQ(text->transform().parent(), &group->transform());
}

TEST_F(Collect, StarIgnoresAPlayerTaggedShapeWithoutTheBallsMovement) {
    Spawn("collect/star", {0, 0.5f, 0});
    // The same bare shape is enough to collect a thrown coin, but a star needs the ball's movement
    // component.
    PlayerShape({0, 0.5f});
    Frames(3);
    EXPECT_TRUE(points.empty());
    EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectStar>().size(), 1u);
}

TEST_F(Collect, StarInAModeWithoutScoreStarsAddsOnlyToTheLevel) {
    // The mode is set before the star is spawned, and the history count is read after it, so the
    // comparison covers the pickup alone.
    MainModel::InitGameInfo(0, 0, PlayMode::Ramadan);
    int history = MainModel::historyLevel ? MainModel::historyLevel->stars : 0;
    Spawn("collect/star", {0, 0.5f, 0});
    FloatingBall({0, 0.5f});
    Frames(3);
    EXPECT_EQ(MainModel::levelResult->point, 1);
    EXPECT_EQ(MainModel::historyLevel ? MainModel::historyLevel->stars : 0, history);
}

TEST_F(Collect, ThrownCoinPaysLevelAndScoreCoinsThroughItsRelay) {
    Ground();
    auto* coin = Spawn("collect/coin-physics", {0, 0.3f, 0});
    // Taken while the coin exists, as the text is still checked after the coin has been destroyed.
    auto* text = coin->GetComponent<ObjectSingleCoinPhysics>()->m_text.get();
    Frames(3);
    int score = scoreCoins();
    PlayerShape({0, 0.3f});
    Frames(3);
    EXPECT_EQ(levelCoin(), 1);
    EXPECT_EQ(scoreCoins(), score + 1);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectSingleCoinPhysics>().empty());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+5");
    Seconds(1.5f);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<eng::TextRenderer>().empty());
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<eng::SkeletonAnimation>().empty());  // the sparkle went too
}

TEST_F(Collect, ThrownHeartAddsAStoredHeartOnce) {
    int before = MainModel::totalHeart;
    std::vector<int> totals;
    GameController::updateHeartEvent.Add([&](int total, OptVec3) { totals.push_back(total); });
    Spawn("collect/heart-physics", {0, 0.5f, 0});
    FloatingBall({0, 0.5f});
    PlayerShape({0, 0.5f});
    Frames(3);
    EXPECT_EQ(MainModel::totalHeart, before + 1);
    // One event carrying the new total. A second payment from the overlapping shape would add
    // another entry.
    EXPECT_EQ(totals, std::vector<int>{before + 1});
    EXPECT_EQ(MainModel::gameInfo->health, 3);  // the stock, not the ball's health
}

TEST_F(Collect, CheckPointHandsOutAHealThatFliesToTheBall) {
    auto* sp = Spawn("level/check-point", {0, 0, 0})->GetComponent<ObjectSavePoint>();
    sp->m_healValue = 1;
    // The ball starts well away from the check point, so health can be lowered before the heal is
    // handed out.
    FloatingBall({-10, 1});
    Frames(3);
    MainModel::gameInfo->health = 1;
    MoveBall({0, 1});
    Frames(2);
    auto heals = eng::Scene::FindObjectsOfType<ObjectHeal>();
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0]->m_healValue, 1);
    // The ball steps aside, so the heal has to fly to it and cannot be collected by standing in
    // the same place.
    MoveBall({-3, 1});
    Seconds(1);
    EXPECT_EQ(MainModel::gameInfo->health, 1);  // still rising, its area off
    // After 3.5 seconds in all the heal has arrived: health 1 plus a heal value of 1 gives 2.
    Seconds(2.5f);
    EXPECT_EQ(MainModel::gameInfo->health, 2);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectHeal>().empty());
}

} // namespace
