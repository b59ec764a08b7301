// Node-path platforms, keyed platforms and the key-driven movers, stepped 0.02 s at a time (one
// physics step a frame), and the ball riding a platform through its catcher.
#include "level/MovingPlatform.h"
#include "level/ObjectMoveableGround.h"
#include "level/ObjectSavePoint.h"
#include "level/ObjectSwitch.h"
#include "level/PlatformCatcher.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;

namespace {

// Builds kinematic platforms from lists of local nodes, steps them by a fixed amount and compares
// positions and node indices with values worked out by hand. Most step counts rest on one figure:
// speed 20 means 2 units a second, 0.04 a step, so one unit takes 25 steps. `m_current` is the
// node last reached, `m_next` the one aimed for, and `autoStart` tells whether the platform is
// running. The mover tests put a key-driven component on such a platform, and the last test
// parents a ball to one through its catcher.
constexpr float kPlatformStep = 0.02f;

class Platforms : public test::ContentTest {
protected:
    // A kinematic platform at `at`, its components set up before they wake.
    template <typename P = MovingPlatform>
    P* Platform(eng::Vec2 at, std::vector<eng::Vec3> nodes, MovingPlatformType type, float speed, std::vector<float> waits = {}) {
        auto* go = eng::GameObject::Create("platform");
        go->SetActive(false);
        go->setLayer(kGround);
        go->transform().setPosition(at);
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        go->AddComponent<eng::BoxCollider2D>()->size = {3, 0.4f};
        auto* p = go->AddComponent<P>();
        p->localNodes = std::move(nodes);
        // The count has to come from `p->localNodes`, because `nodes` was moved from on the line
        // above. An empty list becomes a zero wait for each node, while a short one is passed on
        // unchanged, which the test of short lists depends on.
        p->waitTimes = waits.empty() ? std::vector<float>(p->localNodes.size(), 0.0f) : std::move(waits);
        p->platformType = type;
        p->speed = speed;
        // Gives the keyed platform one entry per node before it wakes, so the list lengths match.
        // A test then replaces the keys on the live object.
        if constexpr (std::is_same_v<P, MovingPlatformByKey>) p->keys.assign(p->localNodes.size(), "");
        go->SetActive(true);
        return p;
    }
    void Steps(int n) { Frames(n, kPlatformStep); }
    float X(eng::Component* c) { return c->transform().position().x; }
    // The nodes reached, in order, over `steps` physics steps.
    std::vector<int> Reached(MovingPlatform* p, int steps) {
        std::vector<int> seen;
        // Starting from the current node keeps the starting point out of the result: only changes
        // seen after this call are listed.
        int last = p->m_current;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            if (p->m_current != last) seen.push_back(last = p->m_current);
        }
        return seen;
    }
};

TEST_F(Platforms, AdvancesATenthOfItsSpeedEachPhysicsStep) {
    // The step is speed / 10 * ratio * 0.02: speed 50 at ratio 0.5 gives 2.5 * 0.02 = 0.05. The
    // second node is 20 units away, so no case reaches it and turns round within its 11 steps.
    struct Case {
        float speed, ratio, perStep;
    } cases[] = {{20, 1, 0.04f}, {20, 0.2f, 0.008f}, {10, 1, 0.02f}, {50, 0.5f, 0.05f}};
    for (const Case& c : cases) {
        auto* p = Platform({0, 0}, {{0, 0, 0}, {20, 0, 0}}, MovingPlatformType::PingPong, c.speed);
        p->UpdateVelocity(c.ratio);
        Steps(1);
        const float start = X(p);
        EXPECT_NEAR(start, c.perStep, 1e-4f) << c.speed << " x " << c.ratio;
        Steps(10);
        EXPECT_NEAR(X(p) - start, 10 * c.perStep, 1e-3f) << c.speed << " x " << c.ratio;
        eng::DestroyImmediate(&p->gameObject());
    }
}

TEST_F(Platforms, PathTypesVisitTheirNodesInTurn) {
    struct Case {
        const char* name;
        MovingPlatformType type;
        std::vector<eng::Vec3> nodes;
        std::vector<int> reached;
        bool movingAtEnd;
    } cases[] = {
        {"ping-pong", MovingPlatformType::PingPong, {{0, 0, 0}, {1, 0, 0}}, {1, 0, 1, 0}, true},
        {"loop", MovingPlatformType::Loop, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {1, 2, 0, 1, 2, 0}, true},
        {"ping-pong of three", MovingPlatformType::PingPong, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 2, 1, 0, 1}, true},
        {"elevator", MovingPlatformType::Elevator, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {}, false},
        {"one node", MovingPlatformType::PingPong, {{0, 0, 0}}, {}, true},
    };
    for (const Case& c : cases) {
        auto* p = Platform({0, 0}, c.nodes, c.type, 20);  // 1 unit in 25 steps
        // The ping-pong platforms run without being told to; the other types are started by hand
        // here.
        if (c.type != MovingPlatformType::PingPong) p->StartMoving();
        // Allows 25 steps for each expected node, one spare leg and 60 more. The loop needs the
        // extra: its diagonal back to node 0 is about 1.41 units, or 36 steps, so two rounds take
        // about 172 of the 235 steps.
        auto seen = Reached(p, 25 * static_cast<int>(c.reached.size() + 1) + 60);
        if (c.type == MovingPlatformType::Elevator) {
            EXPECT_EQ(seen, (std::vector<int>{1, 2})) << c.name;
            EXPECT_EQ(p->m_next, 3) << "a stopped elevator holds one past its end";
        } else {
            // The run is longer than needed and may see further visits, so the list is cut to the
            // expected length. A list that is too short is not padded and still fails the
            // comparison.
            seen.resize(std::min(seen.size(), c.reached.size()));
            EXPECT_EQ(seen, c.reached) << c.name;
        }
        EXPECT_EQ(p->autoStart, c.movingAtEnd) << c.name;
        eng::DestroyImmediate(&p->gameObject());
    }
}

TEST_F(Platforms, PingPongWaitsAtEachEndAndBeforeItsFirstDeparture) {
    auto* p = Platform({0, 0}, {{0, 0, 0}, {1, 0, 0}}, MovingPlatformType::PingPong, 20, {0.2f, 0.4f});
    Steps(10);  // 0.2 s at node 0 first
    EXPECT_NEAR(X(p), 0, 1e-4f);
    Steps(2);
    EXPECT_GT(X(p), 0.01f);
    int stillAtOne = 0;
    // The hundred steps hold just one stop at node 1: about 23 steps to arrive, 20 standing, 25
    // back, 10 waiting at node 0, and the next arrival falls after the end.
    for (int i = 0; i < 100; ++i) {
        float before = X(p);
        Steps(1);
        // `m_current` stays 1 during the ride back too, so the platform must also have stood still
        // in this step to be counted.
        if (p->m_current == 1 && std::fabs(X(p) - before) < 1e-5f) ++stillAtOne;
    }
    EXPECT_NEAR(stillAtOne, 20, 2);  // 0.4 s standing at node 1
}

TEST_F(Platforms, StoppedElevatorStartedWithoutASwapStaysAtItsEnd) {
    auto* p = Platform({0, 0}, {{0, 0, 0}, {1, 0, 0}}, MovingPlatformType::Elevator, 20);
    p->MoveForward();
    Steps(60);
    ASSERT_FALSE(p->autoStart);
    ASSERT_EQ(p->m_next, 2);
    const float end = X(p);
    // `m_next` is 2, past the last index 1, so there is no node to head for and starting again
    // leaves the platform in place.
    p->StartMoving();
    Steps(30);
    EXPECT_NEAR(X(p), end, 1e-5f);
    // Driven back, the swap brings it into range and it runs home.
    p->MoveBackward();
    Steps(60);
    EXPECT_NEAR(X(p), 0, 0.1f);
    EXPECT_FALSE(p->autoStart);
    // The same rule at the other end: having come home to node 0, the platform holds -1, one
    // before the first node.
    EXPECT_EQ(p->m_next, -1);
}

TEST_F(Platforms, ShortWaitAndKeyListsAreReportedAndNeverReadPast) {
    auto* p = Platform({0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, MovingPlatformType::PingPong, 20, {0.1f});
    EXPECT_TRUE(log.Contains("1 wait times for 3 nodes"));
    // A node without an entry in the wait list has no wait, so index 2 gives 0 although the list
    // holds one value.
    EXPECT_EQ(p->WaitAt(2), 0);
    auto seen = Reached(p, 200);
    EXPECT_GE(seen.size(), 3u);

    // Built by hand because `Platform` would fill the key list to full length, and the report is
    // made as the component wakes with a list that is too short.
    auto* go = eng::GameObject::Create("keyed");
    go->SetActive(false);
    go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
    auto* k = go->AddComponent<MovingPlatformByKey>();
    k->localNodes = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    k->keys = {"", "A"};
    k->waitTimes = {};
    k->platformType = MovingPlatformType::Elevator;
    k->speed = 20;
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("2 keys for 3 nodes"));
    Steps(1);
    GameController::DoTrigger("A", true, nullptr);
    Steps(100);  // node 2 has no key entry: a waypoint after node 1
    EXPECT_NEAR(go->transform().position().x, 2, 0.15f);
}

TEST_F(Platforms, KeyedPlatformGoesToTheNodeOfItsKeyAndRunsOnThroughWaypoints) {
    auto* k = Platform<MovingPlatformByKey>({0, 0}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                                            MovingPlatformType::PingPong, 20);
    // A belongs to node 1 and B to node 3, yet the platform comes to rest one node further on, at
    // 2 and at 4, since it runs on through the waypoint that follows. From node 4, A takes it
    // three units back and one forward, 100 steps of the 150 allowed.
    k->keys = {"", "A", "", "B", ""};
    Steps(120);
    EXPECT_EQ(k->m_current, 2);
    EXPECT_FALSE(k->m_started);
    GameController::DoTrigger("B", false, nullptr);  // a release never moves it
    Steps(30);
    EXPECT_EQ(k->m_current, 2);
    GameController::DoTrigger("B", true, nullptr);
    Steps(120);
    EXPECT_EQ(k->m_current, 4);
    GameController::DoTrigger("A", true, nullptr);
    Steps(150);
    EXPECT_EQ(k->m_current, 2);
    EXPECT_NEAR(X(k), 2, 0.15f);
    EXPECT_EQ(k->FindTargetNodeIndex(""), 0);
    // A text that no node carries gives -1, which must not be used as an index.
    EXPECT_EQ(k->FindTargetNodeIndex("C"), -1);
}

// ---- movers driven by keys

class Movers : public Platforms {
protected:
    // This hides the inherited `Ground()` that takes no arguments, so tests on this fixture get a
    // lift when they call it. `Platform` returns an active object, which is why it is switched off
    // again here: the mover then wakes with its key already set.
    ObjectMoveableGround* Ground(eng::Vec2 at) {
        auto* p = Platform({at.x, at.y}, {{0, 0, 0}, {0, 4, 0}}, MovingPlatformType::Elevator, 20);
        p->gameObject().SetActive(false);
        auto* g = p->gameObject().AddComponent<ObjectMoveableGround>();
        g->m_keyTrigger = "lift";
        p->gameObject().SetActive(true);
        return g;
    }
};

TEST_F(Movers, KeyOnRidesForwardKeyOffBackAndRepeatsAreIgnored) {
    auto* g = Ground({0, 0});
    auto* p = g->m_movingPlatform.get();
    ASSERT_TRUE(p);
    Steps(2);
    GameController::DoTrigger("lift", true, nullptr);
    // The repeat must change nothing. The ride is 4 units, or 100 steps, so 120 steps leave enough
    // time to arrive and stop.
    GameController::DoTrigger("lift", true, nullptr);  // same state: nothing
    Steps(120);
    EXPECT_NEAR(p->transform().position().y, 4, 0.15f);
    GameController::DoTrigger("lift", false, nullptr);
    Steps(120);
    EXPECT_NEAR(p->transform().position().y, 0, 0.15f);
    GameController::DoTrigger("null", true, nullptr);  // not its key
    Steps(20);
    EXPECT_NEAR(p->transform().position().y, 0, 0.15f);

    auto* byDefault = Platform({10, 0}, {{0, 0, 0}, {0, 4, 0}}, MovingPlatformType::Elevator, 20);
    auto* d = byDefault->gameObject().AddComponent<ObjectMoveableGround>();
    d->Awake();
    GameController::DoTrigger("null", true, nullptr);
    // Read with no step in between: the delivery itself sets the platform going.
    EXPECT_TRUE(byDefault->autoStart) << "the default key is the text \"null\"";
}

TEST_F(Movers, ArrowPointsAlongItsPath) {
    struct Case {
        eng::Vec3 node1;
        // Pointing right is given as 360, not 0, and a path without length gives 180 both ways.
        // Negating a zero y yields -0.0, for which a plain `atan2` of a leftward vector is -180,
        // yet the expected angle is the positive 180.
        float forward, back;
    } cases[] = {{{4, 0, 0}, 360, 180}, {{0, 4, 0}, 90, 270}, {{-3, 0, 0}, 180, 360}, {{0, 0, 0}, 180, 180}};
    for (const Case& c : cases) {
        eng::Vec2 d = c.node1.xy();
        EXPECT_NEAR(ObjectElevatorArrow::ArrowAngle(d), c.forward, 1e-3f);
        EXPECT_NEAR(ObjectElevatorArrow::ArrowAngle({-d.x, -d.y}), c.back, 1e-3f);
    }
}

TEST_F(Movers, RevivalAtACheckPointThatListsTheGroundPutsItBack) {
    auto* listed = Ground({0, 0});
    auto* unlisted = Ground({6, 0});
    auto* backup = eng::GameObject::Create("backup");
    backup->SetActive(false);
    listed->m_backupTrigger = backup;
    // A switch drove it: the plate is told to forget its state.
    auto* plate = Zone({-5, 0}, {1, 1})->AddComponent<ObjectSwitchPress>();
    plate->m_key = "lift";
    auto* cp = Spawn("level/check-point", {-20, 0, 0})->GetComponent<ObjectSavePoint>();
    // Only the ground in this list gets `canReset` when the ball touches the check point. The
    // other answers the same key, so it rises alongside and serves as the comparison.
    cp->m_resetObjects = {&listed->gameObject()};
    FloatingBall({-30, 0.5f});
    Steps(3);
    MoveBall({-20, 1});
    Steps(3);
    ASSERT_TRUE(listed->canReset);
    EXPECT_FALSE(unlisted->canReset);
    MoveBall({-5, 0});
    Steps(3);
    ASSERT_TRUE(plate->m_on);
    // The ground remembers which object sent its key; that is how the reset can reach the plate.
    EXPECT_EQ(listed->m_triggerSource.get(), &plate->gameObject());
    Steps(120);
    EXPECT_NEAR(listed->transform().position().y, 4, 0.15f);
    EXPECT_NEAR(unlisted->transform().position().y, 4, 0.15f);

    // The checks that follow run without a step, so the whole reset happens inside this call:
    // state, plate, backup object and position. The platform must be stopped as well, or the steps
    // after the revival would carry it up again.
    GameController::BuffHeart();
    EXPECT_FALSE(listed->m_state);
    EXPECT_FALSE(plate->m_on) << "the plate was told ResetState";
    EXPECT_TRUE(backup->activeSelf());
    EXPECT_FLOAT_EQ(listed->transform().position().y, 0);
    EXPECT_FALSE(listed->m_movingPlatform->autoStart);
    GameController::DoRevival();
    Steps(30);
    EXPECT_NEAR(listed->transform().position().y, 0, 1e-3f);
    EXPECT_NEAR(unlisted->transform().position().y, 4, 0.15f) << "not listed: nothing changes";
    EXPECT_TRUE(unlisted->m_state);
}

// ---- riding

TEST_F(Platforms, BallRidesACaughtPlatformWithoutSlippingOrBouncing) {
    Ground();
    struct Case {
        const char* name;
        eng::Vec3 node1;
    } cases[] = {{"across", {6, 0, 0}}, {"up", {0, 5, 0}}, {"down", {0, -2, 0}}, {"diagonal", {4, 3, 0}}};
    for (const Case& c : cases) {
        auto* p = Platform({0, 3}, {{0, 0, 0}, c.node1}, MovingPlatformType::Loop, 30);
        auto* catcher = p->gameObject().AddComponent<PlatformCatcher>();
        // The mask has one bit for each layer, so shifting 1 by the layer number makes the catcher
        // take up the player's layer only.
        catcher->m_layerMask = 1u << kPlayer;
        Ball({0.3f, 3.8f});
        Steps(60);  // lands and settles
        ASSERT_EQ(ball->transform().parent(), &p->transform()) << c.name;
        // The offset is taken once the ball has settled, so the landing itself does not count as
        // slipping or bouncing.
        eng::Vec2 rel = (ball->transform().position() - p->transform().position()).xy();
        float worst = 0, worstY = 0;
        // Speed 30 is 0.06 a step, so 150 steps are 9 units of travel. That is more than the
        // longest leg, 6, so each case includes at least one change of direction, where slipping
        // is most likely.
        for (int i = 0; i < 150; ++i) {
            Steps(1);
            eng::Vec2 now = (ball->transform().position() - p->transform().position()).xy();
            worst = std::max(worst, std::fabs(now.x - rel.x));
            worstY = std::max(worstY, std::fabs(now.y - rel.y));
        }
        EXPECT_LT(worst, 0.05f) << c.name << ": slid along the platform";
        EXPECT_LT(worstY, 0.03f) << c.name << ": bounced on the platform";
        // The ball goes first because it is a child of the platform. Destroying the parent first
        // could take the ball with it and leave `ball` pointing at a dead object.
        eng::DestroyImmediate(&ball->gameObject());
        eng::DestroyImmediate(&p->gameObject());
    }
}

} // namespace
