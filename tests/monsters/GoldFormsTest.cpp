// The shipped gold forms: each walking monster turns into its gold template (placed above it,
// frozen, keeping its death keys), and a gold form bursts into coins when the ball stomps it.
#include "engine/scene/Scene.h"
#include "monsters/base/ObjectMonsterGroundBoom.h"
#include "monsters/base/ObjectMonsterGroundJump.h"
#include "monsters/ObjectMonsterMushroom.h"
#include "monsters/base/ObjectMonsterSquare.h"
#include "monsters/base/StackMember.h"
#include "monsters/base/TriggerController.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Checks the gold templates against the monsters that turn into them. The first test transforms
// each walker, catches the new object through the transform event and compares its place, keys and
// pay with the walker's, then lets it fall. The second kills a gold jumper to see its coin burst
// come and go, and reads the burst and friction settings from the stack members.
class GoldForms : public test::ContentTest {};

// Accepts a null object or one without the component and answers false. Being a plain function for
// each monster type, it can be stored as a pointer in the table of cases.
template <typename T> bool IsGold(eng::GameObject* go) {
    T* m = go ? go->GetComponent<T>() : nullptr;
    return m && m->m_isGold;
}

TEST_F(GoldForms, EveryWalkerTurnsIntoItsFrozenGoldFormAboveItWithItsKeys) {
    struct Case {
        const char* key;
        const char* gold;
        float up;
        bool (*isGold)(eng::GameObject*);
    };
    const Case cases[] = {
        {"monsters/ground-jump", "MonsterGroundJumpGold", 2, &IsGold<ObjectMonsterGroundJump>},
        {"monsters/square", "MonsterSquareGold", 1, &IsGold<ObjectMonsterSquare>},
        {"monsters/mushroom", "MonsterMushroomGold", 1, &IsGold<ObjectMonsterMushroom>},
        {"monsters/ground-boom", "MonsterGroundBoomGold", 2, &IsGold<ObjectMonsterGroundBoom>},
    };
    Ground();
    FloatingBall({-40, 6});
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The gold forms of earlier passes stay in the scene, so the monsters stand 8 apart, at 8,
        // 16, 24 and 32, and do not meet.
        x += 8;
        eng::GameObject* go = Spawn(c.key, {x, 0, 0});
        ASSERT_TRUE(go);
        go->GetComponent<TriggerController>()->deadKeys = {"door"};
        Frames(2);
        eng::GameObject* gold = nullptr;
        // The event is the test's way to get hold of the new object. The handler refers to a
        // variable of this pass, so it is removed as soon as the transformation is done.
        eng::EventToken t = GameController::monsterTransformEvent.Add([&](eng::GameObject*, eng::GameObject* g) { gold = g; });
        // Read before the transformation, as the gold form's height is measured from where the
        // walker stood: 2 above it for the jumper, 1 for the square.
        const float y = go->transform().position().y;
        EXPECT_TRUE(go->GetComponent<ObjectBase>()->Transform());
        GameController::monsterTransformEvent.Remove(t);
        ASSERT_TRUE(gold);
        EXPECT_EQ(gold->name(), c.gold);
        EXPECT_TRUE(c.isGold(gold));
        EXPECT_NEAR(gold->transform().position().y, y + c.up, 1e-3f);
        EXPECT_EQ(gold->GetComponent<TriggerController>()->deadKeys, std::vector<std::string>{"door"});
        const float gx = gold->transform().position().x;
        EXPECT_NEAR(gx, go->transform().position().x, 1e-3f);
        auto* m = gold->GetComponent<ObjectBase>();
        EXPECT_GT(m->coin, go->GetComponent<ObjectBase>()->coin) << "gold pays more";
        // The gold form starts above the walker and would come down on it, so the walker is taken
        // away before the fall is checked.
        eng::Destroy(go);
        Seconds(1.5f);
        // An unchanged x after 1.5 s shows that it does not walk, while the height near 0 shows
        // that it still falls to the ground.
        EXPECT_NEAR(gold->transform().position().x, gx, 0.02f) << "a gold form stays where it lands";
        EXPECT_NEAR(gold->transform().position().y, 0, 0.1f);
    }
}

TEST_F(GoldForms, AStompedGoldJumperBurstsIntoCoinsAndTheStacksBurstToo) {
    Ground();
    FloatingBall({-40, 6});
    eng::GameObject* gold = Spawn("monsters/ground-jump-gold", {5, 0, 0});
    Frames(2);
    auto* m = gold->GetComponent<ObjectMonsterGroundJump>();
    ASSERT_TRUE(m && m->m_isGold);
    EXPECT_EQ(m->m_coinExplode.key, "monsters/coin-explode");
    // Killed directly, with the ball far away, so the burst depends on the death alone.
    m->OnKilled();
    ASSERT_TRUE(StepUntil(2, [] { return eng::Scene::Find("CoinExplode") != nullptr; })) << "no coin burst";
    // The wait for the burst to appear must come first, or this one would pass at once with no
    // burst at all.
    ASSERT_TRUE(StepUntil(2, [] { return eng::Scene::Find("CoinExplode") == nullptr; })) << "the burst stays";
    // The stacks turn gold in place: their members carry the same burst and the gold material.
    for (const char* key : {"monsters/stack-jump-member", "monsters/stack-square-member"}) {
        eng::GameObject* member = Spawn(key, {20, 3, 0});
        // No frame runs after the spawn, so these values are the ones the template itself carries.
        auto* s = member->GetComponent<StackMember>();
        ASSERT_TRUE(s) << key;
        EXPECT_EQ(s->m_coinExplode.key, "monsters/coin-explode") << key;
        EXPECT_EQ(s->m_friction1.friction, 1) << key;
    }
}

} // namespace
