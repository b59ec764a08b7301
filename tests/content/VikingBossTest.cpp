// The shipped Viking boss and Viking mother in arenas built here: the boss's jump arcs, which
// foot and which wall send it where, the maces' blows (once per touch, the pause, the wind-up and
// mid-air cases, the last blow); the mother's walk and blows and the children her death lets
// loose; and balls that keep running into them and lose their hearts.
#include "bosses/ObjectBossViking.h"
#include "bosses/ObjectBossVikingChild.h"
#include "bosses/ObjectBossVikingMother.h"
#include "monsters/base/TriggerController.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Physics2D.h"
#include "objects/ObjectMace.h"
#include "objects/ObjectMaceChild.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

#include <algorithm>
#include <cmath>

using namespace game;
using State = ObjectBossViking::BodyState;

namespace {

class VikingBoss : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::triggerEvent.Add([this](std::string k, bool, eng::GameObject*) { keys.push_back(k); });
    }

    eng::Transform* Point(eng::Vec2 at) {
        auto* go = eng::GameObject::Create("target");
        go->transform().setPosition(at);
        return &go->transform();
    }
    // A one-way shelf, its top at `top`, from x0 to x1.
    void Shelf(float x0, float x1, float top) {
        eng::GameObject* s = Box({(x0 + x1) / 2, top - 0.2f}, {x1 - x0, 0.4f});
        s->GetComponent<eng::BoxCollider2D>()->usedByEffector = true;
        s->AddComponent<eng::PlatformEffector2D>();
    }
    // The shipped boss at `at` facing `facing`, its four targets set, the ball far away unless
    // the test placed one.
    eng::Ref<ObjectBossViking> Viking(eng::Vec2 at, int facing) {
        if (!ball) FloatingBall({-40, 5});
        eng::GameObject* go = Spawn("bosses/boss-viking", {at.x, at.y, 0});
        if (!go) return nullptr;
        go->transform().setLocalScale({static_cast<float>(facing), 1, 1});
        auto* v = go->GetComponent<ObjectBossViking>();
        v->m_bottomLeft = bottomLeft;
        v->m_bottomRight = bottomRight;
        v->m_topLeft = topLeft;
        v->m_topRight = topRight;
        return v;
    }
    // Through the intro to the fight.
    void Fight(const eng::Ref<ObjectBossViking>& v) {
        Frames(2);
        GameController::BossAppear();
        ASSERT_TRUE(StepUntil(6, [&] { return v->started(); })) << "the fight never began";
    }
    // A mace head (a kinematic trigger carrying the mace's head component) placed by hand.
    eng::GameObject* Head(eng::Vec2 at) {
        auto* go = eng::GameObject::Create("mace-head");
        go->transform().setPosition(at);
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1.6f, 1.6f};
        go->AddComponent<ObjectMaceChild>();
        return go;
    }
    // The head comes down on the enemy's middle, stays two steps and goes up again.
    void Strike(const eng::Component* v, float up = 1.2f) {
        eng::GameObject* h = Head(v->transform().position().xy() + eng::Vec2{0, up});
        Frames(2);
        h->transform().setPosition({-60, 40});
        Frames(1);
    }
    float Gravity(const eng::Ref<ObjectBossViking>& v) const { return v->Gravity(); }

    eng::Ref<eng::Transform> bottomLeft, bottomRight, topLeft, topRight;
    std::vector<std::string> keys;
};

// ---- the arcs

TEST(VikingArc, TheLaunchComesDownOnTheTargetAfterRisingToTheApex) {
    struct Case {
        eng::Vec2 from, to;
        float apex, g;
    } cases[] = {
        {{0, 0}, {-3, 3.5f}, 6, -19.62f},  // up onto a shelf
        {{0, 3.5f}, {-5, 0}, 3, -19.62f},  // down from it: the apex lies below the start
        {{0, 0}, {8, 0}, 3, -9.81f},       // level ground
        {{2, 1}, {2, 5}, 1, -30},          // straight up
    };
    for (const Case& c : cases) {
        const eng::Vec2 v = ObjectBossViking::LaunchVelocity(c.from, c.to, c.apex, c.g);
        // The time of flight from the vertical motion, then the position then.
        const float a = c.g / 2, b = v.y, k = c.from.y - c.to.y;
        const float t = (-b - std::sqrt(b * b - 4 * a * k)) / (2 * a);
        ASSERT_GT(t, 0) << "case to " << c.to.x << "," << c.to.y;
        EXPECT_NEAR(c.from.x + v.x * t, c.to.x, 1e-3f);
        const float peak = c.from.y + std::max(0.0f, v.y * v.y / (-2 * c.g));
        EXPECT_NEAR(peak, std::max(c.to.y + c.apex, c.from.y), 1e-3f) << "case to " << c.to.x << "," << c.to.y;
    }
    // No gravity to fall with: no arc rather than a launch to nowhere.
    for (float g : {0.0f, 9.81f}) EXPECT_EQ(ObjectBossViking::LaunchVelocity({0, 0}, {3, 3}, 6, g), (eng::Vec2{0, 0}));
}

TEST_F(VikingBoss, AtTheWallItJumpsUpOntoTheShelfAndWalksOnTheWayItFaces) {
    Ground();
    Box({20.5f, 5}, {1, 10});  // the right wall, its face at x = 20
    Shelf(12, 19.9f, 3.5f);
    topRight = Point({15.5f, 3.5f});
    bottomLeft = Point({8, 0});
    auto v = Viking({14, 0}, +1);
    Fight(v);
    EXPECT_EQ(v->state(), State::Moving);
    ASSERT_TRUE(StepUntil(8, [&] { return v->state() == State::Jumping; }));
    EXPECT_TRUE(v->jumpUp());
    EXPECT_EQ(v->moveDirection(), -1) << "it turns to face away from the wall";
    ASSERT_TRUE(StepUntil(4, [&] { return v->state() == State::Landing; }));
    // The arc assumes the gravity the body falls with: it lands where it aimed.
    EXPECT_NEAR(v->transform().position().x, 15.5f, 0.6f);
    EXPECT_NEAR(v->transform().position().y, 3.5f, 0.3f);
    ASSERT_TRUE(StepUntil(2, [&] { return v->state() == State::Moving; }));
    EXPECT_EQ(v->moveDirection(), -1);
    // Off the shelf's end it goes down on the side it faces, then walks back.
    ASSERT_TRUE(StepUntil(6, [&] { return v->state() == State::Jumping; }));
    EXPECT_FALSE(v->jumpUp());
    EXPECT_TRUE(v->leftLegOnTheAir());
    ASSERT_TRUE(StepUntil(4, [&] { return v->state() == State::Moving; }));
    // It slides off the shelf's end before it falls, so it comes down a little past the target.
    EXPECT_LT(v->transform().position().x, 11);
    EXPECT_NEAR(v->transform().position().x, 8, 2.5f);
    EXPECT_NEAR(v->transform().position().y, 0, 0.2f);
    EXPECT_EQ(v->moveDirection(), +1) << "after a jump down it walks back the other way";
}

TEST_F(VikingBoss, OnlyTheFootAndTheWallOnTheFacingSideCount) {
    // A block from x = 0 to 10 with a wall just left of it, the lower targets below either end.
    Ground();
    Box({5, 2.5f}, {10, 1});  // top at y = 3
    Box({-0.6f, 6}, {0.4f, 6});  // a wall standing on nothing, left of the block's end
    bottomLeft = Point({-4, 0});
    bottomRight = Point({14, 0});
    topLeft = Point({-20, 20});
    topRight = Point({30, 20});
    // Facing right at the block's left end: the trailing foot hangs in the air and the wall is
    // behind; it walks on to the right end and goes down there.
    auto v = Viking({0.6f, 3}, +1);
    Fight(v);
    Seconds(0.5f);
    EXPECT_EQ(v->state(), State::Moving);
    EXPECT_GT(v->transform().position().x, 1.0f);
    ASSERT_TRUE(StepUntil(8, [&] { return v->state() == State::Jumping; }));
    EXPECT_FALSE(v->jumpUp());
    EXPECT_EQ(v->moveDirection(), +1);
    EXPECT_GT(v->transform().position().x, 8.5f);
}

TEST_F(VikingBoss, AJumpBegunAtTheLedgeKeepsItsOwnArcWhenAWallIsAheadInTheSameStep) {
    Ground();
    Box({5, 2.5f}, {10, 1});     // block top at y = 3, right end at x = 10
    Box({10.9f, 8}, {0.6f, 4});  // a wall hanging beyond the end, within reach of the wall ray
    bottomRight = Point({14, 0});
    topRight = Point({10, 20});
    auto v = Viking({6, 3}, +1);
    Fight(v);
    // Walking right; put it where both its right foot is past the end and the wall is in reach.
    ASSERT_EQ(v->state(), State::Moving);
    v->transform().setPosition({9.3f, 3});
    Frames(1);
    ASSERT_EQ(v->state(), State::Jumping);
    EXPECT_FALSE(v->jumpUp());
    EXPECT_EQ(v->moveDirection(), +1);
    const eng::Vec2 down = ObjectBossViking::LaunchVelocity({9.3f, 3}, {14, 0}, ObjectBossViking::kJumpDownApex, Gravity(v));
    EXPECT_NEAR(v->jumpVelocity().x, down.x, 0.3f);
    EXPECT_NEAR(v->jumpVelocity().y, down.y, 0.3f) << "the wall's upward arc replaced the jump down";
}

// ---- the maces

TEST_F(VikingBoss, ABlowCostsOneHitPointOnceAndStopsItForASecond) {
    Ground();
    auto v = Viking({0, 0}, -1);
    Fight(v);
    Seconds(0.3f);
    ASSERT_EQ(v->state(), State::Moving);
    const int hp = v->currentHp();
    // The head overlaps the boss's box and its body part at once: still one blow.
    eng::GameObject* h = Head(v->transform().position().xy() + eng::Vec2{0, 1.2f});
    Frames(3);
    EXPECT_EQ(v->currentHp(), hp - 1);
    EXPECT_EQ(v->state(), State::None);
    EXPECT_EQ(v->CurrentAnim(), "hit");
    const float x = v->transform().position().x;
    Seconds(0.9f);
    EXPECT_NEAR(v->transform().position().x, x, 0.05f) << "it stands still after the blow";
    EXPECT_EQ(v->currentHp(), hp - 1) << "a head that stays on it strikes no more";
    Seconds(0.2f);
    EXPECT_EQ(v->state(), State::Moving);
    EXPECT_EQ(v->moveDirection(), -1) << "it walks on the way it went";
    // Gone and back: a second touch, a second blow.
    h->transform().setPosition({-60, 40});
    Frames(2);
    h->transform().setPosition(v->transform().position().xy() + eng::Vec2{0, 1.2f});
    Frames(2);
    EXPECT_EQ(v->currentHp(), hp - 2);
}

TEST_F(VikingBoss, ABlowDuringTheWindUpCancelsTheLaunch) {
    Ground();
    Box({-10.5f, 5}, {1, 10});  // a wall left, its face at x = -10
    topLeft = Point({-12, 9});
    auto v = Viking({-7.5f, 0}, -1);
    Fight(v);
    ASSERT_TRUE(StepUntil(4, [&] { return v->state() == State::Jumping; }));
    EXPECT_EQ(v->CurrentAnim(), "jump_1");
    Strike(v.get());
    Seconds(0.6f);  // past the wind-up's end
    EXPECT_LT(v->transform().position().y, 0.1f) << "the pending launch was applied";
    EXPECT_LT(std::fabs(v->GetComponent<eng::Rigidbody2D>()->velocity().y), 0.5f);
}

TEST_F(VikingBoss, ABlowInTheAirLetsItFallAndTheNextJumpIsARealOne) {
    Ground();
    Box({-10.5f, 5}, {1, 10});
    Shelf(-9.9f, -6.5f, 3.5f);
    topLeft = Point({-8, 3.5f});
    bottomRight = Point({-3, 0});
    auto v = Viking({-6, 0}, -1);
    Fight(v);
    ASSERT_TRUE(StepUntil(4, [&] { return v->state() == State::Jumping && v->canCheckLanding(); }));
    ASSERT_GT(v->transform().position().y, 1.0f);
    Strike(v.get());
    EXPECT_FALSE(v->canCheckLanding()) << "the landing check stays armed after a blow in the air";
    EXPECT_EQ(v->state(), State::None);
    // Hit in the air, nothing holds it up: it falls on its own.
    ASSERT_TRUE(StepUntil(3, [&] { return v->state() == State::Moving; }));
    // Wherever it came down, its next jump carries it off rather than ending where it began.
    ASSERT_TRUE(StepUntil(10, [&] { return v->state() == State::Jumping; }));
    const eng::Vec2 from = v->transform().position().xy();
    ASSERT_TRUE(StepUntil(4, [&] { return v->state() == State::Landing; }));
    EXPECT_GT(eng::Vec2::Distance(v->transform().position().xy(), from), 2.0f) << "the jump ended where it began";
}

TEST_F(VikingBoss, TheLastBlowShowsThenTheBossFallsAndOpensTheWay) {
    Ground();
    auto v = Viking({0, 0}, -1);
    Fight(v);
    while (v.get() && v->currentHp() > 1) {
        Strike(v.get());
        Seconds(0.2f);
    }
    ASSERT_TRUE(v.get());
    Strike(v.get());
    EXPECT_TRUE(v->isDead());
    EXPECT_EQ(v->CurrentAnim(), "hit") << "the last blow shows too";
    Seconds(0.4f);
    EXPECT_EQ(v->CurrentAnim(), "hit");
    Seconds(0.2f);
    EXPECT_EQ(v->CurrentAnim(), "dead");
    ASSERT_TRUE(StepUntil(3, [&] { return !v.get(); }));
    ASSERT_TRUE(StepUntil(1, [&] { return !keys.empty() && keys.back() == "viking-beaten"; }));
}

TEST_F(VikingBoss, ABallThatKeepsRunningIntoItLosesItsHearts) {
    // The right half of the shipped arena: the boss walks the floor to the wall, climbs onto the
    // shelf, walks it and comes down again. The ball keeps rolling at it.
    Ground();
    Box({20.5f, 5}, {1, 10});
    Shelf(11, 19.9f, 3.5f);
    topRight = Point({16, 3.5f});
    bottomLeft = Point({7, 0});
    ShippedBall({2, 0.6f});
    auto v = Viking({8, 0}, +1);
    Fight(v);
    const bool lost = StepUntil(60, [&] {
        if (!v.get()) return true;
        if (v->transform().position().x > ball->transform().position().x) InputController::rightAction.Raise();
        else InputController::leftAction.Raise();
        return !hub.hurts.empty() && hub.hurts.back();
    });
    EXPECT_TRUE(lost) << "hurts so far: " << hub.hurts.size();
    ASSERT_TRUE(v.get());
    EXPECT_FALSE(v->isDead()) << "the ball's touches never hurt the boss";
}

// ---- the mother and her children

class VikingMother : public VikingBoss {
protected:
    // A floor between walls whose faces stand at x = -10 and x = 10, the mother under a level
    // object, the ball far off unless the test placed one.
    eng::Ref<ObjectBossVikingMother> Mother(float x, int facing) {
        Ground();
        Box({-10.5f, 5}, {1, 10});
        Box({10.5f, 5}, {1, 10});
        if (!ball) FloatingBall({-40, 5});
        level = eng::GameObject::Create("level");
        eng::GameObject* go = Spawn("bosses/boss-viking-mother", {x, 0, 0}, &level->transform());
        if (!go) return nullptr;
        go->transform().setLocalScale({static_cast<float>(facing), 1, 1});
        return go->GetComponent<ObjectBossVikingMother>();
    }
    void Fight(const eng::Ref<ObjectBossVikingMother>& m) {
        Frames(2);
        GameController::BossAppear();
        ASSERT_TRUE(StepUntil(6, [&] { return m->started(); })) << "the fight never began";
    }
    // Beats the mother with maces and waits until her children are loose.
    std::vector<eng::Ref<ObjectBossVikingChild>> Orphans(eng::Ref<ObjectBossVikingMother> m) {
        std::vector<eng::Ref<ObjectBossVikingChild>> kids;
        for (auto& c : m->m_childs) kids.emplace_back(c->GetComponent<ObjectBossVikingChild>());
        while (m.get() && !m->isDead()) {
            Strike(m.get(), 1.5f);
            Seconds(0.3f);
        }
        StepUntil(3, [&] { return !m.get(); });
        Seconds(0.6f);  // the points, then the key
        return kids;
    }
    eng::GameObject* level = nullptr;
};

TEST_F(VikingMother, SheTurnsAtEachWallWhileWalking) {
    auto m = Mother(0, +1);
    Fight(m);
    EXPECT_EQ(m->state(), ObjectBossVikingMother::BodyState::Moving);
    EXPECT_EQ(m->moveDirection(), +1);
    ASSERT_TRUE(StepUntil(12, [&] { return m->moveDirection() == -1; }));
    // The ray reaches a box width and a little beyond from her middle.
    const float reach = m->m_collider->size->x + m->m_wallCheckDistance;
    EXPECT_NEAR(m->transform().position().x, 10 - reach, 0.15f);
    EXPECT_EQ(m->state(), ObjectBossVikingMother::BodyState::Moving);
    ASSERT_TRUE(StepUntil(20, [&] { return m->moveDirection() == +1; }));
    EXPECT_NEAR(m->transform().position().x, -10 + reach, 0.15f);
}

TEST_F(VikingMother, ABlowStopsHerASecondAndTheLastShowsNoHitBeforeHerDeath) {
    auto m = Mother(0, -1);
    Fight(m);
    Strike(m.get(), 1.5f);
    EXPECT_EQ(m->currentHp(), m->health - 1);
    EXPECT_EQ(m->state(), ObjectBossVikingMother::BodyState::None);
    EXPECT_EQ(m->CurrentAnim(), "hit");
    Seconds(1.05f);
    EXPECT_EQ(m->state(), ObjectBossVikingMother::BodyState::Moving);
    EXPECT_EQ(m->moveDirection(), -1);
    while (m->currentHp() > 1) {
        Strike(m.get(), 1.5f);
        Seconds(0.3f);
    }
    Seconds(1.1f);
    ASSERT_EQ(m->CurrentAnim(), "walk");
    Strike(m.get(), 1.5f);
    EXPECT_TRUE(m->isDead());
    EXPECT_EQ(m->CurrentAnim(), "walk") << "a fatal blow shows no hit";
    Seconds(0.4f);
    EXPECT_EQ(m->CurrentAnim(), "walk");
    Seconds(0.2f);
    EXPECT_EQ(m->CurrentAnim(), "dead");
}

TEST_F(VikingMother, HerDeathLetsTheChildrenLooseAndTheyKeepJumping) {
    auto m = Mother(0, -1);
    Fight(m);
    auto kids = Orphans(m);
    ASSERT_FALSE(m.get()) << "the mother is still there";
    ASSERT_TRUE(std::find(keys.begin(), keys.end(), "viking-mother-beaten") != keys.end());
    ASSERT_EQ(kids.size(), 3u);
    for (auto& k : kids) {
        ASSERT_TRUE(k.get()) << "a child went with its mother";
        EXPECT_TRUE(k->gameObject().activeInHierarchy());
        EXPECT_EQ(k->transform().parent(), &level->transform());
        EXPECT_TRUE(k->started());
    }
    // They go on jumping while the ball is dead and after it comes back.
    GameController::StopPlayer(false);
    Seconds(0.5f);
    GameController::loadSavePointEvent.Raise(OptVec2{});
    float top = 0;
    StepUntil(4, [&] {
        for (auto& k : kids) top = std::max(top, k->transform().position().y);
        return false;
    });
    EXPECT_GT(top, 0.4f) << "the children stopped jumping";
}

TEST_F(VikingMother, AChildCostsOneHealthPerEntryAndTheBallPassesThroughItsBox) {
    auto m = Mother(0, -1);
    Fight(m);
    auto kids = Orphans(m);
    ASSERT_TRUE(kids[1].get());
    eng::Ref<ObjectBossVikingChild> k = kids[1];
    eng::Collider2D* box = k->GetComponent<eng::BoxCollider2D>();
    eng::Collider2D* ballCollider = ball->GetComponent<eng::Collider2D>();
    EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(box, ballCollider));
    MoveBall(k->transform().position().xy() + eng::Vec2{0, 0.8f});
    Frames(3);
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    Frames(20);
    EXPECT_EQ(hub.health.size(), 1u) << "a stay in its trigger costs more";
}

TEST_F(VikingMother, AMaceKillsAChildWhichFallsPlaysItsDeathAndFiresItsKeys) {
    auto m = Mother(0, -1);
    Fight(m);
    auto kids = Orphans(m);
    eng::Ref<ObjectBossVikingChild> k = kids[0];
    ASSERT_TRUE(k.get());
    k->GetComponent<TriggerController>()->deadKeys = {"child-down"};
    // A second child, tougher, hangs a moment in the air after a blow, then jumps on.
    eng::Ref<ObjectBossVikingChild> tough = kids[2];
    tough->m_currentHp = 2;
    ASSERT_TRUE(StepUntil(3, [&] { return !tough->grounded() && tough->transform().position().y > 0.3f; }));
    Strike(tough.get(), 0.8f);
    const float y = tough->transform().position().y;
    Seconds(0.15f);
    EXPECT_NEAR(tough->transform().position().y, y, 0.02f) << "it does not hang after a blow";
    EXPECT_FALSE(tough->isDead());
    // The weak one dies at its blow, on the ground first.
    ASSERT_TRUE(StepUntil(3, [&] { return !k->grounded(); }));
    Strike(k.get(), 0.8f);
    EXPECT_TRUE(k->isDead());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "child-down") == keys.end()) << "keys before its death played";
    ASSERT_TRUE(StepUntil(3, [&] { return !k.get(); }));
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "child-down") != keys.end());
    ASSERT_TRUE(StepUntil(3, [&] { return tough->grounded(); })) << "it never came down";
    const float floor = tough->transform().position().y;
    EXPECT_TRUE(StepUntil(3, [&] { return tough->transform().position().y > floor + 0.3f; })) << "no new jump after the freeze";
}

TEST_F(VikingMother, ABallThatKeepsRunningIntoHerLosesItsHearts) {
    ShippedBall({-8, 0.6f});
    auto m = Mother(4, -1);
    Fight(m);
    const bool lost = StepUntil(60, [&] {
        if (!m.get()) return true;
        if (m->transform().position().x > ball->transform().position().x) InputController::rightAction.Raise();
        else InputController::leftAction.Raise();
        return !hub.hurts.empty() && hub.hurts.back();
    });
    EXPECT_TRUE(lost) << "hurts so far: " << hub.hurts.size();
    ASSERT_TRUE(m.get());
    EXPECT_FALSE(m->isDead());
}

} // namespace
