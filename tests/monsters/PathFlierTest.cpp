// The path fliers: the ping-pong flight, the facing rule and its pause, and the flier's touches.
#include "core/MainModel.h"
#include "monsters/base/ObjectMonsterFly2.h"
#include "tests/monsters/MonsterFixture.h"

#include <cmath>

using namespace game;

namespace {

class PathFlier : public test::MonsterTest {
protected:
    ObjectMonsterFly2* Flier(std::vector<eng::Vec3> path, float moveTime) {
        auto* m = Monster<ObjectMonsterFly2>({0, 3}, 0.4f);
        if (eng::Rigidbody2D* rb = m->GetComponent<eng::Rigidbody2D>()) rb->setBodyType(eng::RigidbodyType2D::Kinematic);
        m->m_path = std::move(path);
        m->m_moveTime = moveTime;
        Wake(m);
        return m;
    }
    static float X(ObjectMonsterFly2* m) { return m->transform().position().x; }
    static float Facing(ObjectMonsterFly2* m) { return m->transform().localScale().x; }
};

// One pass takes the move time at constant speed, then it flies back the same way; going right it
// shows its mirrored side, going left its own.
TEST_F(PathFlier, Fly2PingPongsAlongItsPathAndFacesItsWay) {
    auto* m = Flier({{0, 3, 0}, {4, 3, 0}, {8, 3, 0}}, 2);
    Frames(1);
    EXPECT_NEAR(X(m), 0, 0.1f);
    struct Moment {
        float at;
        float x;
        float facing;
    };
    const Moment moments[] = {{1.0f, 4, -1}, {1.9f, 7.6f, -1}, {2.5f, 6, 1}, {3.0f, 4, 1}, {4.0f, 0, 1}, {5.0f, 4, -1}};
    float now = 1.0f / 60.0f;
    for (const Moment& mo : moments) {
        Seconds(mo.at - now);
        now = mo.at;
        EXPECT_NEAR(X(m), mo.x, 0.15f) << "at " << mo.at << " s";
        EXPECT_FLOAT_EQ(Facing(m), mo.facing) << "at " << mo.at << " s";
    }
}

TEST_F(PathFlier, APausedPathHoldsItsPlaceAndItsSide) {
    auto* m = Flier({{0, 3, 0}, {4, 3, 0}}, 2);
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(Facing(m), -1);
    m->DOSlowSpeed();
    const float x = X(m);
    Seconds(1.5f);  // the pass would have ended and turned by now
    EXPECT_NEAR(X(m), x, 1e-4f);
    EXPECT_FLOAT_EQ(Facing(m), -1);
    m->DoResumeSpeed();
    Seconds(1.0f);
    EXPECT_GT(X(m), x);
}

TEST_F(PathFlier, NoPathMeansNoFlightAndOneWaypointHoversMirrored) {
    auto* still = Flier({}, 2);
    Seconds(1);
    EXPECT_FALSE(still->moveTweener().IsActive());
    EXPECT_NEAR(X(still), 0, 1e-4f);
    EXPECT_FLOAT_EQ(Facing(still), 1);  // never turned

    auto* hover = Flier({{5, 2, 0}}, 2);
    Seconds(1);
    EXPECT_NEAR(X(hover), 5, 1e-3f);
    EXPECT_FLOAT_EQ(Facing(hover), -1);
}

// A side touch costs the normal ball one health; with the harmless setting the touch kills the
// flier instead; landing on its top hurts it by one.
TEST_F(PathFlier, SideTouchTopTouchAndTheHarmlessSetting) {
    Seconds(1.5f);  // past the ball's first moments of immortality
    auto* ball = BallOnGround(0);
    const int start = MainModel::gameInfo->health;
    auto health = [start] { return MainModel::gameInfo->health - start; };
    eng::Collider2D* ballCollider = ball->GetComponent<eng::Collider2D>();

    auto* hurtful = Flier({}, 2);
    hurtful->health = hurtful->m_currentHp = 2;
    Frames(1);
    hurtful->OnBodyTriggerEnter2D(ballCollider);
    EXPECT_EQ(health(), -1);
    EXPECT_TRUE(dead.empty());
    hurtful->OnTopTriggerEnter2D(ballCollider);
    EXPECT_EQ(hurtful->currentHp(), hurtful->health - 1);

    auto* harmless = Flier({}, 2);
    harmless->m_healthReduce = 0;
    Frames(1);
    harmless->OnBodyTriggerEnter2D(ballCollider);
    EXPECT_EQ(health(), -1);  // the ball keeps its health
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0], &harmless->gameObject());
    // A second death request is the same death.
    harmless->Dead();
    harmless->OnKilled();
    EXPECT_EQ(dead.size(), 1u);
}

} // namespace
