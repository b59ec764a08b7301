// The enemy base: the hit-point bar, the hurt reaction, the dormant state, the crush check, and
// the body part's stomp rule.
#include "engine/assets/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "monsters/base/MonsterBody.h"
#include "monsters/base/ObjectBase.h"
#include "monsters/base/TriggerController.h"
#include "core/PresentationHelpers.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

// Checks the shared behaviour of enemies piece by piece: losing points, reacting to a hurt,
// sleeping and waking, being crushed, dying, and answering a touch by the ball. Counting replaces
// the reactions with counters, so a test can tell how often the base called them, and Handless
// leaves them alone for comparison. Most tests build one monster, set its fields, call Wake, then
// Hurt it and step the clock. The stomp tests put a body part under a monster and read the
// messages that reach the monster.
class Counting : public ObjectBase {
public:
    ENGINE_COMPONENT_BASE(Counting, ObjectBase)
    int deadCalls = 0, slow = 0, resume = 0;
    std::vector<std::string> hits;
    // The base version is not called, so a killed monster stays in the scene and its points and
    // bar can still be read.
    void Dead() override { ++deadCalls; }
    void DOSlowSpeed() override { ++slow; }
    void DoResumeSpeed() override { ++resume; }
    // Null is a legal argument here and is noted as "none"; the last test sends one.
    void OnHit(eng::Collider2D* c) override { hits.push_back(c ? c->gameObject().name() : "none"); }
};

// An enemy with no contact handler of its own.
class Handless : public ObjectBase {
public:
    ENGINE_COMPONENT_BASE(Handless, ObjectBase)
};

class Base : public test::MonsterTest {
protected:
    // A monster with `hp` hit points and the red and white bar above it.
    Counting* WithBar(int hp) {
        auto* m = Monster<Counting>({0, 3});
        m->health = hp;
        auto* bar = eng::GameObject::Create("bar", &m->transform());
        auto* red = eng::GameObject::Create("hp-progress", &bar->transform())->AddComponent<eng::SpriteRenderer>();
        red->setSize({ObjectBase::MAX_WIDTH_PROGRESS, 0.1f});
        white = eng::GameObject::Create("hp-progress-white", &bar->transform())->AddComponent<eng::SpriteRenderer>();
        white->setSize({ObjectBase::MAX_WIDTH_PROGRESS, 0.1f});
        // Only the red bar is handed to the monster. The test keeps its own pointers to the white
        // bar and to their parent.
        m->healthProgress = red;
        Wake(m);
        barObject = bar;
        return m;
    }
    eng::SpriteRenderer* white = nullptr;
    eng::GameObject* barObject = nullptr;
};

TEST_F(Base, BarDropsAtOnceWhiteFollowsAndHidesAfterTheLastHurt) {
    Counting* m = WithBar(3);
    Frames(1);
    m->Hurt(1, "hit");
    // Two of three points are left, so the width is 0.78125 * 2 / 3 = 0.5208333.
    EXPECT_NEAR(m->healthProgress->size().x, 0.5208333f, 1e-5f);
    EXPECT_TRUE(barObject->activeSelf());
    Seconds(0.29f);
    EXPECT_NEAR(white->size().x, 0.78125f, 1e-5f);  // still waiting
    // 0.39 seconds after the hurt the white bar is on its way; at 0.52 it has arrived. So it waits
    // about 0.3 seconds and then slides for about 0.2.
    Seconds(0.1f);
    EXPECT_LT(white->size().x, 0.78125f);
    EXPECT_GT(white->size().x, 0.5208333f);
    Seconds(0.13f);
    EXPECT_NEAR(white->size().x, 0.5208333f, 1e-4f);
    Seconds(0.9f);  // 1.42 s after the hurt
    EXPECT_TRUE(barObject->activeSelf());
    // 1.52 seconds after the hurt. With the check at 1.42 this puts the hiding of the bar at about
    // a second and a half.
    Seconds(0.1f);
    EXPECT_FALSE(barObject->activeSelf());
    EXPECT_EQ(m->deadCalls, 0);
    EXPECT_TRUE(dead.empty());
}

TEST_F(Base, KillingHurtRaisesDeadOnceCallsDeadAndLaterHurtsAreIgnored) {
    Counting* m = WithBar(2);
    m->Hurt(5, "hit");
    // Points are not held at zero: 2 - 5 gives -3. The later hurt must leave that number alone, or
    // it would read -4.
    EXPECT_EQ(m->currentHp(), -3);
    EXPECT_TRUE(m->isDead());
    EXPECT_EQ(m->deadCalls, 1);
    ASSERT_EQ(dead.size(), 1u);
    m->Hurt(1, "hit");
    EXPECT_EQ(m->currentHp(), -3);
    EXPECT_EQ(dead.size(), 1u);
    // A living monster's bar would still be up at 0.6 seconds; a dead one's goes as soon as the
    // white bar has caught up.
    Seconds(0.6f);
    EXPECT_FALSE(barObject->activeSelf());  // hidden when the white bar arrives
}

TEST_F(Base, QuickHurtsSlowOnceResumeOnceAndGoBackToTheAnimationBeforeThem) {
    auto* m = Monster<Counting>({0, 3}, 0.5f);
    m->health = 10;
    Wake(m);
    m->PlayLoop("walk");
    // Hurts at 0, 0.2 and 0.4 seconds form one reaction. The second and third arrive while "hit"
    // is playing, so if each saved the current animation the monster would go back to "hit" and
    // not to "walk".
    m->Hurt(1, "hit");
    Seconds(0.2f);
    m->Hurt(1, "hit");
    Seconds(0.2f);
    m->Hurt(1, "hit");
    EXPECT_EQ(m->slow, 1);
    EXPECT_EQ(m->CurrentAnim(), "hit");
    // Counted from the third hurt. One resume in all shows that the earlier hurts did not each end
    // the slow-down on their own.
    Seconds(0.55f);
    EXPECT_EQ(m->resume, 1);
    EXPECT_EQ(m->CurrentAnim(), "walk");
    // A later hurt, long after, returns to what plays then, not to the first hurt's animation.
    m->PlayLoop("run");
    m->Hurt(1, "hit");
    Seconds(0.6f);
    EXPECT_EQ(m->CurrentAnim(), "run");
    EXPECT_EQ(m->slow, 2);
}

TEST_F(Base, IgnoreHitChangesPointsButNoAnimationOrSlowDown) {
    auto* m = Monster<Counting>({0, 3});
    m->health = 3;
    m->ignoreHit = true;
    Wake(m);
    m->PlayLoop("idle");
    m->Hurt(1, "hit");
    EXPECT_EQ(m->currentHp(), 2);
    EXPECT_EQ(m->CurrentAnim(), "idle");
    EXPECT_EQ(m->slow, 0);
}

// Waking gives the body the gravity its last pause saved: none for an enemy never paused.
TEST_F(Base, StartWithoutPauseLeavesNoGravityAndPauseRestoresIt) {
    auto* m = Monster<Counting>({0, 3});
    // Set before the monster wakes, yet not kept: only PauseBehaviour saves the gravity, so the
    // first StartBehaviour puts in the unset value, 0.
    m->gameObject().GetComponent<eng::Rigidbody2D>()->setGravityScale(2.5f);
    Wake(m);
    auto* rb = m->gameObject().GetComponent<eng::Rigidbody2D>();
    m->StartBehaviour();
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    rb->setGravityScale(2.5f);
    // The pause saves 2.5, sets the gravity to 0 and turns the collider off; the start after it
    // undoes all three.
    m->PauseBehaviour();
    EXPECT_FALSE(m->startBehaviour());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    EXPECT_FALSE(m->gameObject().GetComponent<eng::Collider2D>()->enabled());
    m->StartBehaviour();
    EXPECT_FLOAT_EQ(rb->gravityScale(), 2.5f);
    EXPECT_TRUE(m->gameObject().GetComponent<eng::Collider2D>()->enabled());
}

TEST_F(Base, CrushCheckHitsOnlyBetweenTwoWalls) {
    struct Case {
        bool left, right;
        bool hit;
    };
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.left << c.right);
        auto* m = Monster<Counting>({0, 0.5f}, 0.5f, false);
        // A bit mask, not a layer number: only the bit for the ground layer is set.
        m->m_wallLayer = 1u << kGround;
        // A wall 1 wide centred at x -1.05 has its inner face at -0.55, and the right one mirrors
        // it at 0.55, so the monster at x 0 has a wall close on each side.
        eng::GameObject* l = c.left ? Box({-1.05f, 0.5f}, {1, 1}, "wall", "left-wall") : nullptr;
        eng::GameObject* r = c.right ? Box({1.05f, 0.5f}, {1, 1}, "wall", "right-wall") : nullptr;
        Wake(m);
        Frames(3);
        if (c.hit) {
            ASSERT_FALSE(m->hits.empty());
            // With both walls there, the left one is reported first.
            EXPECT_EQ(m->hits[0], "left-wall");
        } else {
            EXPECT_TRUE(m->hits.empty());
        }
        // Removed at once and not at the end of the frame, because the next case builds its
        // monster and walls on the same spot.
        eng::DestroyImmediate(&m->gameObject());
        if (l) eng::DestroyImmediate(l);
        if (r) eng::DestroyImmediate(r);
    }
}

TEST_F(Base, DestroyIsDeferredAndASecondCallChangesNothing) {
    auto* m = Monster<Counting>({0, 3});
    Wake(m);
    eng::Ref<eng::GameObject> ref = &m->gameObject();
    m->DestroySelf();
    // The delay of 5 must not replace the first request: the object is gone one frame later, not
    // after five seconds.
    m->DestroySelf(5);
    EXPECT_TRUE(ref.get());
    Frames(1);
    EXPECT_FALSE(ref.get());
}

TEST_F(Base, HandedDeathKeysAreACopy) {
    auto* a = eng::GameObject::Create("a")->AddComponent<TriggerController>();
    auto* b = eng::GameObject::Create("b")->AddComponent<TriggerController>();
    a->deadKeys = {"door-1", "", "door-2"};
    b->deadKeys = {"own"};
    // The handed list replaces "own" and does not add to it. The source then gains a key and is
    // destroyed, and neither may change what b raises, so exactly three triggers arrive.
    b->SetTriggerDead(a->deadKeys);
    a->deadKeys.push_back("late");
    eng::DestroyImmediate(&a->gameObject());
    b->TriggerDead();
    ASSERT_EQ(hub.triggers.size(), 3u);
    EXPECT_EQ(hub.triggers[0].key, "door-1");
    EXPECT_EQ(hub.triggers[1].key, "");
    EXPECT_EQ(hub.triggers[2].key, "door-2");
    EXPECT_TRUE(hub.triggers[0].state);
}

TEST_F(Base, LevelRoutineStopsWhenItsLevelContentGoes) {
    auto* level = eng::GameObject::Create("level");
    int ticks = 0;
    // Tick takes its counter as a parameter because a coroutine keeps copies of its parameters.
    // The captures of a lambda would stay in the lambda object, which can be gone before the
    // routine resumes.
    struct R {
        static eng::Routine Tick(int* n) {
            for (;;) {
                ++*n;
                co_await eng::Wait::Seconds(0.1f);
            }
        }
    };
    eng::RoutineHandle h = ObjectBase::NewLevelRoutine(R::Tick(&ticks), level);
    Seconds(0.35f);
    EXPECT_TRUE(h.Running());
    const int before = ticks;
    eng::Destroy(level);
    Frames(2);
    EXPECT_FALSE(h.Running());
    Seconds(0.5f);
    // One more tick is allowed, since the routine may resume once before the loss of the level is
    // noticed.
    EXPECT_LE(ticks, before + 1);
    // One runner holds every routine.
    ObjectBase::NewLevelRoutine(R::Tick(&ticks), eng::GameObject::Create("level2"));
    ASSERT_TRUE(RoutineHelper::runner());
    EXPECT_EQ(RoutineHelper::runner()->GetComponents<RoutineHelper>().size(), 1u);
}

// The body part: a stomp, a touch and the giant ball.
class Stomp : public test::MonsterTest {
protected:
    test::MessageLog* log_ = nullptr;
    eng::GameObject* part = nullptr;
    // Wakes a monster and then gives it a trigger part with its own kinematic body. MonsterBody
    // sits on the part while the log sits on the monster, so the log shows what the part passes up
    // to its owner.
    void Target(eng::Vec2 at) {
        auto* m = Monster<Counting>(at, 0.5f, false);
        Wake(m);
        log_ = m->gameObject().AddComponent<test::MessageLog>();
        part = eng::GameObject::Create("body", &m->transform());
        part->transform().setPosition(at);
        auto* c = part->AddComponent<eng::BoxCollider2D>();
        c->size = {1, 1};
        c->isTrigger = true;
        part->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        // Added last, when the collider and the rigid body it works with are already there.
        part->AddComponent<MonsterBody>();
    }
    int health() const { return MainModel::gameInfo->health; }
};

TEST_F(Stomp, FallingBallHitsAndIsPushedOff) {
    Ground();
    Target({5, 0.5f});
    Ball({5, 4}, true);
    int before = health();
    float vy = 0;
    for (int i = 0; i < 120 && log_->seen.empty(); ++i) {
        Frames(1);
        // Keeps the speed of the last frame before the message, so the push can be measured
        // against the fall that led to it.
        if (log_->seen.empty()) vy = body->velocity().y;
    }
    ASSERT_EQ(log_->seen.size(), 1u);
    EXPECT_EQ(log_->seen[0], "OnHit");
    EXPECT_EQ(log_->colliders[0], ball->gameObject().GetComponent<eng::CircleCollider2D>());
    EXPECT_EQ(health(), before);
    // The push may show up a frame or more after the message, so the highest speed of the next
    // four frames is taken.
    float top = vy;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        top = std::max(top, body->velocity().y);
    }
    // 3000 away from the part for one step: far more than gravity takes back.
    EXPECT_GT(top, vy + 3000 / body->mass() * eng::Time::fixedDeltaTime() * 0.5f);
}

TEST_F(Stomp, GroundedBallAttacksLosesOneHealthAndIsPushedBack) {
    Ground();
    Ball({2, 0.5f}, true);
    Seconds(1);  // past the ball's opening immortal window
    // Placed only now, so that the first contact falls after the wait. The part reaches from x 2.3
    // to 3.3, up against the ball at x 2.
    Target({2.8f, 0.5f});
    int before = health();
    Frames(4);
    ASSERT_FALSE(log_->seen.empty());
    EXPECT_EQ(log_->seen[0], "OnAttack");
    EXPECT_EQ(health(), before - 1);
    // The target is on the right, so being pushed back means a negative x speed.
    EXPECT_LT(body->velocity().x, 0);
}

TEST_F(Stomp, GiantBallHitsWithoutPushOrHealth) {
    Ground();
    Ball({2, 0.5f}, true);
    GameController::EatDezEzurObject(30, "", "", false);
    // A precondition: without this state the ball would be an ordinary one, and the contact would
    // cost health as in the test above.
    ASSERT_TRUE(view->DezEzur());
    Frames(10);
    Target({2.8f, 0.5f});
    int before = health();
    Frames(4);
    ASSERT_FALSE(log_->seen.empty());
    EXPECT_EQ(log_->seen[0], "OnHit");
    EXPECT_EQ(health(), before);
    EXPECT_NEAR(body->velocity().x, 0, 0.5f);
}

} // namespace

namespace {
TEST_F(Base, AMessageThatNeedsAReceiverIsLoggedOnAnEnemyWithoutItsHandler) {
#if !defined(__GNUC__) || defined(__clang__)
    // Clang defines __GNUC__ too, so the condition names it separately. GTEST_SKIP returns from
    // the test: the rest still has to compile there, but does not run.
    GTEST_SKIP() << "telling an enemy's own handler from the base's needs gcc's bound member addresses";
#endif
    auto* quiet = Monster<Handless>({0, 3});
    quiet->gameObject().setName("quiet");
    auto* counting = Monster<Counting>({4, 3});
    counting->gameObject().setName("counting");
    Wake(quiet);
    Wake(counting);
    test::LogCapture log;
    struct Case {
        eng::GameObject* to;
        const char* message;
        eng::SendMessageOptions opt;
        bool answered;
    };
    // The log has to depend on both the handler and the option. OnAttack without a required
    // receiver goes unanswered in silence, and the last two rows show that an enemy answering
    // OnHit can still lack OnAttack.
    const Case cases[] = {
        {&quiet->gameObject(), "OnHit", eng::SendMessageOptions::RequireReceiver, false},
        {&quiet->gameObject(), "OnKilled", eng::SendMessageOptions::RequireReceiver, false},
        {&quiet->gameObject(), "OnAttack", eng::SendMessageOptions::DontRequireReceiver, false},
        {&counting->gameObject(), "OnHit", eng::SendMessageOptions::RequireReceiver, true},
        {&counting->gameObject(), "OnAttack", eng::SendMessageOptions::RequireReceiver, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a line logged by an earlier one cannot pass for this one's.
        log.Clear();
        const bool found = c.to->SendMessage(c.message, eng::MessageArg(static_cast<eng::Collider2D*>(nullptr)), c.opt);
        SCOPED_TRACE(std::string(c.to->name()) + " " + c.message);
        EXPECT_EQ(found, c.answered);
        const bool logged = log.Contains(std::string("'") + c.message + "' has no receiver on '" + c.to->name() + "'");
        EXPECT_EQ(logged, !c.answered && c.opt == eng::SendMessageOptions::RequireReceiver);
    }
    // One entry, because a single row of the table is answered, and "none" because every message
    // carries a null collider.
    EXPECT_EQ(counting->hits, std::vector<std::string>{"none"});
}
} // namespace
