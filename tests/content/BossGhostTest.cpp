// The ghost boss: each death of one of its children costs it a point and shrinks it (80 %, then
// 64 %), a new pair only when none is left and it is not hiding in a light, children gone without
// a death no longer counted, a light that hides it only when its body comes in, one pair however
// often the fight is called ready, the lamp never hung again where it just was, and turning at walls.
#include "bosses/ObjectBossGhost.h"
#include "engine/scene/Scene.h"
#include "objects/ObjectFollowers.h"
#include "objects/base/LampSignals.h"
#include "tests/monsters/MonsterFixture.h"

#include <algorithm>

using namespace game;

namespace {

class Ghost : public test::MonsterTest {
protected:
    ObjectBossGhost* MakeGhost(int health, int holders = 3, eng::Vec2 at = {0, 5}) {
        BallOnGround(-30);
        level = eng::GameObject::Create("level");
        for (int i = 0; i < holders; ++i) {
            auto* h = eng::GameObject::Create("holder" + std::to_string(i), &level->transform());
            h->transform().setPosition({-10.0f + 5 * i, 3, 0});
            holderList.push_back(&h->transform());
        }
        lamp = Spawn("bosses/ghost-lamp", {0, 20, 0}, &level->transform());
        eng::GameObject* go = Spawn("bosses/boss-ghost", {at.x, at.y, 0}, &level->transform());
        if (!go || !lamp) return nullptr;
        auto* g = go->GetComponent<ObjectBossGhost>();
        g->health = g->m_currentHp = health;
        g->m_lamp = lamp;
        g->m_lampHolder = holderList;
        ghost = g;
        return g;
    }

    bool Begin() {
        Frames(2);
        GameController::BossAppear();
        return StepUntil(12, [&] { return ghost.get() && ghost->started(); });
    }

    // The living monsters other than the boss.
    std::vector<ObjectBase*> Children() const {
        std::vector<ObjectBase*> out;
        for (ObjectBase* m : eng::Scene::FindObjectsOfType<ObjectBase>())
            if (m != ghost.get() && !m->isDead() && !m->gameObject().destroyMarked()) out.push_back(m);
        return out;
    }

    int HolderOfLamp() const {
        for (size_t i = 0; i < holderList.size(); ++i)
            if (lamp->transform().parent() == holderList[i].get()) return static_cast<int>(i);
        return -1;
    }

    eng::GameObject* level = nullptr;
    eng::GameObject* lamp = nullptr;
    std::vector<eng::Ref<eng::Transform>> holderList;
    eng::Ref<ObjectBossGhost> ghost;
};

TEST_F(Ghost, EachChildDeathCostsAPointAndShrinksItAndThreeKillItAtHealthThree) {
    ObjectBossGhost* g = MakeGhost(3);
    ASSERT_NE(g, nullptr);
    const float radius0 = g->m_collider->radius;
    const float scale0 = g->skeleton->transform().localScale().y;
    ASSERT_TRUE(Begin());
    EXPECT_EQ(HolderOfLamp(), 0);
    ASSERT_EQ(Children().size(), 2u);
    EXPECT_EQ(g->AliveChildren(), 2);
    const float expected[] = {0.8f, 0.64f};
    for (int death = 0; death < 2; ++death) {
        Children().front()->Hurt(10, "hit");
        Frames(1);
        EXPECT_EQ(g->currentHp(), 2 - death);
        EXPECT_NEAR(g->m_collider->radius, radius0 * expected[death], 1e-4);
        EXPECT_NEAR(g->skeleton->transform().localScale().y, scale0 * expected[death], 1e-4);
    }
    // Both gone: a new pair came.
    Frames(2);
    EXPECT_EQ(g->AliveChildren(), 2);
    eng::Ref<ObjectBossGhost> ref = g;
    Children().front()->Hurt(10, "hit");
    EXPECT_TRUE(ref->isDead());
    ASSERT_TRUE(StepUntil(4, [&] { return !ref.get(); })) << "the ghost never went";
    ASSERT_TRUE(StepUntil(2, [&] {
        return std::any_of(hub.triggers.begin(), hub.triggers.end(), [](const auto& t) { return t.key == "ghost-beaten"; });
    }));
}

TEST_F(Ghost, HidingInALightItStopsAndNoNewPairComesUntilItLeaves) {
    ObjectBossGhost* g = MakeGhost(5);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Begin());
    Seconds(0.2f);
    EXPECT_EQ(g->state(), ObjectBossGhost::BodyState::Moving);
    EXPECT_GT(std::abs(g->GetComponent<eng::Rigidbody2D>()->velocity().x), 1);
    g->gameObject().SendMessage("Cry", false);
    Frames(2);
    EXPECT_EQ(g->state(), ObjectBossGhost::BodyState::Stun);
    EXPECT_EQ(g->GetComponent<eng::Rigidbody2D>()->velocity(), (eng::Vec2{0, 0}));
    for (ObjectBase* c : Children()) c->Hurt(10, "hit");
    Frames(3);
    EXPECT_EQ(g->currentHp(), 3);
    EXPECT_EQ(g->AliveChildren(), 0) << "a pair came while it hid";
    g->gameObject().SendMessage("Resume");
    Frames(2);
    EXPECT_EQ(g->state(), ObjectBossGhost::BodyState::Moving);
    EXPECT_EQ(g->AliveChildren(), 2);
}

// Only the ghost's body shames it: a light that its wide waking sensor reaches, far from the body,
// leaves it drifting (it used to hide there for good, nothing ever taking it out of the light).
TEST_F(Ghost, ALightHidesItOnlyWhenItsBodyComesIn) {
    ObjectBossGhost* g = MakeGhost(5);
    ASSERT_NE(g, nullptr);
    g->m_child = {};
    ASSERT_TRUE(Begin());
    ASSERT_EQ(g->direction(), 1);
    const float x0 = g->transform().position().x;
    auto* light = eng::GameObject::Create("light", &level->transform());
    light->transform().setPosition({x0 + g->visibleRange - 0.5f, 5, 0});
    auto* area = light->AddComponent<eng::CircleCollider2D>();
    area->isTrigger = true;
    area->radius = 0.6f;
    light->AddComponent<ObjectEnergyBeanArea>();
    Seconds(0.5f);
    EXPECT_EQ(g->state(), ObjectBossGhost::BodyState::Moving) << "hid in a light far from its body";
    ASSERT_TRUE(StepUntil(6, [&] { return g->state() == ObjectBossGhost::BodyState::Stun; })) << "its body met the light and it drifted on";
    EXPECT_NEAR(g->transform().position().x, light->transform().position().x - area->radius - g->m_collider->radius, 0.3f);
}

// The hub's ready signal can come again mid-fight: it brings no second pair.
TEST_F(Ghost, ASecondReadyBringsNoSecondPair) {
    ObjectBossGhost* g = MakeGhost(5);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Begin());
    ASSERT_EQ(Children().size(), 2u);
    GameController::BossReady();
    Frames(2);
    EXPECT_EQ(Children().size(), 2u);
    EXPECT_EQ(g->AliveChildren(), 2);
}

// A child that goes without its death told (destroyed) stops counting: a new pair comes.
TEST_F(Ghost, CountsOnlyChildrenThatExist) {
    ObjectBossGhost* g = MakeGhost(5);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(Begin());
    std::vector<eng::Ref<ObjectBase>> first;
    for (ObjectBase* c : Children()) first.emplace_back(c);
    ASSERT_EQ(first.size(), 2u);
    for (auto& c : first) eng::Destroy(&c->gameObject());
    Frames(3);
    EXPECT_EQ(g->AliveChildren(), 2);
    EXPECT_EQ(g->currentHp(), 5) << "a child gone without dying hurt the boss";
    for (auto& c : first) EXPECT_EQ(c.get(), nullptr);
}

TEST_F(Ghost, TheLampNeverHangsAgainWhereItWasAndOneHolderStillEnds) {
    struct Case {
        int holders;
        bool warned;
    } cases[] = {{0, true}, {1, true}, {2, false}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holders << " holder(s)");
        log.Clear();
        holderList.clear();
        ObjectBossGhost* g = MakeGhost(5, c.holders);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(Begin());
        EXPECT_EQ(log.Contains("lamp holder"), c.warned);
        if (c.holders == 0) {
            EXPECT_EQ(g->NextLampHolder(), -1);
            EXPECT_EQ(HolderOfLamp(), -1);
        }
        for (int round = 0; round < (c.holders ? 6 : 1); ++round) {
            const int before = HolderOfLamp();
            lamp->SetActive(false);  // as the lamp does when its light is out
            LampSignals::spreadOutComplete.Raise();
            Seconds(g->m_activeLampDuration + 0.1f);
            if (c.holders == 0) continue;
            EXPECT_TRUE(lamp->activeSelf());
            if (c.holders == 1) EXPECT_EQ(HolderOfLamp(), 0);
            else EXPECT_NE(HolderOfLamp(), before) << "round " << round;
        }
        eng::Destroy(level);
        Frames(2);
    }
}

TEST_F(Ghost, TurnsWithinHalfAUnitOfAWall) {
    ObjectBossGhost* g = MakeGhost(5, 2, {0, 5});
    ASSERT_NE(g, nullptr);
    g->m_child = {};
    // A wall on the ground layer to its right.
    auto* wall = eng::GameObject::Create("wall", &level->transform());
    wall->setLayer(8);
    wall->transform().setPosition({6, 5, 0});
    wall->AddComponent<eng::BoxCollider2D>()->size = {1, 6};
    ASSERT_TRUE(Begin());
    const int dir0 = g->direction();
    float nearest = 100;
    ASSERT_TRUE(StepUntil(10, [&] {
        if (g->direction() == dir0) nearest = std::min(nearest, 5.5f - g->transform().position().x);
        return g->direction() != dir0;
    })) << "it never turned";
    EXPECT_EQ(dir0, 1);
    EXPECT_NEAR(nearest, g->m_collider->radius + 0.5f, 0.15f);
    EXPECT_LT(g->transform().localScale().x, 0);
}

} // namespace
