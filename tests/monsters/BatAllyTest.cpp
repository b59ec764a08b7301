// The sleeping bat's allies: their record, their lifetime and their tiring.
#include "monsters/ObjectMonsterBatSleepAlly.h"
#include "monsters/ObjectMonsterFlyBatSleep.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

class BatAlly : public test::MonsterTest {
protected:
    ObjectMonsterBatSleepAlly* Ally(const MonsterAlly& record) {
        // Long animations: the tiring chain must not end the ally before its lifetime does.
        auto* a = Monster<ObjectMonsterBatSleepAlly>({0, 3}, 30.0f);
        if (auto* rb = a->GetComponent<eng::Rigidbody2D>()) rb->setBodyType(eng::RigidbodyType2D::Kinematic);
        Wake(a);
        a->InitMonsterAlly(record, 0.3f);
        return a;
    }
    eng::Transform* Target() { return &eng::GameObject::Create("target")->transform(); }
};

// The record's health is the ally's maximum and its current hit points alike.
TEST_F(BatAlly, TheRecordSetsTheCurrentHitPointsLikeTheMaximum) {
    MonsterAlly record;
    record.health = 3;
    record.coin = 7;
    record.healthReduce = 2;
    record.force = 1500;
    auto* a = Ally(record);
    EXPECT_EQ(a->health, 3);
    EXPECT_EQ(a->currentHp(), 3);
    EXPECT_EQ(a->coin, 7);
    EXPECT_EQ(a->m_healthReduce, 2);
    EXPECT_FLOAT_EQ(a->m_deadForce, 1500);
    a->OnHitCount(1);
    EXPECT_FALSE(a->isDead());  // the template's single hit point would have died here
    EXPECT_EQ(a->currentHp(), 2);
}

// Plain chase, then 4.8 s of tiring, then death; a life of 4.8 s or less tires from the start.
// Each wait ends on a frame, so the ends are allowed a few frames.
TEST_F(BatAlly, ItsLifetimeRunsOutAndItDies) {
    struct Case {
        float timeLife;
        float diesAt;  // seconds after the chase began
    };
    const Case cases[] = {{10, 10}, {7, 7}, {3, 4.8f}, {4.8f, 4.8f}};
    for (const Case& c : cases) {
        dead.clear();
        MonsterAlly record;
        record.timeLife = c.timeLife;
        auto* a = Ally(record);
        eng::Ref<ObjectMonsterBatSleepAlly> ref = a;
        Frames(1);
        a->ResumeFollow(Target(), true);
        Seconds(c.diesAt - 0.1f);
        EXPECT_TRUE(a->following()) << "life " << c.timeLife;
        EXPECT_TRUE(dead.empty()) << "died early, life " << c.timeLife;
        Seconds(0.45f);
        ASSERT_EQ(dead.size(), 1u) << "life " << c.timeLife;
        EXPECT_TRUE(a->overTimeLife());
        EXPECT_FALSE(a->following());
        if (ref.get()) eng::Destroy(&ref->gameObject());
        Frames(1);
    }
}

// An ally follows at its offset on its own side of the target and stops while the ball is stopped.
TEST_F(BatAlly, ItChasesAtItsOffsetAndHaltsWhileTheBallIsStopped) {
    MonsterAlly record;
    record.timeLife = 60;
    record.distance = {2, 1};
    auto* a = Ally(record);
    eng::Transform* target = Target();
    target->setPosition({10, 0, 0});
    Frames(1);
    a->ResumeFollow(target, true);
    Seconds(3);
    EXPECT_NEAR(a->transform().position().x, 8, 0.1f);
    EXPECT_NEAR(a->transform().position().y, 1, 0.1f);
    GameController::stopPlayerEvent.Raise(false);
    target->setPosition({20, 0, 0});
    Seconds(1);
    EXPECT_NEAR(a->transform().position().x, 8, 0.1f);
    GameController::resumePlayerEvent.Raise();
    Seconds(0.9f);
    EXPECT_NEAR(a->transform().position().x, 8, 0.1f);  // it waits a second after the resume
    Seconds(3);
    EXPECT_NEAR(a->transform().position().x, 18, 0.2f);
}

} // namespace
