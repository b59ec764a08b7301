/*
 * Checks how a camera maps points between world, viewport and screen, how CameraBrain picks and
 * blends virtual cameras, and how follow, confiner, zoom and impulses change the outcome. A test
 * sets up virtual cameras and targets, runs frames through the fixture and reads the position and
 * size that end up on the main camera. Many expected numbers rest on the 800 by 400 screen from
 * SetUp (aspect 2) and an orthographic size of 5, which give a view of 20 by 10 units.
 */
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/Impulse.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <vector>

using namespace eng;

namespace {

class CameraTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Screen size and impulses are static state that outlasts a test, so both are put back
        // here and again in TearDown.
        ScreenMetrics::Reset();
        ScreenMetrics::SetSize(800, 400);
        ImpulseManager::Clear();
        camGo = GameObject::Create("Main Camera");
        camGo->setTag("MainCamera");
        cam = camGo->AddComponent<Camera>();
        brain = camGo->AddComponent<CameraBrain>();
    }
    void TearDown() override {
        ImpulseManager::Clear();
        ScreenMetrics::Reset();
        EngineTest::TearDown();
    }
    // Without a follow target the virtual camera's own transform gives the view, which the blend
    // tests use to place it by hand.
    VirtualCamera* MakeVcam(const char* n, int priority, Transform* follow = nullptr) {
        auto* go = GameObject::Create(n);
        auto* v = go->AddComponent<VirtualCamera>();
        v->m_Priority = priority;
        v->m_Follow = follow;
        return v;
    }
    GameObject* camGo = nullptr;
    Camera* cam = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraTest, ConversionsRoundTripAndMatchTheView) {
    camGo->transform().setPosition({10, 5, -10});
    cam->m_OrthographicSize = 4;  // view 16 x 8 at aspect 2
    EXPECT_EQ(Camera::main(), cam);
    // The orthographic size is half the height, so a view 16 wide and 8 high around (10, 5) has
    // its lower left corner at (10 - 8, 5 - 4) = (2, 1).
    Rect v = cam->ViewRect();
    EXPECT_FLOAT_EQ(v.x, 2);
    EXPECT_FLOAT_EQ(v.y, 1);
    EXPECT_FLOAT_EQ(v.width, 16);

    // (18, 9) is the upper right corner of the view, hence viewport (1, 1). The z is the distance
    // from the camera: 0 - (-10) = 10.
    Vec3 vp = cam->WorldToViewportPoint({18, 9, 0});
    EXPECT_NEAR(vp.x, 1, 1e-5);
    EXPECT_NEAR(vp.y, 1, 1e-5);
    EXPECT_NEAR(vp.z, 10, 1e-5);  // in front of the camera
    Vec3 sp = cam->WorldToScreenPoint({10, 5, 0});
    EXPECT_NEAR(sp.x, 400, 1e-3);
    EXPECT_NEAR(sp.y, 200, 1e-3);

    // A turned camera mixes x and y, and the screen point's z carries the depth, so a point at z =
    // 1 must come back as well.
    camGo->transform().setRotation(30);
    for (Vec3 p : {Vec3{3, 4, 0}, Vec3{-7, 2.5f, 1}, Vec3{10, 5, 0}}) {
        Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
        EXPECT_NEAR(back.z, p.z, 1e-4);
    }
}

TEST_F(CameraTest, MainCameraNeedsTheTagAndAnEnabledCamera) {
    camGo->setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    camGo->setTag("MainCamera");
    cam->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->setEnabled(true);
    EXPECT_EQ(Camera::main(), cam);
}

TEST_F(CameraTest, DampedFollowSettlesOnTargetWithOffset) {
    auto* target = GameObject::Create("ball");
    auto* v = MakeVcam("player cam", 10, &target->transform());
    v->m_Body.m_FollowOffset = {1, 2, -10};
    v->m_Body.m_XDamping = v->m_Body.m_YDamping = 0.5f;
    Frames(1);
    EXPECT_NEAR(camGo->transform().position().x, 1, 1e-4);  // first frame snaps

    // The goal is target plus offset, (20 + 1, -6 + 2) = (21, -4). After three frames x must lie
    // strictly between the old 1 and the new 21.
    target->transform().setPosition({20, -6, 0});
    Frames(3);
    float midX = camGo->transform().position().x;
    EXPECT_GT(midX, 1);
    EXPECT_LT(midX, 21);  // damping lags behind
    Seconds(1.5f);
    Vec3 p = camGo->transform().position();
    EXPECT_NEAR(p.x, 21, 1e-3);
    EXPECT_NEAR(p.y, -4, 1e-3);
    EXPECT_NEAR(p.z, -10, 1e-3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), v->m_Lens.OrthographicSize);
}

TEST_F(CameraTest, PausedTimeHoldsADampedCameraStill) {
    auto* target = GameObject::Create("ball");
    auto* v = MakeVcam("player cam", 10, &target->transform());
    v->m_Body.m_XDamping = 1;
    Frames(1);
    Time::setTimeScale(0);
    // Moved while paused: the goal jumps to 10, but a damped step over zero elapsed time covers no
    // distance.
    target->transform().setPosition({10, 0, 0});
    Frames(30);
    EXPECT_NEAR(camGo->transform().position().x, 0, 1e-5);
    Time::setTimeScale(1);
    Frames(1);
    EXPECT_GT(camGo->transform().position().x, 0.1f);
    brain->m_IgnoreTimeScale = true;  // a director on real time keeps following through a pause
    Time::setTimeScale(0);
    float before = camGo->transform().position().x;
    Frames(5);
    EXPECT_GT(camGo->transform().position().x, before);
    Time::setTimeScale(1);
}

TEST_F(CameraTest, DeadZoneLetsTheTargetMoveWithoutTheCamera) {
    auto* target = GameObject::Create("ball");
    auto* v = MakeVcam("player cam", 10, &target->transform());
    // With no damping a single frame shows the full answer.
    v->m_Body.m_XDamping = v->m_Body.m_YDamping = 0;
    v->m_Body.m_DeadZoneWidth = 0.5f;  // half a view half-width: 5 units at size 5, aspect 2
    Frames(1);
    target->transform().setPosition({4, 0, 0});
    Frames(1);
    EXPECT_NEAR(camGo->transform().position().x, 0, 1e-4);
    // The camera makes up just the part beyond the zone: 8 - 5 = 3.
    target->transform().setPosition({8, 0, 0});
    Frames(1);
    EXPECT_NEAR(camGo->transform().position().x, 3, 1e-4);  // target held on the zone's edge
}

TEST_F(CameraTest, ConfinerClampsTheViewInsideTheShape) {
    auto* target = GameObject::Create("ball");
    auto* v = MakeVcam("player cam", 10, &target->transform());
    v->m_Body.m_XDamping = v->m_Body.m_YDamping = 0;
    auto* border = GameObject::Create("border");
    auto* shape = border->AddComponent<ConfinerShape2D>();
    shape->m_Size = {40, 20};  // x -20..20, y -10..10
    auto* conf = v->gameObject().AddComponent<CameraConfiner2D>();
    conf->m_BoundingShape2D = border;

    // The cases cover no clamp, one side, a corner, and a clamp on y alone. The limits come from
    // half the shape minus half the view: 20 - 10 = 10 and 10 - 5 = 5.
    struct Case { Vec2 target; Vec2 expected; };
    // View is 20 x 10 (size 5, aspect 2), so the centre stays within x -10..10 and y -5..5.
    for (Case c : std::vector<Case>{{{0, 0}, {0, 0}}, {{100, 0}, {10, 0}}, {{-30, -30}, {-10, -5}}, {{3, 8}, {3, 5}}}) {
        target->transform().setPosition(c.target);
        Frames(1);
        Vec3 p = camGo->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.target.x;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.target.y;
    }

    // Zoomed out wider than the shape: centred on it.
    v->m_Lens.OrthographicSize = 15;
    // The view is now 60 by 30 against a shape of 40 by 20, so no position keeps it inside, and
    // the target at (3, 8) has no say.
    Frames(1);
    EXPECT_NEAR(camGo->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(camGo->transform().position().y, 0, 1e-4);

    // A shape object without any shape is reported and leaves the view free.
    test::LogCapture logs;
    // The target still stands at (3, 8) from the last case, so y = 8 instead of the clamped 5
    // shows that nothing confines the view.
    conf->m_BoundingShape2D = GameObject::Create("empty");
    v->m_Lens.OrthographicSize = 5;
    Frames(1);
    EXPECT_TRUE(logs.Contains("has no shape"));
    EXPECT_NEAR(camGo->transform().position().y, 8, 1e-4);
}

TEST_F(CameraTest, PriorityBlendReportsDurationAndLiveChange) {
    auto* a = MakeVcam("A", 10);
    a->transform().setPosition({0, 0, -10});
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> changes;
    // The event passes the new camera first and then the one it replaces, which is null for the
    // first activation.
    brain->m_CameraActivatedEvent.Add([&](VirtualCamera* to, VirtualCamera* from) { changes.push_back({to, from}); });
    brain->m_DefaultBlend = {BlendStyle::Linear, 1.0f};
    Frames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, a);
    EXPECT_EQ(changes[0].second, nullptr);
    EXPECT_FALSE(brain->IsBlending());  // nothing to blend from

    auto* b = MakeVcam("B", 20);
    b->transform().setPosition({10, 0, -10});
    b->m_Lens.OrthographicSize = 8;
    Frames(1);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].first, b);
    EXPECT_EQ(changes[1].second, a);
    ASSERT_NE(brain->ActiveBlend(), nullptr);
    EXPECT_FLOAT_EQ(brain->ActiveBlend()->Duration, 1.0f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);

    // The Frames(1) above already used one frame of the blend, so taking off 1/60 s lands on 0.5
    // s: x is 5 and the size (5 + 8) / 2 = 6.5.
    Seconds(0.5f - 1.0f / 60.0f);
    EXPECT_NEAR(camGo->transform().position().x, 5, 0.05);  // halfway on a linear blend
    EXPECT_NEAR(cam->orthographicSize(), 6.5f, 0.05);
    Seconds(0.6f);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(camGo->transform().position().x, 10, 1e-4);

    // Switching the high-priority camera off hands back to A; a cut has no blend.
    brain->m_DefaultBlend.m_Style = BlendStyle::Cut;
    // The blend's duration is still 1 s here; the Cut style alone must suppress it.
    b->gameObject().SetActive(false);
    Frames(1);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].first, a);
    EXPECT_EQ(brain->ActiveBlend(), nullptr);
    EXPECT_NEAR(camGo->transform().position().x, 0, 1e-4);
}

TEST_F(CameraTest, EqualPrioritiesPreferTheLastActivated) {
    auto* a = MakeVcam("A", 10);
    auto* b = MakeVcam("B", 10);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Switching A off and on makes it the latest activation, which settles the tie between two
    // cameras of priority 10.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
}

TEST_F(CameraTest, BlendOutOfABlendStartsFromTheShownView) {
    brain->m_DefaultBlend = {BlendStyle::Linear, 1.0f};
    auto* a = MakeVcam("A", 10);
    Frames(1);
    auto* b = MakeVcam("B", 20);
    b->transform().setPosition({10, 0, -10});
    Seconds(0.5f);
    float shown = camGo->transform().position().x;
    auto* c = MakeVcam("C", 30);
    // C sits at the x now shown, so a blend from the shown view leaves x unchanged. Starting from
    // A would pull it toward 0, starting from B toward 10.
    c->transform().setPosition({shown, 20, -10});
    Frames(1);
    EXPECT_NEAR(camGo->transform().position().x, shown, 0.01);  // no jump back to A
    (void)a;
}

TEST_F(CameraTest, ZoomChangesTheLensOverTime) {
    auto* v = MakeVcam("A", 10);
    // From size 5 to 10 in one second, so about 7.5 at half time. The later call with duration 0
    // takes full effect by the next frame.
    v->ZoomTo(10, 1);
    Seconds(0.5f);
    EXPECT_NEAR(cam->orthographicSize(), 7.5f, 0.1f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 10);
    v->ZoomTo(3, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 3);
}

// The name labels failures and also becomes the suffix of the generated test, so it must be unique
// and made of letters, digits or underscores.
struct ShapeCase {
    ImpulseShape shape;
    const char* name;
};

class ImpulseShapeTest : public CameraTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ImpulseShapeTest, ImpulseShakesThenDecaysToZeroWithinItsDuration) {
    auto* v = MakeVcam("A", 10);
    v->gameObject().AddComponent<ImpulseListener>();
    auto* src = GameObject::Create("shaker")->AddComponent<ImpulseSource>();
    src->m_ImpulseDefinition.m_ImpulseShape = GetParam().shape;
    src->m_ImpulseDefinition.m_ImpulseDuration = 0.5f;
    src->m_ImpulseDefinition.m_CustomImpulseShape.m_Keys = {{0, 0}, {0.1f, 1}, {0.2f, -1}, {0.3f, 0}};
    src->m_DefaultVelocity = {0, -1, 0};
    Frames(1);
    src->GenerateImpulseWithForce(2);
    // The camera rests at y = 0, so its y is the shake itself; the absolute value covers swings to
    // both sides.
    float maxDev = 0;
    double start = Time::time();
    // Ends at about 0.45 s, short of the 0.5 s duration, so the samples are taken while the shake
    // lasts. The 0.1 s after the loop then carries time past its end.
    while (Time::time() - start < 0.45) {
        Frames(1);
        maxDev = std::max(maxDev, std::fabs(camGo->transform().position().y));
        EXPECT_NEAR(camGo->transform().position().x, 0, 1e-5);  // along the velocity only
    }
    EXPECT_GT(maxDev, 0.05f) << GetParam().name;
    // A unit velocity with force 2 bounds the swing at 2; the small extra allows for rounding.
    EXPECT_LE(maxDev, 2.0f + 1e-3f);
    Seconds(0.1f);
    EXPECT_EQ(ImpulseManager::ActiveEventCount(), 0);
    EXPECT_NEAR(camGo->transform().position().y, 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ImpulseShapeTest,
                         ::testing::Values(ShapeCase{ImpulseShape::Custom, "custom"}, ShapeCase{ImpulseShape::Recoil, "recoil"},
                                           ShapeCase{ImpulseShape::Bump, "bump"}, ShapeCase{ImpulseShape::Explosion, "explosion"},
                                           ShapeCase{ImpulseShape::Rumble, "rumble"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, LoopedCustomCurveRepeatsAndClearEndsEveryShake) {
    ImpulseDefinition d;
    d.m_ImpulseShape = ImpulseShape::Custom;
    d.m_RepeatMode = ImpulseRepeatMode::Loop;
    d.m_ImpulseDuration = 10;
    d.m_CustomImpulseShape.m_Keys = {{0, 0}, {0.25f, 1}, {0.5f, 0}};
    ImpulseEvent e;
    e.definition = d;
    e.velocity = {1, 0, 0};
    e.duration = 10;
    // One loop lasts 0.5 s: the peak comes back at 0.25, 0.75, 1.25 ...
    for (double t : {0.25, 0.75, 1.25}) EXPECT_NEAR(e.Displacement(t, {}, true).x, 1, 1e-4) << t;
    // 1.0 s is a whole number of 0.5 s loops, where the curve is back at its first key with value
    // 0.
    EXPECT_NEAR(e.Displacement(1.0, {}, true).x, 0, 1e-4);
    d.m_RepeatMode = ImpulseRepeatMode::Stretch;
    // The event holds its own definition, so a change made to d has to be assigned again.
    e.definition = d;
    // Curve time is 0.25 * 0.5 / 10 = 0.0125, and on the straight way to the key at 0.25 that
    // gives 0.0125 / 0.25 = 0.05.
    EXPECT_NEAR(e.Displacement(0.25, {}, true).x, 0.05, 1e-3);  // one pass stretched over 10 s

    auto* src = GameObject::Create("shaker")->AddComponent<ImpulseSource>();
    src->m_ImpulseDefinition = d;
    // Two calls give two separate events, counted before a frame has run.
    src->GenerateImpulse();
    src->GenerateImpulse();
    EXPECT_EQ(ImpulseManager::ActiveEventCount(), 2);
    ImpulseManager::Clear();
    EXPECT_EQ(ImpulseManager::ActiveEventCount(), 0);
}

TEST_F(CameraTest, DissipatingImpulseFadesWithDistanceAndChannelsFilter) {
    ImpulseDefinition d;
    d.m_ImpulseType = ImpulseType::Dissipating;
    d.m_ImpulseShape = ImpulseShape::Bump;
    d.m_ImpulseDuration = 1;
    d.m_ImpactRadius = 1;
    d.m_DissipationDistance = 10;
    d.m_ImpulseChannel = 2;
    d.CreateEvent({0, 0, 0}, {0, 1, 0});
    // Moves time into the bump, since at a moment of zero displacement the distances could not be
    // told apart.
    Seconds(0.25f);
    Vec3 near, far, mid;
    // 0.5 lies inside the impact radius of 1 and gets full strength. At 6 the point is (6 - 1) /
    // 10 = 0.5 of the way through the fade, hence half; 20 is beyond 1 + 10 and gets nothing.
    ASSERT_TRUE(ImpulseManager::GetImpulseAt({0.5f, 0, 0}, true, -1, near));
    ImpulseManager::GetImpulseAt({6, 0, 0}, true, -1, mid);
    ImpulseManager::GetImpulseAt({20, 0, 0}, true, -1, far);
    EXPECT_GT(near.y, 0);
    EXPECT_NEAR(mid.y, near.y * 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(far.y, 0);
    Vec3 other;
    // The event was heard with -1 above; asking for 1 does not match its channel 2, so the call
    // returns false even right at the source.
    EXPECT_FALSE(ImpulseManager::GetImpulseAt({0, 0, 0}, true, 1, other));  // channel 1 hears nothing
}

TEST_F(CameraTest, LegacyEnvelopeSetsTheEventLength) {
    ImpulseDefinition d;
    d.m_ImpulseType = ImpulseType::Legacy;
    d.m_ImpulseDuration = 3;  // ignored: the envelope decides
    d.m_TimeEnvelope = {0.1f, 0.2f, 0.2f};
    // 0.1 + 0.2 + 0.2 = 0.5, so the event is alive at 0.45 s and gone at 0.55 s.
    EXPECT_FLOAT_EQ(d.EventDuration(), 0.5f);
    d.CreateEvent({}, {1, 0, 0});
    Seconds(0.45f);
    EXPECT_EQ(ImpulseManager::ActiveEventCount(), 1);
    Seconds(0.1f);
    EXPECT_EQ(ImpulseManager::ActiveEventCount(), 0);
}

} // namespace
