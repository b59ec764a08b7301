// The carriers of the ball (launch bubble, pipe, cannon) and the portals: what they do to the ball
// they take in, and that a ball dying in their care is always let go.
#include "core/MainModel.h"
#include "engine/time/Time.h"
#include "level/ObjectBubbleCeleste.h"
#include "level/ObjectCanonBall.h"
#include "level/ObjectTeleport.h"
#include "level/ObjectTeleportPipe.h"
#include "play/ball/InputController.h"
#include "play/hub/GameController.h"
#include "engine/render/SkeletonRenderer.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

class Carriers : public test::ContentTest {
protected:
    eng::Collider2D& BallCollider() { return *ball->GetComponent<eng::CircleCollider2D>(); }
    eng::Transform* Point(eng::Vec2 at, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create("point");
        if (parent) go->transform().SetParent(parent, false);
        go->transform().setPosition(at);
        return &go->transform();
    }
    // A portal over `zone` that sends what enters it under `pub` and lets out, at `show`, what is
    // sent under `priv`.
    ObjectTeleport* Portal(eng::Vec2 zone, eng::Vec2 show, eng::Vec2 from, const std::string& priv, const std::string& pub) {
        auto* go = Zone(zone, {1, 2});
        go->SetActive(false);
        auto* p = go->AddComponent<ObjectTeleport>();
        p->m_privateKey = priv;
        p->m_publicKey = pub;
        p->m_showPoint = Point(show);
        p->m_startShowPoint = Point(from);
        go->SetActive(true);
        return p;
    }
    // A straight pipe from (0, 0) to (9, 0) with its exits just past each end.
    ObjectTeleportPipe* Pipe() {
        auto* go = eng::GameObject::Create("pipe");
        go->SetActive(false);
        auto* edge = go->AddComponent<eng::EdgeCollider2D>();
        edge->points = {{0, 0}, {9, 0}};
        auto* marker = eng::GameObject::Create("marker");
        marker->transform().SetParent(&go->transform(), false);
        auto* pipe = go->AddComponent<ObjectTeleportPipe>();
        pipe->m_pipeCollider = edge;
        pipe->m_charEffect = marker;
        pipe->m_firstGate = Point({0, 0});
        pipe->m_secondGate = Point({9, 0});
        pipe->m_destinations = {Point({-1, 1}), Point({10, 1})};
        go->SetActive(true);
        return pipe;
    }
    void Kill() { GameController::UpdateHealth(-MainModel::gameInfo->health); }
    bool Free(PlayerMovement* pm) {
        return !pm->IsInLuma() && pm->transform().parent() == pm->firstParent() &&
               body->bodyType() == eng::RigidbodyType2D::Dynamic && !BallCollider().isTrigger && pm->activeMove();
    }
};

TEST_F(Carriers, PipeOfNineUnitsAtSpeedThreeWaitsOneSecondThenTravelsThreeUnharmed) {
    auto* pm = FloatingBall({0, 0});
    auto* pipe = Pipe();
    Frames(1);
    EXPECT_NEAR(pipe->m_moveTime, 3, 1e-4f);
    const double t0 = eng::Time::time();
    pipe->PlayerInFirstGate(&BallCollider());
    ASSERT_TRUE(pm->IsInLuma());
    EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Kinematic);
    StepUntilTime(t0 + 0.95);
    EXPECT_NEAR(ball->transform().position().x, 0, 0.01f) << "the travel waits its delay";
    StepUntilTime(t0 + 2.5);
    const int health = MainModel::gameInfo->health;
    GameController::UpdateHealth(-1);
    EXPECT_EQ(MainModel::gameInfo->health, health) << "hurt while travelling";
    EXPECT_NEAR(ball->transform().position().x, 4.5f, 0.2f);
    StepUntilTime(t0 + 3.9);
    EXPECT_TRUE(pm->IsInLuma()) << "out before the 1 s delay and the 3 s of travel";
    StepUntilTime(t0 + 4.1);
    EXPECT_FALSE(pm->IsInLuma());
    EXPECT_NEAR(ball->transform().position().x, 10, 0.01f);
    EXPECT_TRUE(pipe->busy()) << "busy until the ball leaves the exit gate";
    pipe->PlayerInSecondGate(&BallCollider());
    EXPECT_FALSE(pm->IsInLuma()) << "swallowed again by the exit gate";
    pipe->PlayerOutSecondGate();
    EXPECT_FALSE(pipe->busy());
    EXPECT_TRUE(Free(pm));
}

TEST_F(Carriers, PortalEnteredAtSixAlongXLetsTheBallOutUpwardsKeepingItsSpeed) {
    FloatingBall({3, 0});
    Portal({6, 0}, {6, -3}, {6, -2}, "a", "b");
    // Two portals answer "b": the first one wins, the other leaves the ball alone.
    Portal({-20, 20}, {0, 6}, {0, 5}, "b", "a");
    Portal({-30, 20}, {-30, 6}, {-30, 5}, "b", "a");
    Frames(1);
    body->setLinearDrag(0);  // the speed the portal keeps, not the ball's drag
    body->setVelocity({6, 0});
    ASSERT_TRUE(StepUntil(2, [&] { return ball->transform().position().y > 5; })) << "never sent";
    EXPECT_NEAR(ball->transform().position().x, 0, 0.6f);
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);
    EXPECT_NEAR(body->velocity().y, 6, 0.3f) << "the ball's own drag takes a little each step";
    StepUntil(0.2f, [] { return false; });
    EXPECT_NEAR(ball->transform().localScale().x, 1, 1e-3f) << "left shrunk";
}

// A portal sends a pushed monster (tagged "monster-move-ground" and carrying the rolling monster)
// as it sends the ball; a body with that tag but no rolling monster stays where it went in.
TEST_F(Carriers, PortalSendsAPushedMonsterButNoOtherBodyOfItsTag) {
    FloatingBall({-40, 0});
    Portal({6, 0}, {6, -3}, {6, -2}, "a", "b");
    Portal({-20, 20}, {0, 6}, {0, 5}, "b", "a");
    for (const bool rolling : {true, false}) {
        SCOPED_TRACE(rolling ? "rolling monster" : "plain body");
        eng::GameObject* m = rolling ? Spawn("monsters/follow", {3, 0, 0}) : PlayerShape({3, 0}, "monster-move-ground");
        ASSERT_NE(m, nullptr);
        m->setTag("monster-move-ground");
        auto* rb = m->GetComponent<eng::Rigidbody2D>();
        ASSERT_NE(rb, nullptr);
        rb->setGravityScale(0);
        Frames(1);
        m->transform().setPosition({6, 0, 0});  // into the portal: the monster steers its own speed
        const bool sent = StepUntil(2, [&] { return m->transform().position().y > 5; });
        EXPECT_EQ(sent, rolling);
        eng::Destroy(m);
        Frames(1);
    }
}

TEST_F(Carriers, LaunchBubbleSwallowsCentresFliesBurstsAndComesBackAfterThreeSeconds) {
    auto* pm = FloatingBall({-0.5f, 0.3f});
    Box({12, 0}, {1, 6});  // the wall the bubble bursts on
    auto* spawnerGo = eng::GameObject::Create("spawner");
    spawnerGo->SetActive(false);
    auto* spawner = spawnerGo->AddComponent<ObjectBubbleCelesteSpawner>();
    spawner->m_bubbleTemplate.key = "level/bubble-celeste";
    spawner->m_target = Point({10, 0});
    spawnerGo->SetActive(true);
    auto bubble = [] { return eng::Scene::FindObjectOfType<ObjectBubbleCeleste>(); };
    ASSERT_TRUE(StepUntil(0.1f, [&] { return bubble() && pm->IsInLuma(); })) << "never swallowed";
    ObjectBubbleCeleste* b = bubble();
    EXPECT_EQ(b->player(), ball->GetComponent<PlayerView>());
    EXPECT_TRUE(BallCollider().isTrigger);
    Seconds(0.5f);
    EXPECT_NEAR(ball->transform().localPosition().x, 0, 0.02f) << "centred in 0.5 s";
    EXPECT_NEAR(b->transform().position().x, 0, 0.01f) << "flies only after its delay";
    ASSERT_TRUE(StepUntil(2, [&] { return !pm->IsInLuma(); })) << "never burst";
    EXPECT_GT(ball->transform().position().x, 9);
    EXPECT_TRUE(Free(pm));
    const double burst = eng::Time::time();
    StepUntil(1.2f, [] { return false; });
    EXPECT_EQ(bubble(), nullptr);
    ASSERT_TRUE(StepUntil(2.5f, [&] { return bubble() != nullptr; }));
    EXPECT_NEAR(eng::Time::time() - burst, 3, 0.05);
}

// Every carrier lets a ball that dies in its care go: revived, it is no hidden child of the
// carrier and not marked as carried.
TEST_F(Carriers, BallThatDiesWhileCarriedIsReleased) {
    auto* pm = FloatingBall({0, 0});
    {
        auto* pipe = Pipe();
        Frames(1);
        pipe->PlayerInFirstGate(&BallCollider());
        ASSERT_TRUE(pm->IsInLuma());
        Seconds(0.6f);  // in the start delay the ball can be hurt
        Kill();
        EXPECT_TRUE(Free(pm)) << "pipe";
        EXPECT_FALSE(pipe->busy());
        Frames(1);
        EXPECT_TRUE(ball->GetComponent<PlayerView>() != nullptr);
    }
    MainModel::gameInfo->health = 3;
    pm->Resume();  // what the revival does
    Seconds(1);
    {
        MoveBall({30, 0});
        auto* go = Zone({30, 0}, {2, 2});
        go->SetActive(false);
        auto* b = go->AddComponent<ObjectBubbleCeleste>();
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        go->SetActive(true);
        b->Init(5, {1, 0}, 1, nullptr);
        Frames(1);
        b->OnTriggerEnter2D(BallCollider());
        ASSERT_TRUE(pm->IsInLuma());
        Kill();
        EXPECT_TRUE(Free(pm)) << "launch bubble";
    }
}

// A launch cannon with a firing animation shoots at that animation's "attack" event (here 0.6 s
// into it); one whose animation has no such event fires a quarter of a second after the jump.
class CannonShot : public Carriers, public ::testing::WithParamInterface<bool> {};

TEST_P(CannonShot, FiresAtTheAttackEventOrAfterAQuarterSecond) {
    const bool withEvent = GetParam();
    FloatingBall({0, 0});
    auto* go = Zone({0, 0}, {1.5f, 1.5f});
    go->SetActive(false);
    auto* look = eng::GameObject::Create("look", &go->transform());
    auto* skel = look->AddComponent<eng::SkeletonAnimation>();
    const std::string attack = withEvent ? R"("attack":{"duration":1,"events":[{"name":"attack","time":0.6}]})" : R"("attack":{"duration":1})";
    skel->Initialize(true, eng::SkeletonData::ParseText(R"({"bones":[{"name":"root"}],"events":{"attack":{}},"animations":{"idle":{"duration":1},)" +
                                                            attack + "}}",
                                                        "cannon-test"));
    auto* cannon = go->AddComponent<ObjectCanonBall>();
    cannon->m_skeleton = skel;
    cannon->m_target = Point({10, 0});
    cannon->m_speed = 10;
    go->SetActive(true);
    Frames(3);
    MoveBall({0, 0.1f});
    ASSERT_TRUE(StepUntil(1.5f, [&] { return cannon->m_ready; })) << "never presented";
    InputController::jumpAction.Raise();
    const double jumped = eng::Time::time();
    ASSERT_TRUE(StepUntil(1.5f, [&] { return cannon->m_flying || !cannon->player(); })) << "never fired";
    EXPECT_NEAR(eng::Time::time() - jumped, withEvent ? 0.6 : 0.25, 0.04);
}

INSTANTIATE_TEST_SUITE_P(Animation, CannonShot, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "WithAttackEvent" : "WithoutIt"; });

TEST_F(Carriers, CannonWhoseBallWasHurtInsideOpensAgain) {
    auto* pm = FloatingBall({0, 0});
    auto* go = Zone({0, 0}, {1.5f, 1.5f});
    go->SetActive(false);
    auto* cannon = go->AddComponent<ObjectCanonBall>();
    cannon->m_target = Point({0, 10});
    go->SetActive(true);
    Frames(3);
    MoveBall({0, 0.1f});
    ASSERT_TRUE(StepUntil(0.2f, [&] { return cannon->m_active; })) << "never swallowed";
    Seconds(0.6f);  // past the level's first immortal window
    GameController::UpdateHealth(-1);
    EXPECT_EQ(cannon->player(), nullptr);
    EXPECT_FALSE(cannon->m_active);
    EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(BallCollider().isTrigger);
    MoveBall({5, 0});
    Seconds(0.6f);
    MoveBall({0, 0});
    ASSERT_TRUE(StepUntil(0.5f, [&] { return cannon->m_active; })) << "takes no ball again";
    ASSERT_TRUE(StepUntil(1, [&] { return cannon->m_ready; })) << "the new ball is never presented";
    EXPECT_EQ(cannon->player(), ball->GetComponent<PlayerView>());
    (void)pm;
}

} // namespace

namespace {

// A screen that stays after it fires is armed again only 2 s after a mask teleport has closed;
// one that does not stay is gone once it has fired.
TEST_F(Carriers, TeleportMaskFiresOnceAndRearmsTwoSecondsAfterATeleportClosed) {
    FloatingBall({-5, 0});
    std::vector<eng::Vec3> sent;
    eng::EventToken t = GameController::teleportEvent.Add([&](eng::Vec3 to) { sent.push_back(to); });
    auto* stays = Zone({0, 0}, {1, 2});
    stays->SetActive(false);
    auto* mask = stays->AddComponent<ObjectTeleportMask>();
    mask->m_destination = {20, 1, 0};
    mask->m_hasDestroy = false;
    stays->SetActive(true);
    auto* goes = Zone({10, 0}, {1, 2});
    goes->SetActive(false);
    goes->AddComponent<ObjectTeleportMask>()->m_destination = {30, 1, 0};
    goes->SetActive(true);
    eng::Ref<eng::GameObject> gone = goes;
    Frames(2);
    auto passThrough = [&](float x) {
        MoveBall({x, 0});
        Frames(2);
        MoveBall({-5, 0});
        Frames(2);
    };
    passThrough(0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].x, 20);
    passThrough(0);
    EXPECT_EQ(sent.size(), 1u) << "off until a teleport has closed";
    GameController::MaskTeleClosed({20, 1, 0});
    Seconds(1.8f);
    passThrough(0);
    EXPECT_EQ(sent.size(), 1u) << "re-armed too soon";
    Seconds(0.4f);
    passThrough(0);
    EXPECT_EQ(sent.size(), 2u) << "re-armed 2 s after the close";
    passThrough(10);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].x, 30);
    Frames(1);
    EXPECT_EQ(gone.get(), nullptr) << "a mask that does not stay is destroyed";
    GameController::teleportEvent.Remove(t);
}

} // namespace
