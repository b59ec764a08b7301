// Islands on a path, the balance island, the jelly, plates and press groups, and the per-frame
// turns that follow the frame time.
#include "level/ObjectIsland.h"
#include "level/ObjectJelly.h"
#include "level/ObjectRotate.h"
#include "level/ObjectSwitch.h"
#include "engine/time/Time.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Checks level parts that move or react by time: islands on a path, the balance, press plates, the
// jelly and the rock. Most tests build or spawn one part, step it a known number of frames and
// compare its place or state with the distance or delay those frames allow. kStep is 0.02 s, so 50
// frames make one second, and the expected numbers rest on that. Some contacts are made by calling
// the part's handlers directly, which leaves the timing to the test and not to the physics.
constexpr float kStep = 0.02f;

class Islands : public test::ContentTest {
protected:
    // A path with one island that starts at `start`.
    ObjectIslandInfinityChild* Path(std::vector<eng::Vec3> nodes, int start, bool loop, float speed = 100) {
        auto* path = eng::GameObject::Create("path");
        // The path is switched off while it is put together, so its parts wake only when nodes,
        // speed and start index are all set.
        path->SetActive(false);
        auto* island = eng::GameObject::Create("island", &path->transform());
        // Only the position is clamped. A start of 7 on two nodes places the island at node 1,
        // while the index itself is handed on unchanged so that the path has to deal with it.
        island->transform().setPosition(nodes[std::min<std::size_t>(start, nodes.size() - 1)]);
        island->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        island->AddComponent<eng::BoxCollider2D>()->size = {2, 0.5f};
        // The mask is a set of layer bits, and only the bit of the player layer is set, so the
        // island catches nothing from other layers.
        island->AddComponent<PlatformCatcher>()->m_layerMask = 1u << kPlayer;
        auto* child = island->AddComponent<ObjectIslandInfinityChild>();
        auto* p = path->AddComponent<ObjectInfinityIsland>();
        p->localNodes = std::move(nodes);
        p->loop = loop;
        p->islandSpeed = speed;
        p->islands = {island};
        p->childStartIndexs = {start};
        path->SetActive(true);
        return child;
    }
    // Lists the passed node at the start and then each change of it. At 10 units a second a step
    // covers 0.2 units, so a side of 2 units takes ten steps and no node slips by between two
    // looks.
    std::vector<int> Passed(ObjectIslandInfinityChild* c, int steps) {
        std::vector<int> seen{c->m_passedIndex};
        for (int i = 0; i < steps; ++i) {
            Frames(1, kStep);
            if (c->m_passedIndex != seen.back()) seen.push_back(c->m_passedIndex);
        }
        return seen;
    }
};

TEST_F(Islands, TravelThePathThenShakeAndStartOverOrLoop) {
    struct Case {
        bool loop;
        // Without a loop, index 2 never shows: reaching the last node leads to the shaking and
        // back to 0. With a loop, the island passes node 2 and travels on to 0.
        std::vector<int> passed;
    } cases[] = {{false, {0, 1, 0, 1}}, {true, {0, 1, 2, 0, 1, 2}}};
    for (const Case& c : cases) {
        auto* island = Path({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, 0, c.loop);  // 10 units a second
        auto seen = Passed(island, 400);
        // The 400 steps are 8 s and hold more rounds than are compared, so the list is cut to the
        // expected length. A stalled island gives a shorter list and still fails.
        seen.resize(std::min(seen.size(), c.passed.size()));
        EXPECT_EQ(seen, c.passed) << (c.loop ? "loop" : "no loop");
        // Removed at once, so that the next case does not share its place with the old island.
        eng::DestroyImmediate(&island->transform().parent()->gameObject());
    }
}

TEST_F(Islands, AdvanceATenthOfTheirSpeed) {
    auto* island = Path({{0, 0, 0}, {10, 0, 0}}, 0, false, 10);
    Frames(1, kStep);
    Frames(10, kStep);
    // A speed of 10 gives 1 unit a second, or 0.02 a step, and 11 steps make 0.22. The tolerance
    // also allows for a first step spent on starting.
    EXPECT_NEAR(island->transform().position().x, 0.22f, 0.03f);  // 0.02 a step
}

TEST_F(Islands, AnIslandStartingOnTheLastNodeStartsOverWithoutReadingPastThePath) {
    auto* island = Path({{0, 0, 0}, {3, 0, 0}}, 1, false);
    Frames(1, kStep);
    EXPECT_TRUE(island->shaking()) << "at the end of its path from the start";
    // With the frame before, 28 steps are 0.56 s. After 0.5 s of shaking at most 0.06 s of travel
    // is left, which at 10 units a second is 0.6 units; an island still at its last node would be
    // at 3.
    Frames(27, kStep);  // 0.5 s of shaking, then back at node 0
    EXPECT_LT(island->transform().position().x, 0.6f);
    EXPECT_TRUE(island->m_moving);
    auto* looping = Path({{10, 0, 0}, {13, 0, 0}}, 1, true);
    Frames(2, kStep);
    // On a loop the last node is not an end: the island heads for node 0 without shaking.
    EXPECT_EQ(looping->m_targetIndex, 0);
    auto* lost = Path({{20, 0, 0}, {23, 0, 0}}, 7, false);
    Frames(1, kStep);
    EXPECT_TRUE(log.Contains("start node 7 is not on its path of 2 nodes"));
    // A start index off the path is logged and the island counts as having passed node 0.
    EXPECT_EQ(lost->m_passedIndex, 0);
}

TEST_F(Islands, TheIslandLetsGoOfTheBallBeforeItJumpsBack) {
    Ground();
    auto* island = Path({{0, 3, 0}, {3, 3, 0}}, 0, false, 20);
    Ball({0, 3.8f});
    Frames(10, kStep);
    ASSERT_EQ(ball->transform().parent(), &island->transform());
    // At 2 units a second the 3 units take 1.5 s, about 75 steps, so 200 is only a bound against
    // an endless wait.
    for (int i = 0; i < 200 && !island->shaking(); ++i) Frames(1, kStep);
    ASSERT_TRUE(island->shaking());
    // These 0.6 s outlast the shaking. Were the ball still a child of the island by then, the jump
    // back to node 0 would have dragged it along.
    Frames(30, kStep);
    EXPECT_NE(ball->transform().parent(), &island->transform());
    EXPECT_LT(island->transform().position().x, 1.5f);
}

// ---- balance

TEST_F(Islands, TheLoadedFloorSinksUntilTheOtherReachesItsTopAndBothComeBack) {
    auto* go = Spawn("level/island-scale", {0, 6, 0});
    auto* scale = go->GetComponent<ObjectIslandScale>();
    auto* left = scale->m_leftFloor.get();
    auto* right = scale->m_rightFloor.get();
    // Lets the balance settle before its starting height is read, since both floors are measured
    // against it.
    Frames(2, kStep);
    const float leftStart = left->transform().position().y;
    auto* load = PlayerShape({left->transform().position().x, leftStart + 0.6f});
    load->setLayer(kPlayer);
    load->GetComponent<eng::Rigidbody2D>()->setGravityScale(3);
    Frames(50, kStep);  // 1 s
    // The floors move by equal amounts in opposite directions: after 1 s the loaded one is 0.5
    // down and the empty one 0.5 up.
    EXPECT_NEAR(left->transform().position().y, leftStart - 0.5f, 0.05f);
    EXPECT_NEAR(right->transform().position().y, leftStart + 0.5f, 0.05f);
    EXPECT_EQ(left->childCount, 1);
}

// ---- plates and press groups

TEST_F(Islands, APlateStaysDownUntilTheBoxAndTheBallHaveBothLeft) {
    auto* plate = Spawn("level/switch-press", {0, 0, 0})->GetComponent<ObjectSwitchPress>();
    plate->m_key = "p";
    auto* box = PlayerShape({0, 0.4f}, "object-box");
    auto* shape = PlayerShape({10, 0.4f});
    Frames(2);
    ASSERT_TRUE(plate->m_on);
    shape->transform().setPosition({0.3f, 0.4f});
    Frames(2);
    EXPECT_EQ(hub.triggers.size(), 1u) << "a second arrival sends nothing";
    // The box pressed the plate first and leaves first. The plate must stay down for the shape
    // still on it, so a departure alone does not release it.
    box->transform().setPosition({10, 5});
    Frames(2);
    EXPECT_TRUE(plate->m_on);
    shape->transform().setPosition({-10, 5});
    Frames(2);
    EXPECT_FALSE(plate->m_on);
    // Two messages for two arrivals and two departures: one when the first body came, one when the
    // last had gone.
    ASSERT_EQ(hub.triggers.size(), 2u);
    EXPECT_FALSE(hub.triggers[1].state);
    EXPECT_EQ(hub.triggers[1].source, &plate->gameObject());
    auto* ignored = PlayerShape({0, 0.4f}, "coin");
    Frames(2);
    EXPECT_FALSE(plate->m_on);
    eng::Destroy(ignored);
}

TEST_F(Islands, PressGroupShowsOnePlateAtATimeAndWrapsAround) {
    std::vector<ObjectPressGroup*> plates;
    for (int i = 0; i < 3; ++i) {
        auto* go = Spawn("level/press-group", {static_cast<float>(i * 5), 0, 0});
        // Switched off while priority and key are set, then woken in order below.
        go->SetActive(false);
        auto* p = go->GetComponent<ObjectPressGroup>();
        p->m_priority = i;
        p->m_key = "plate-" + std::to_string(i);
        plates.push_back(p);
    }
    for (auto* p : plates) p->gameObject().SetActive(true);
    // Woken in turn, the first counts the others as they wake: set the count as a level has it.
    ObjectPressGroup::m_total = 3;
    FloatingBall({-10, 0.5f});
    Frames(30);
    auto shown = [&] {
        std::vector<int> v;
        for (auto* p : plates) v.push_back(p->gameObject().activeSelf());
        return v;
    };
    EXPECT_EQ(shown(), (std::vector<int>{1, 0, 0}));
    // The last turn goes back to plate 0, which shows that the group can be run through again
    // after wrapping.
    for (int turn : {0, 1, 2, 0}) {
        MoveBall({turn * 5.0f, 0.5f});
        Frames(30);
        MoveBall({-10, 0.5f});
        Frames(30);
        EXPECT_EQ(hub.triggers.back().key, "plate-" + std::to_string(turn));
        std::vector<int> expect(3, 0);
        // The next plate is the following one modulo 3: after plate 1 it is 2, and after plate 2
        // it is (2 + 1) % 3 = 0.
        expect[(turn + 1) % 3] = 1;
        EXPECT_EQ(shown(), expect) << "after plate " << turn;
    }
}

// ---- jelly

TEST_F(Islands, JellySpringsTheBallOncePerLanding) {
    auto* go = Spawn("level/jelly", {0, 0, 0});
    auto* jelly = go->GetComponent<ObjectJelly>();
    Frames(2);
    ASSERT_EQ(jelly->m_springState, ObjectJelly::Spring::Ready);
    auto* pm = Ball({0, 3});
    Frames(1);
    // The ball is falling when it lands. The launch has to drop this speed first: if the -5 were
    // kept, the result would be 5 too low, well outside the tolerance of 1.5.
    body->setVelocity({0, -5});
    jelly->OnSpring(pm->gameObject().GetComponent<eng::CircleCollider2D>());
    Frames(1, kStep);
    const float up = body->velocity().y;
    EXPECT_NEAR(up, jelly->m_force * kStep, 1.5f) << "launched from a standstill";
    // No frame has run since the speed was read, so a second push would show at once.
    jelly->OnSpring(pm->gameObject().GetComponent<eng::CircleCollider2D>());
    EXPECT_FLOAT_EQ(body->velocity().y, up) << "a second landing while springing does nothing";
    Seconds(1);
    EXPECT_EQ(jelly->m_springState, ObjectJelly::Spring::Ready);
}

TEST_F(Islands, JellySinksAfterTheBallStaysAndRisesAgain) {
    auto* go = Spawn("level/jelly", {0, 0, 0});
    auto* jelly = go->GetComponent<ObjectJelly>();
    jelly->m_graduallySink = true;
    jelly->m_spring = false;
    Frames(1);
    jelly->Start();  // as authored: the sinking zone is on
    auto* shape = PlayerShape({0, 0.6f});
    auto* c = shape->GetComponent<eng::CircleCollider2D>();
    const float top = go->transform().position().y;
    jelly->OnTargetStay(c);
    jelly->OnMoveDown(c);
    Seconds(2.0f);
    jelly->OnTargetExit(c);
    // The 2 s of contact and these 1.5 s exceed the stay of about 3 s after which it sinks below.
    // A countdown that ran on after the exit would have moved the jelly by now.
    Seconds(1.5f);
    EXPECT_FALSE(jelly->m_isMoveDown) << "left before its time: no sinking";
    EXPECT_NEAR(go->transform().position().y, top, 1e-3f);
    jelly->OnTargetStay(c);
    jelly->OnMoveDown(c);
    // The first part is the stay needed before the sinking starts, the second leaves time for the
    // 1.5 units down.
    Seconds(3.1f + 2.5f);
    EXPECT_NEAR(go->transform().position().y, top - 1.5f, 0.1f) << "sunk along its path";
    Seconds(3.6f);
    EXPECT_NEAR(go->transform().position().y, top, 0.1f) << "and risen again";
    EXPECT_FALSE(jelly->m_isMoveDown);
}

// ---- turns that follow the frame time

TEST_F(Islands, RockPictureAndSlideSpinTurnAlikeAtAnyFrameRate) {
    float turned[2];
    const float rates[2] = {1.0f / 30, 1.0f / 120};
    for (int k = 0; k < 2; ++k) {
        auto* rock = Spawn("level/rock", {k * 20.0f, 5, 0})->GetComponent<ObjectRock>();
        // Gravity and drag are taken away so that the rock keeps its 3 units a second; otherwise
        // the two runs would differ in speed and not only in frame rate.
        rock->m_rigidbody->setGravityScale(0);
        rock->m_rigidbody->setVelocity({3, 0});
        rock->m_rigidbody->setLinearDrag(0);
        const float before = rock->m_rock->transform().localRotation();
        Seconds(1, rates[k]);
        turned[k] = rock->m_rock->transform().localRotation() - before;
    }
    EXPECT_NEAR(turned[0], turned[1], std::fabs(turned[0]) * 0.05f);
    // Moving right turns the picture the negative way: 3 degrees for each of 60 parts of a second
    // make -180 over the one second.
    EXPECT_NEAR(turned[0], -3 * 60, 10) << "3 degrees a 60th of a second at 3 units a second";
    // Amounts are given per 60th of a second. A frame of a 30th holds two of those, so 20 becomes
    // 40.
    EXPECT_FLOAT_EQ(PerFrame(20, 1.0f / 30), 40);
}

} // namespace
