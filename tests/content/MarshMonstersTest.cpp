// The shipped hiding flower, vine snake and cactus with the ball: the flower's zones, the snake's
// strike and what a cactus hug does to the ball on every way it can end.
#include "core/MainModel.h"

#include <algorithm>
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "monsters/ObjectMonsterGroundCatus.h"
#include "monsters/ObjectMonsterGhost.h"
#include "monsters/ObjectMonsterGroundFlower.h"
#include "monsters/ObjectMonsterSnakeVines.h"
#include "monsters/base/TriggerController.h"
#include "objects/ObjectFollowers.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Shared setup for the marsh monster tests. It records the input on/off events and the trigger
// keys in the order they arrive, so a test can check how often something was raised as well as its
// last value. Tests either move the ball into a monster's zones or call its handlers directly with
// the ball's collider.
class MarshMonsters : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::activeInputEvent.Add([this](bool on) { input.push_back(on); });
        GameController::triggerEvent.Add([this](std::string k, bool, eng::GameObject*) { keys.push_back(k); });
    }
    // Gives null when the spawn fails or the object has no T. The Ref also reads null once the
    // object has been destroyed, which is how the tests below see that a monster is gone.
    template <typename T> eng::Ref<T> Place(const std::string& key, eng::Vec3 at) {
        eng::GameObject* go = Spawn(key, at);
        return go ? go->GetComponent<T>() : nullptr;
    }
    eng::Collider2D* BallCollider() { return ball->GetComponent<eng::Collider2D>(); }
    // A flower buried at x on flat ground, the ball floating far to the left.
    eng::Ref<ObjectMonsterGroundFlower> BuriedFlower(float x) {
        Ground();
        FloatingBall({-20, 0.6f});
        auto f = Place<ObjectMonsterGroundFlower>("monsters/flower", {x, 0, 0});
        Frames(2);
        return f;
    }
    // A vine snake woken at x = 10 on flat ground, the ball far away.
    eng::Ref<ObjectMonsterSnakeVines> WokenSnake() {
        Ground();
        FloatingBall({-30, 3});
        auto s = Place<ObjectMonsterSnakeVines>("monsters/snake-vines", {10, 0, 0});
        Frames(2);
        // Waking it by a direct call lets the ball stay 40 units away, so only the calls a test
        // makes bring the ball into the snake's attack.
        s->WakeUp(BallCollider());
        Seconds(0.3f);
        return s;
    }
    std::vector<bool> input;
    std::vector<std::string> keys;
};

// ---- the hiding flower

using FlowerState = ObjectMonsterGroundFlower::State;

TEST_F(MarshMonsters, FlowerRisesWalksRunsAndGoesHomeAsTheBallComesAndGoes) {
    auto f = BuriedFlower(20);
    ASSERT_TRUE(f.get());
    EXPECT_EQ(f->state(), FlowerState::Hide);
    // The walk zone reaches 7 either side, the run zone 3.
    MoveBall({14.5f, 0.6f});
    Seconds(0.8f);
    EXPECT_EQ(f->state(), FlowerState::Walk);
    EXPECT_EQ(f->direction(), -1) << "it walks facing the ball";
    // Measured from where the flower stands now, since it has walked away from 20. A distance of
    // 2.5 is inside the run zone.
    MoveBall({f->transform().position().x - 2.5f, 0.6f});
    Seconds(0.2f);
    EXPECT_EQ(f->state(), FlowerState::Run);
    EXPECT_TRUE(f->isRun());
    // Out of the escape zone (which stays at home): back home, buried again.
    MoveBall({-20, 0.6f});
    Seconds(0.1f);
    EXPECT_EQ(f->state(), FlowerState::Return);
    EXPECT_TRUE(StepUntil(6, [&] { return f->state() == FlowerState::Hide; }));
    EXPECT_NEAR(f->transform().position().x, 20, 0.05f);
    EXPECT_TRUE(hub.health.empty()) << "nothing touched the ball";
    // Its zones come back after a while; having run once it never walks again, it runs.
    Seconds(2.6f);
    // The same spot that made it walk the first time, so the only difference is that it has run
    // since.
    MoveBall({14.5f, 0.6f});
    Seconds(0.8f);
    EXPECT_EQ(f->state(), FlowerState::Hide) << "a flower that has run does not walk";
    // 2.5 from its home at 20, which is inside the run zone.
    MoveBall({17.5f, 0.6f});
    Seconds(0.8f);
    EXPECT_EQ(f->state(), FlowerState::Run);
}

TEST_F(MarshMonsters, FlowerDucksWhenTheBallJumpsCloseAndRisesToChaseAgain) {
    auto f = BuriedFlower(20);
    MoveBall({17.5f, 2.2f});  // in the run and jump zones, above the flower's reach
    Seconds(0.8f);
    ASSERT_EQ(f->state(), FlowerState::Run);
    // Raises the jump event alone. The ball keeps floating where it is, so the duck comes from the
    // event and not from any movement of the ball.
    InputController::jumpAction.Raise();
    Frames(1);
    EXPECT_EQ(f->state(), FlowerState::Hide);
    Seconds(2.0f);
    EXPECT_EQ(f->state(), FlowerState::Hide) << "it stays down a while";
    // The flower may have moved while it ran, so the ball is placed again relative to it. By the
    // end of the next wait 3.2 seconds have passed since the jump.
    MoveBall({f->transform().position().x - 2.5f, 2.2f});
    Seconds(1.2f);
    EXPECT_EQ(f->state(), FlowerState::Run);
}

TEST_F(MarshMonsters, ABuriedFlowerLetsTheBallOverItUnhurtAndIgnoresStomps) {
    auto f = BuriedFlower(4);
    // Wake it, send it home: back there it stays buried a while with its zones off.
    MoveBall({-1.5f, 0.6f});
    Seconds(0.5f);
    MoveBall({-20, 0.6f});
    ASSERT_TRUE(StepUntil(6, [&] { return f->state() == FlowerState::Hide; }));
    // Short on purpose: the first flower test waits 2.6 seconds for the zones to come back, so
    // here they are still off when the ball is put on top.
    Seconds(0.5f);
    MoveBall({f->transform().position().x, 0.6f});
    Frames(3);
    // A solid body part overlapping the ball would push it out and show up as speed, so a nearly
    // still ball means there was no contact.
    EXPECT_LT(body->velocity().Length(), 0.5f) << "its body part pushed the ball off a buried flower";
    EXPECT_TRUE(hub.health.empty());
    EXPECT_EQ(f->state(), FlowerState::Hide);
    f->OnHit(BallCollider());
    EXPECT_FALSE(f->isDead());
}

// ---- the vine snake

struct StrikeCase {
    const char* name;
    bool ballLeavesBeforeTheStrike;
    bool costsHealth;
    bool snakeDies;
};

class VineStrike : public MarshMonsters, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(VineStrike, ALandedStrikeCostsOneHealthAndTheSnakeGoes) {
    const StrikeCase& c = GetParam();
    eng::Ref<ObjectMonsterSnakeVines> s = WokenSnake();
    ASSERT_TRUE(s.get() && s->woken());
    // The key is raised when the snake dies and lands in `keys`, so the test sees that the death
    // ran its triggers, and ran them once.
    s->gameObject().GetComponent<TriggerController>()->deadKeys = {"gate"};
    // The snake counts the ball as in reach from this call until AttackExit. The ball itself is 40
    // units away throughout.
    s->AttackEnter(BallCollider());
    EXPECT_EQ(s->bodyState(), ObjectMonsterSnakeVines::BodyState::Attack);
    Seconds(0.2f);
    // Leaves 0.2 seconds into the attack, before the strike is decided. The check comes at 0.6
    // seconds, after it.
    if (c.ballLeavesBeforeTheStrike) s->AttackExit(BallCollider());
    Seconds(0.4f);  // past the strike
    EXPECT_EQ(hub.health.size(), c.costsHealth ? 1u : 0u);
    Seconds(1.5f);
    EXPECT_EQ(!s.get(), c.snakeDies);
    EXPECT_EQ(keys, c.snakeDies ? std::vector<std::string>{"gate"} : std::vector<std::string>{});
    // Looked at only when the snake should survive, because `s` is null once it has gone.
    if (!c.snakeDies) {
        EXPECT_EQ(s->bodyState(), ObjectMonsterSnakeVines::BodyState::Run) << "a missed strike crawls on";
    }
}

INSTANTIATE_TEST_SUITE_P(Strikes, VineStrike,
                         ::testing::Values(StrikeCase{"Landed", false, true, true}, StrikeCase{"Missed", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarshMonsters, TouchingAVineSnakeAfterItsStrikeLandedCostsNothing) {
    auto s = WokenSnake();
    s->AttackEnter(BallCollider());
    // Long enough for the strike to land, yet short enough that the snake is still there to be
    // touched.
    Seconds(0.5f);
    ASSERT_EQ(hub.health.size(), 1u);
    s->OnTriggerEnter2D(*BallCollider());
    EXPECT_EQ(hub.health.size(), 1u);
}

struct PatrolCase {
    const char* name;
    bool wall;  // a wall on the left; else the ground's left edge
};

class VinePatrol : public MarshMonsters, public ::testing::WithParamInterface<PatrolCase> {};

TEST_P(VinePatrol, APatrollingSnakeCrawlsOnAndTurnsAtTheEnd) {
    if (GetParam().wall) {
        Ground();
        Box({6, 1}, {1, 2});  // its face at x = 6.5
    } else {
        // Takes the place of the endless-looking flat ground: 8 wide around x = 10 with its top at
        // y = 0, so the snake meets an edge at x = 6.
        Box({10, -0.5f}, {8, 1});  // from x = 6 to 14
    }
    FloatingBall({-30, 3});
    auto s = Place<ObjectMonsterSnakeVines>("monsters/snake-vines", {10, 0.05f, 0});
    Frames(2);
    s->WakeUp(BallCollider());  // the ball is far to the left: it sets off that way
    float leftmost = 100;
    // The condition is never true, so this runs for the full time and notes the furthest left
    // position at each step.
    StepUntil(5, [&] {
        leftmost = std::min(leftmost, s->transform().position().x);
        return false;
    });
    EXPECT_LT(leftmost, 8.3f) << "it crawled on to the end";
    EXPECT_GT(leftmost, 6.2f) << "and turned there";
    // Being more than 1 to the right of its furthest point shows that it turned round and did not
    // just stop.
    EXPECT_GT(s->transform().position().x, leftmost + 1) << "coming back";
}

INSTANTIATE_TEST_SUITE_P(Ends, VinePatrol, ::testing::Values(PatrolCase{"Ledge", false}, PatrolCase{"Wall", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the ghost

TEST_F(MarshMonsters, AGhostInALightCriesAndATouchThereSendsItOffUnhurt) {
    Ground();
    FloatingBall({-30, 3});
    auto* light = eng::GameObject::Create("glow");
    light->transform().setPosition({10, 1});
    light->AddComponent<eng::CircleCollider2D>()->radius = 2.5f;
    light->GetComponent<eng::CircleCollider2D>()->isTrigger = true;
    light->AddComponent<ObjectEnergyBeanArea>();
    // Half a unit from the centre of a light of radius 2.5, so it starts well inside.
    eng::Ref<ObjectMonsterGhost> g = Place<ObjectMonsterGhost>("monsters/ghost", {10, 0.5f, 0});
    ASSERT_TRUE(g.get());
    Frames(3);
    EXPECT_EQ(g->state(), ObjectMonsterGhost::BodyState::Cry);
    MoveBall({10, 1});
    Frames(2);
    EXPECT_TRUE(g->isDead());
    EXPECT_TRUE(hub.health.empty()) << "a crying ghost hurts nobody";
    EXPECT_TRUE(StepUntil(3, [&] { return !g.get(); })) << "it fades away";
}

// ---- the cactus

using CactusState = ObjectMonsterGroundCatus::State;

// A cactus skin and what its hug does to the ball: one takes health, the other gives a heart.
struct HugCase {
    const char* name;
    const char* key;
    int healthLost;
    int heartsGained;
};

class CactusHug : public MarshMonsters, public ::testing::WithParamInterface<HugCase> {};

TEST_P(CactusHug, TheSkinDecidesTheOutcomeAndTheBallIsGivenBackAfterIt) {
    const HugCase& c = GetParam();
    Ground();
    PlayerMovement* pm = BallOnGround(0);
    PlayerView* view = ball->GetComponent<PlayerView>();
    const int order = view->GetSkeletonLayer();
    // The heart total is static, so the test compares the gain and not the total itself.
    const int hearts = MainModel::totalHeart;
    eng::Ref<ObjectMonsterGroundCatus> cactus = Place<ObjectMonsterGroundCatus>(c.key, {30, 0, 0});
    ASSERT_TRUE(cactus.get());
    Frames(2);
    cactus->OnHug(BallCollider());
    EXPECT_EQ(input, std::vector<bool>{false});
    // The ball taking the hug's draw order marks the moment the cactus has hold of it. Input is
    // already off by then, from OnHug itself.
    ASSERT_TRUE(StepUntil(3, [&] { return view->GetSkeletonLayer() == ObjectMonsterGroundCatus::kHugDrawOrder; }));
    EXPECT_TRUE(pm->GetComponent<eng::Rigidbody2D>()->isKinematic());
    // Entry and escape while it hugs change nothing: the hug runs to its end.
    cactus->OnPlayerEscape(BallCollider());
    cactus->OnPlayerEntry(BallCollider());
    EXPECT_EQ(cactus->state(), CactusState::Hug);
    // Two events in all, one off and one on. A repeated switch during the hug would fail the
    // checks here.
    ASSERT_TRUE(StepUntil(6, [&] { return input.size() == 2; }));
    EXPECT_TRUE(input.back());
    EXPECT_EQ(view->GetSkeletonLayer(), order);
    EXPECT_FALSE(pm->GetComponent<eng::Rigidbody2D>()->isKinematic());
    EXPECT_EQ(static_cast<int>(hub.health.size()), c.healthLost);
    EXPECT_EQ(MainModel::totalHeart - hearts, c.heartsGained);
    // It runs off the screen's left edge and is gone.
    EXPECT_TRUE(StepUntil(2, [&] { return !cactus.get(); }));
}

INSTANTIATE_TEST_SUITE_P(Skins, CactusHug,
                         ::testing::Values(HugCase{"Grumpy", "monsters/cactus", 1, 0},
                                           HugCase{"Kind", "monsters/cactus-kind", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WayOut {
    const char* name;
    // A plain function pointer, so the lambdas that fill it must capture nothing.
    void (*end)(ObjectMonsterGroundCatus&);
};

class CactusLetGo : public MarshMonsters, public ::testing::WithParamInterface<WayOut> {};

TEST_P(CactusLetGo, AHugCutShortStillGivesTheBallBack) {
    Ground();
    PlayerMovement* pm = BallOnGround(0);
    PlayerView* view = ball->GetComponent<PlayerView>();
    const int order = view->GetSkeletonLayer();
    eng::Ref<ObjectMonsterGroundCatus> cactus = Place<ObjectMonsterGroundCatus>("monsters/cactus", {30, 0, 0});
    Frames(2);
    cactus->OnHug(BallCollider());
    ASSERT_TRUE(StepUntil(3, [&] { return view->GetSkeletonLayer() == ObjectMonsterGroundCatus::kHugDrawOrder; }));
    GetParam().end(*cactus);
    Frames(2);
    // Stops the test here if nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(input.empty());
    EXPECT_TRUE(input.back()) << "input is on again";
    EXPECT_EQ(view->GetSkeletonLayer(), order);
    EXPECT_FALSE(pm->GetComponent<eng::Rigidbody2D>()->isKinematic());
    // Waits past the time a full hug would take to settle, so a leftover timer that switched input
    // off again would be noticed.
    Seconds(3);
    EXPECT_TRUE(input.back()) << "nothing takes it away later";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CactusLetGo,
    ::testing::Values(WayOut{"Destroyed", [](ObjectMonsterGroundCatus& c) { eng::Destroy(&c.gameObject()); }},
                      WayOut{"Deactivated", [](ObjectMonsterGroundCatus& c) { c.gameObject().SetActive(false); }},
                      WayOut{"TurnedGold",
                             [](ObjectMonsterGroundCatus& c) {
                                 // Transform reports whether the change took place, and the caller
                                 // then removes the cactus, as this does.
                                 if (c.Transform()) eng::Destroy(&c.gameObject());
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarshMonsters, ACactusTheBallGetsAwayFromGoesHomeAndWakesAtOnceNextTime) {
    Ground();
    FloatingBall({-40, 3});
    auto cactus = Place<ObjectMonsterGroundCatus>("monsters/cactus", {30, 0, 0});
    Frames(2);
    ASSERT_EQ(cactus->state(), CactusState::Hide);
    MoveBall({25, 3});  // in the entry zone only
    ASSERT_TRUE(StepUntil(1, [&] { return cactus->state() == CactusState::Run1; }));
    Seconds(0.4f);
    EXPECT_LT(cactus->transform().position().x, 29.5f) << "it runs at the ball";
    MoveBall({-40, 3});
    Frames(2);
    EXPECT_EQ(cactus->state(), CactusState::Return);
    // Back home it ends in Wait and not in Hide, which is why the next entry starts the run at
    // once.
    ASSERT_TRUE(StepUntil(6, [&] { return cactus->state() == CactusState::Wait; }));
    EXPECT_NEAR(cactus->transform().position().x, 30, 0.05f);
    // No frame passes between this call and the check, whereas the first waking was given up to a
    // second.
    cactus->OnPlayerEntry(BallCollider());
    EXPECT_EQ(cactus->state(), CactusState::Run1) << "no feet to pull out this time";
    EXPECT_TRUE(hub.health.empty());
}

} // namespace
