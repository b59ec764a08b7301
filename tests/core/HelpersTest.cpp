/*
 * Exercises the small scene helpers one at a time by building game objects by hand, stepping the
 * engine with Frames or Seconds, and reading back what the components did. Helpers that forward
 * contacts are pointed at a target carrying a Receiver, which turns each message it gets into a
 * line of text, so order and payload can be compared in one go. Moving bodies come from the
 * fixture's Body, and the tests that need no physics call the helper directly. Device settings and
 * the service call record are shared between tests, so the tests that touch them reset or clear
 * them.
 */
#include "core/AnimationHandler.h"
#include "core/ParticleTrigger2DHelper.h"
#include "core/PlatformOneWayCollider.h"
#include "core/PresentationHelpers.h"
#include "core/Trigger2DHelper.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "services/standin/Script.h"
#include "tests/support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace game;

namespace {

// Writes what it was told, and with what.
class Receiver : public eng::Behaviour {
public:
    std::vector<std::string> got;
    void OnHit(eng::Collider2D* c) { got.push_back("raw:" + c->gameObject().name()); }
    // The payload is a variant, and get_if gives null when it holds another type, so a wrong
    // payload shows up as "?" in the comparison. The sender is read without a check, so an entry
    // naming this method must have one set.
    void OnWrapped(CollisionData d) {
        auto** c = std::get_if<eng::Collider2D*>(&d.data);
        got.push_back("wrapped:" + d.sender->name() + ":" + (c ? (*c)->gameObject().name() : "?"));
    }
    void OnBump(eng::Collision2D* c) { got.push_back("collision:" + c->gameObject()->name()); }
    void OnParticle(eng::GameObject* g) { got.push_back("particle:" + g->name()); }
    // Maps the method names that the helpers hold as text to the member functions above. The table
    // is a function static: it is built once, and the returned pointer stays valid for every later
    // call.
    const eng::MessageTable* Messages() const override {
        static const eng::MessageTable t = eng::MessageTable::Of<Receiver>(
            {{"OnHit", &Receiver::OnHit}, {"OnWrapped", &Receiver::OnWrapped}, {"OnBump", &Receiver::OnBump},
             {"OnParticle", &Receiver::OnParticle}});
        return &t;
    }
};

class HelpersTest : public test::EngineTest {
protected:
    // Makes a body that drifts left at 5 units a second with gravity off, so its height stays as
    // given. Started at x = 2 it reaches x = 0 after 0.4 s, well inside the one second the tests
    // run.
    eng::GameObject* Body(const std::string& name, eng::Vec2 at, int layer) {
        auto* go = eng::GameObject::Create(name);
        go->setLayer(layer);
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({-5, 0});
        go->AddComponent<eng::CircleCollider2D>()->radius = 0.3f;
        return go;
    }
};

} // namespace

TEST_F(HelpersTest, TriggerHelperForwardsContactsByLayerRawOrWrapped) {
    auto* target = eng::GameObject::Create("target");
    auto* rec = target->AddComponent<Receiver>();
    auto* zone = eng::GameObject::Create("zone");
    zone->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
    auto* helper = zone->AddComponent<Trigger2DHelper>();
    // The mask has one bit per layer: bit 9 lets the ball on layer 9 through and keeps out the
    // rock on layer 0.
    helper->m_layerMask = 1u << 9;
    // The first field picks the form of the message: left empty, the target gets the bare
    // collider; with an object in it, as in the next entry, the collider arrives inside a
    // CollisionData with that object as sender.
    helper->m_onTriggerEnter2D.push_back({{}, target, "OnHit"});
    helper->m_onTriggerEnter2D.push_back({zone, target, "OnWrapped"});
    helper->m_onTriggerEnter2D.push_back({{}, target, "NoSuchMethod"});

    Body("ball", {2, 0}, 9);
    Body("rock", {2, 3}, 0)->transform().setPosition({2, 0.2f});  // another layer, same path
    Seconds(1);
    // One contact gives one line per entry that finds its method, in the order the entries were
    // added.
    EXPECT_EQ(rec->got, (std::vector<std::string>{"raw:ball", "wrapped:zone:ball"}));
    EXPECT_TRUE(log.Contains("NoSuchMethod")) << "a missing receiver is reported";

    // An empty mask forwards every layer.
    rec->got.clear();
    helper->m_layerMask = 0;
    Body("rock2", {2, -0.2f}, 0);
    Seconds(1);
    // The raw and the wrapped entry each add one line for rock2; the entry with the unknown method
    // adds none, so the count is 2 and not 3.
    EXPECT_EQ(rec->got.size(), 2u);
}

// Neither collider is a trigger here, so the contact comes through the collision list and carries
// a Collision2D. Seen from the wall, the object in that record is the other party, the ball.
TEST_F(HelpersTest, TriggerHelperForwardsCollisionRecords) {
    auto* target = eng::GameObject::Create("target");
    auto* rec = target->AddComponent<Receiver>();
    auto* wall = eng::GameObject::Create("wall");
    wall->AddComponent<eng::BoxCollider2D>();
    wall->AddComponent<Trigger2DHelper>()->m_onCollisionEnter2D.push_back({{}, target, "OnBump"});
    Body("ball", {2, 0}, 0);
    Seconds(1);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"collision:ball"}));
}

TEST_F(HelpersTest, PlatformEdgeRunsAlongTheTopOfTheSprite) {
    auto* bare = eng::GameObject::Create("bare");
    // This object has no ShapeRenderer to take a size from, so it must end up without an edge
    // collider.
    bare->AddComponent<PlatformOneWayCollider>();
    auto* go = eng::GameObject::Create("platform");
    go->transform().setPosition({3, 1});
    auto* shape = go->AddComponent<eng::ShapeRenderer>();
    shape->m_size = {4, 1};
    // The 4 by 1 shape puts the edge from x = -2 to x = 2 at y = 0.5, and the offset lifts it to
    // 0.6. The points are local: the object's position (3, 1) does not enter into them.
    go->AddComponent<PlatformOneWayCollider>()->m_offset = {0, 0.1f};
    Frames(1);
    EXPECT_EQ(bare->GetComponent<eng::EdgeCollider2D>(), nullptr);
    auto* edge = go->GetComponent<eng::EdgeCollider2D>();
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->usedByEffector);
    ASSERT_EQ(edge->points.size(), 2u);
    EXPECT_NEAR(edge->points[0].x, -2, 1e-4f);
    EXPECT_NEAR(edge->points[0].y, 0.6f, 1e-4f);
    EXPECT_NEAR(edge->points[1].x, 2, 1e-4f);
}

TEST_F(HelpersTest, ShapePathsKeepTheFlatUpwardRuns) {
    // Points go in one after another at the next free index, so the spline keeps the winding of
    // the list. The winding matters, since it decides which side of a segment counts as up.
    auto spline = [](std::vector<eng::Vec2> pts) {
        eng::Spline s;
        for (std::size_t i = 0; i < pts.size(); ++i) s.InsertPointAt(static_cast<int>(i), {pts[i].x, pts[i].y, 0});
        return s;
    };
    // A box wound clockwise: only its top faces up.
    auto box = ShapeOneWayCollider::GetPaths(spline({{0, 0}, {0, 1}, {4, 1}, {4, 0}}));
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0], (std::vector<int>{1, 2}));

    // Two flat tops split by a steep rise give two runs.
    auto steps = ShapeOneWayCollider::GetPaths(spline({{0, 0}, {0, 1}, {2, 1}, {2, 3}, {4, 3}, {4, 0}}));
    // The runs hold point indices, not positions. Segment 1-2 is flat at y = 1, segment 2-3 climbs
    // straight up at x = 2 and ends the first run, and segment 3-4 is flat at y = 3.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0], (std::vector<int>{1, 2}));
    EXPECT_EQ(steps[1], (std::vector<int>{3, 4}));

    EXPECT_TRUE(ShapeOneWayCollider::GetPaths(eng::Spline{}).empty());
    // The angle is signed: turning from right to up is counterclockwise and gives +90, the same
    // turn backwards gives -90.
    EXPECT_NEAR(ShapeOneWayCollider::MirrorAngle({1, 0}, {0, 1}), 90, 1e-4f);
    EXPECT_NEAR(ShapeOneWayCollider::MirrorAngle({0, 1}, {1, 0}), -90, 1e-4f);
}

TEST_F(HelpersTest, ShapeCircleMakesFifteenPointsClockwiseFromTheRight) {
    auto* go = eng::GameObject::Create("circle");
    auto* shape = go->AddComponent<eng::SpriteShapeController>();
    auto* c = go->AddComponent<ShapeCircle>();
    c->UpdateCirCle();
    const eng::Spline& s = shape->spline();
    ASSERT_EQ(s.GetPointCount(), 15);
    EXPECT_NEAR(s.GetPosition(0).x, 5, 1e-4f);
    EXPECT_NEAR(s.GetPosition(0).y, 0, 1e-4f);
    EXPECT_LT(s.GetPosition(1).y, 0) << "clockwise";
    // Clockwise points have a negative y, so y is negated before atan2; the factor turns radians
    // into degrees. Fifteen points round a full circle lie 360 / 15 = 24 degrees apart.
    EXPECT_NEAR(std::atan2(-s.GetPosition(1).y, s.GetPosition(1).x) * 57.2957795f, 24, 1e-3f);
    EXPECT_EQ(s.GetTangentMode(3), eng::ShapeTangentMode::Continuous);

    shape->spline().setOpenEnded(true);
    c->m_piceCut = 3;
    // Running it again on the same spline leaves 13 points and not 28, so the old points are
    // replaced rather than added to.
    c->UpdateCirCle();
    EXPECT_EQ(shape->spline().GetPointCount(), 13);
}

TEST_F(HelpersTest, HurtFlashFlashesThreeTimesAndFadeRestarts) {
    auto* go = eng::GameObject::Create("monster");
    auto* r = go->AddComponent<eng::ShapeRenderer>();
    auto* fx = go->AddComponent<HurtFlashEffect>();
    // Flash must put its own count in place of the -1 left here.
    fx->flashCount = -1;
    fx->Flash();
    EXPECT_EQ(fx->flashCount, 3);
    std::vector<float> phases;
    for (int i = 0; i < 8; ++i) {
        // The phase is read before the frame runs, so the first 1 is what Flash sets at once. Each
        // later value lasts one frame: three pairs of 1 and 0, then it stays at 0.
        phases.push_back(r->PropertyFloat("_FillPhase"));
        Frames(1);
    }
    EXPECT_EQ(phases, (std::vector<float>{1, 0, 1, 0, 1, 0, 0, 0}));

    // Half the white is left after one second and almost none after 2.1, which fits an even fade
    // over two seconds.
    fx->Fade(123);
    Seconds(1);
    EXPECT_NEAR(r->PropertyFloat("_FillPhase"), 0.5f, 0.02f);
    // Called while the first fade has come halfway. No frame runs before the next check, so the
    // phase must jump back to 1 inside the call itself.
    fx->Fade(0);
    EXPECT_NEAR(r->PropertyFloat("_FillPhase"), 1, 1e-4f) << "a new fade starts white";
    Seconds(2.1f);
    EXPECT_LT(r->PropertyFloat("_FillPhase"), 0.02f);
}

TEST_F(HelpersTest, RoutinesOfTheHelperOutliveTheirStarters) {
    int done = 0;
    // The coroutine reads its capture through the lambda object, so that object must live until
    // both routines have ended. Keeping it in a local does that; a temporary lambda would be gone
    // at the first resume.
    auto wait = [&done]() -> eng::Routine {
        co_await eng::Wait::Seconds{1};
        ++done;
    };
    auto* a = eng::GameObject::Create("boss");
    auto* b = eng::GameObject::Create("lever");
    RoutineHelper::NewRoutine(wait());
    RoutineHelper::NewRoutine(wait());
    // The routines belong to the helper's own runner object and not to these two, so destroying
    // them before the one-second wait is over must not stop either count.
    eng::Destroy(a);
    eng::Destroy(b);
    Seconds(1.2f);
    EXPECT_EQ(done, 2);
    ASSERT_NE(RoutineHelper::runner(), nullptr);
    EXPECT_EQ(RoutineHelper::runner()->name(), "corountine");
}

TEST_F(HelpersTest, SafeAreaInsetsTheLeftEdge) {
    eng::Device::SetSafeArea({88, 0, 1000, 1920});
    auto* go = eng::GameObject::Create("panel");
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchoredPosition({5, 7});
    rt->setSizeDelta({0, 30});
    go->AddComponent<SafeAreaHelper>();
    Frames(1);
    // The area starts 88 from the left: the panel moves right by half of that, 44, and gets 88
    // narrower, which leaves its right edge in place when it is pivoted at the middle. The 44
    // replaces the earlier x of 5, while both y values are kept.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 44);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 7);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, -88);
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 30);
    // The safe area is static state and would otherwise carry over into later tests.
    eng::Device::Reset();
}

TEST_F(HelpersTest, StateEntryPlaysTheStatesAnimationThroughItsTransition) {
    auto data = std::make_shared<eng::SkeletonData>();
    data->AddAnimation("idle", 1);
    data->AddAnimation("run", 1);
    data->AddAnimation("idle-to-run", 0.2f);
    auto* go = eng::GameObject::Create("fighter");
    auto* sk = go->AddComponent<eng::SkeletonAnimation>();
    sk->Initialize(true, data);
    auto* h = go->AddComponent<AnimationHandler>();
    h->m_skeleton = sk;
    h->m_statesAndAnimations = {{"Idle", {"idle"}, true}, {"Run", {"run"}, true}, {"Gone", {}, false}};
    // Read as from, to, and the animation to play between them.
    h->m_stateTransitions = {{"idle", "run", "idle-to-run"}};

    h->OnStateEnter(eng::Animator::StringToHash("Idle"), 0);
    EXPECT_EQ(h->GetCurrentAnimation(0), "idle");
    h->OnStateEnter(eng::Animator::StringToHash("Run"), 0);
    EXPECT_EQ(h->GetCurrentAnimation(0), "idle-to-run") << "the transition plays first";
    // A hash that matches no listed state leaves the track as it was instead of stopping it.
    h->OnStateEnter(eng::Animator::StringToHash("Nope"), 0);
    EXPECT_EQ(h->GetCurrentAnimation(0), "idle-to-run");
    EXPECT_EQ(h->GetAnimationForState(eng::Animator::StringToHash("Nope")), nullptr);

    // Only the sign counts: -2 gives a scale of -1, and 0 has no sign, so the facing stays as it
    // was.
    h->SetFlip(-2);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, -1);
    h->SetFlip(0);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, -1);
}

TEST_F(HelpersTest, VibrationGoesThroughTheVibrationService) {
    // The call record is shared, so it is emptied first; otherwise calls from elsewhere would add
    // to the count of 1.
    svc::Calls::Clear();
    VibrationExtension::Vibrate(50);
    EXPECT_EQ(svc::Calls::Count("vibration", "Vibrate"), 1u);
    EXPECT_TRUE(VibrationExtension::HasVibrator());
}

TEST_F(HelpersTest, ParticleHelperRegistersTaggedCollidersAndForwardsCollisionsByLayer) {
    auto* coin = eng::GameObject::Create("coin");
    coin->setTag("coin");
    coin->AddComponent<eng::CircleCollider2D>();
    auto* target = eng::GameObject::Create("target");
    auto* rec = target->AddComponent<Receiver>();
    auto* fx = eng::GameObject::Create("sparks");
    // The object stays inactive until the tag list and the mask are filled in. The count right
    // after activation shows that the tagged coin is registered at that point, without a frame in
    // between.
    fx->SetActive(false);
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    auto* helper = fx->AddComponent<ParticleTrigger2DHelper>();
    helper->m_tagParticleTrigger = {"coin"};
    helper->m_layerMask = 1u << 9;
    helper->m_onParticleCollision.push_back({{}, target, "OnParticle"});
    fx->SetActive(true);
    EXPECT_EQ(ps->triggerColliderCount(), 1);

    auto* wall = eng::GameObject::Create("wall");
    // The message is sent by hand, so no particle has to fly. The wall is still on layer 0 and the
    // mask holds only bit 9; once it moves to layer 9 the same message gets through.
    fx->SendMessage("OnParticleCollision", wall);
    EXPECT_TRUE(rec->got.empty()) << "layer 0 is outside the mask";
    wall->setLayer(9);
    fx->SendMessage("OnParticleCollision", wall);
    EXPECT_EQ(rec->got, (std::vector<std::string>{"particle:wall"}));
}
