// Music blocks, the belt, the gear and the energy gun's bullet.
#include "engine/time/Time.h"
#include "objects/ObjectBlockMusic.h"
#include "objects/ObjectConveyor.h"
#include "objects/ObjectFollowers.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Steps music blocks, a conveyor, a gear, the energy gun's bullet and collectible followers
// through simulated time and checks the numbers they leave behind. Objects come from content
// templates, get their fields set by hand, and then run for a set number of frames or seconds.
// Contacts are caused by placing the ball or another shape on the object and moving it off again.
// The looped cases destroy their object at the end of each pass, so the next one starts alone at
// the origin.
class ForceObjects : public test::ContentTest {};

TEST_F(ForceObjects, MusicBlockSendsItsKeyAtTheFirstPressOnlyAndOnlyForTheBall) {
    auto* block = Spawn("force/music-block", {0, 0, 0})->GetComponent<ObjectBlockMusic>();
    block->m_keyTrigger = "tune";
    auto* quiet = Spawn("force/music-block", {5, 0, 0})->GetComponent<ObjectBlockMusic>();
    FloatingBall({-10, 0.9f});
    auto* box = PlayerShape({-20, 0.9f}, "object-box");
    Frames(2);
    box->transform().setPosition({0, 0.9f});
    Frames(3);
    EXPECT_EQ(block->presses(), 0) << "only the ball plays a block";
    // The box leaves before the ball arrives, so the presses counted next come from the ball
    // alone.
    box->transform().setPosition({-20, 0.9f});
    // Going away between visits makes each return a new press: three visits give three presses but
    // a single "tune" in the hub.
    for (int i = 0; i < 3; ++i) {
        MoveBall({0, 0.9f});
        Frames(3);
        MoveBall({-10, 0.9f});
        Frames(3);
    }
    EXPECT_EQ(block->presses(), 3);
    EXPECT_FALSE(block->m_isFirstTime);
    int sent = 0;
    for (auto& k : hub.triggers) sent += k.key == "tune";
    EXPECT_EQ(sent, 1);
    MoveBall({5, 0.9f});
    Frames(3);
    EXPECT_EQ(quiet->presses(), 1);
    EXPECT_EQ(hub.triggers.size(), 1u) << "a block without a key sends nothing";
}

TEST_F(ForceObjects, BeltScrollsAgainstItsSpeedWithinOneTurnAndStandsWithoutItsLook) {
    struct Case {
        float speed;
        const char* look;
        float effector;  // the zone's speed afterwards
    } cases[] = {{12, "belt-scroll", 12}, {-30, "belt-scroll", -30}, {6, "", 2}};
    for (const Case& c : cases) {
        auto* go = Spawn("force/conveyor", {0, 0, 0});
        // Changed while inactive, so the belt meets this case's speed and look when it is
        // activated again.
        go->SetActive(false);
        auto* belt = go->GetComponent<ObjectConveyor>();
        belt->m_speed = c.speed;
        belt->m_shader = c.look;
        // No case uses 2 as its belt speed, so the check can tell a zone the belt wrote to from
        // one it left alone.
        belt->m_effector->speed = 2;
        go->SetActive(true);
        Seconds(1);
        EXPECT_FLOAT_EQ(belt->m_effector->speed, c.effector);
        // The offset moves by speed / 24 a second, the other way: 12 gives -0.5 after one second,
        // -30 gives 1.25.
        if (*c.look) EXPECT_NEAR(belt->m_offsetX, -c.speed / 24, 0.05f) << c.speed;
        else EXPECT_FLOAT_EQ(belt->m_offsetX, 0);
        // Without wrapping, speed 12 would be near -500 by now.
        Seconds(1000);
        EXPECT_LE(std::fabs(belt->m_offsetX), 360);
        eng::DestroyImmediate(go);
    }
}

TEST_F(ForceObjects, GearTurnsItsTurnTime) {
    struct Case {
        float time;
        bool clockwise;
        float perSecond;
    } cases[] = {{2, false, 180}, {2, true, -180}, {4, true, -90}};
    for (const Case& c : cases) {
        auto* go = Spawn("force/gear", {0, 0, 0});
        auto* gear = go->GetComponent<ObjectGear>();
        gear->m_time = c.time;
        gear->m_clockwise = c.clockwise;
        const float start = gear->m_angle;
        // Fifty frames of 0.02 s are one second, so a turn time of 2 gives 360 / 2 = 180 degrees.
        Frames(50, 0.02f);
        EXPECT_NEAR(gear->m_angle - start, c.perSecond, 0.5f);
        EXPECT_NEAR(go->transform().rotation(), gear->m_angle, 0.5f);
        eng::DestroyImmediate(go);
    }
}

TEST_F(ForceObjects, EnergyBulletFliesAnArcToItsTarget) {
    const eng::Vec3 start{0, 0, 0}, target{4, 0, 0};
    for (bool clockwise : {true, false}) {
        EXPECT_NEAR(eng::Vec3::Distance(ObjectEnergyGunBullet::ArcPoint(start, target, 3, clockwise, 0), start), 0, 1e-4f);
        EXPECT_NEAR(eng::Vec3::Distance(ObjectEnergyGunBullet::ArcPoint(start, target, 3, clockwise, 1), target), 0, 1e-4f);
        // Progress beyond 1 stays on the target instead of overshooting.
        EXPECT_NEAR(eng::Vec3::Distance(ObjectEnergyGunBullet::ArcPoint(start, target, 3, clockwise, 2), target), 0, 1e-4f);
    }
    // Off the straight line, on opposite sides.
    float up = ObjectEnergyGunBullet::ArcPoint(start, target, 3, true, 0.5f).y;
    float down = ObjectEnergyGunBullet::ArcPoint(start, target, 3, false, 0.5f).y;
    EXPECT_GT(std::fabs(up), 0.3f);
    EXPECT_LT(up * down, 0);
}

TEST_F(ForceObjects, FollowersJoinTheBallsListInOrderAndRenumber) {
    auto* pm = FloatingBall({0, 0.5f});
    std::vector<ObjectEnergyBean*> beans;
    for (float x : {10.0f, 20.0f, 30.0f}) beans.push_back(Spawn("force/energy-bean", {x, 0.5f, 0})->GetComponent<ObjectEnergyBean>());
    Frames(2);
    for (float x : {10.0f, 20.0f, 30.0f}) {
        MoveBall({x, 0.5f});
        Frames(2);
    }
    EXPECT_EQ(beans[0]->index, 1);
    EXPECT_EQ(beans[1]->index, 2);
    EXPECT_EQ(beans[2]->index, 3);
    // Taking out the middle bean closes the gap: the third one moves from 3 to 2.
    pm->RemoveFollowingObject(beans[1]);
    EXPECT_EQ(beans[2]->index, 2);
    // Ahead of the ball on the side it faces.
    MoveBall({40, 0.5f});
    Seconds(2);
    // The first follower settles 2 ahead of the ball at 40 and half a unit above it.
    EXPECT_NEAR(beans[0]->transform().position().x, 42, 0.2f);
    EXPECT_NEAR(beans[0]->transform().position().y, 1.0f, 0.2f);
}

} // namespace
