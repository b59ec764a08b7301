// The cannons: the timed cannon's rhythm and aim, the keyed cannon, the aimed cannon on its
// schedule or its key, and the jumpable bullet that springs a ball stomping it.
#include "engine/time/Time.h"
#include "monsters/ObjectCanon.h"
#include "monsters/ObjectCanonBulletJumpable.h"
#include "monsters/ObjectCanonMario.h"
#include "monsters/ObjectCanonTrigger.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "tests/monsters/base/ShotFixture.h"

#include <cmath>

using namespace game;

namespace {

// Places cannon templates in the level, lets time run and finds the bullets by searching the
// scene, so the shots are judged by what is really there. The timed, keyed and aimed cannons are
// checked for when they fire and where the bullet heads. The jumpable bullet is then tested
// without a cannon: a helper starts it at speed zero, or a test launches it itself, and the ball
// or a monster meets it.
class Cannons : public test::ShotTest {
protected:
    // Creates the template under the level at the given place, with the rotation in degrees.
    // Callers set the cannon's fields right after this and before the next frame.
    eng::GameObject* Place(const std::string& key, eng::Vec3 at, float rotation = 0) {
        eng::InstantiateOptions opt;
        opt.parent = &level->transform();
        opt.position = at;
        opt.rotation = rotation;
        eng::GameObject* go = eng::Templates::Instantiate(key, opt);
        EXPECT_NE(go, nullptr) << key;
        return go;
    }
    // Returns the bullets present at this moment, so a shot that has already gone is not in the
    // count.
    template <typename T> static std::vector<T*> Shots() { return eng::Scene::FindObjectsOfType<T>(); }
};

TEST_F(Cannons, ATimedCannonFiresAlongItsMuzzleMinusItsCentreOnItsRhythm) {
    FloatingBall({-30, 3});
    eng::GameObject* go = Place("monsters/canon", {0, 3, 0}, 30);
    auto* cannon = go->GetComponent<ObjectCanon>();
    cannon->m_firstDelay = 0;
    cannon->m_attackTime = 2;
    std::vector<double> fired;
    size_t seen = 0;
    const double t0 = eng::Time::time();
    for (int i = 0; i < 60 * 6; ++i) {
        Frames(1);
        auto shots = Shots<ObjectEnemyBullet>();
        // A shot is noted when the number of bullets reaches a new high. The second shot is
        // therefore seen if the first bullet is still flying when it leaves, about 2.5 s later.
        if (shots.size() > seen) fired.push_back(eng::Time::time() - t0);
        seen = std::max(seen, shots.size());
    }
    ASSERT_GE(fired.size(), 2u);
    // The first shot leaves at the "attack" event of the first attack; then an idle wait of the
    // attack time after each attack animation.
    EXPECT_NEAR(fired[0], 0.22, 0.05);
    // The 2 s wait plus the 0.5 s attack animation put the shots near 0.22 s and 2.72 s, well
    // inside the 6 s watched.
    EXPECT_NEAR(fired[1] - fired[0], 2 + 0.5, 0.05);
    ObjectEnemyBullet* b = Shots<ObjectEnemyBullet>().front();
    const eng::Vec3 muzzle = go->transform().Find("look/head")->position();
    // The cannon stands at (0, 3), so subtracting that from the muzzle gives the barrel's line. At
    // 30 degrees its x part is about 0.866, which the cosine check confirms independently of the
    // template's muzzle position.
    eng::Vec2 along{muzzle.x - 0, muzzle.y - 3};
    const float len = std::sqrt(along.x * along.x + along.y * along.y);
    EXPECT_NEAR(b->direction().x, along.x / len, 1e-3);
    EXPECT_NEAR(b->direction().y, along.y / len, 1e-3);
    EXPECT_NEAR(b->direction().x, std::cos(30 * 3.14159265f / 180), 1e-3);
    EXPECT_FLOAT_EQ(b->speed(), 5);
    EXPECT_FALSE(b->isFromBoss());
}

TEST_F(Cannons, AKeyedCannonFiresOnceForEachKeyWithStateTrue) {
    eng::GameObject* go = Place("monsters/canon-trigger", {0, 3, 0}, 180);
    go->GetComponent<ObjectCanonTrigger>()->m_key = "fire";
    Frames(2);
    GameController::DoTrigger("fire", false, nullptr);
    GameController::DoTrigger("other", true, nullptr);
    // Waiting 1 s is well over the 0.3 s in which the real key produces its shot below, so an
    // empty list means the two triggers were ignored and not merely slow.
    Seconds(1);
    EXPECT_TRUE(Shots<ObjectEnemyBullet>().empty());
    GameController::DoTrigger("fire", true, nullptr);
    Seconds(0.3f);
    ASSERT_EQ(Shots<ObjectEnemyBullet>().size(), 1u);
    // The cannon was placed turned by 180 degrees, so its shot goes to the left.
    EXPECT_NEAR(Shots<ObjectEnemyBullet>()[0]->direction().x, -1, 1e-3);
    Seconds(2);
    EXPECT_EQ(Shots<ObjectEnemyBullet>().size(), 1u) << "one shot per key";
}

TEST_F(Cannons, AnInvisibleKeyedCannonIsDrawnTransparent) {
    eng::GameObject* go = Place("monsters/canon-trigger", {0, 3, 0});
    go->GetComponent<ObjectCanonTrigger>()->m_invisible = true;
    Frames(1);
    EXPECT_FLOAT_EQ(go->GetComponent<ObjectCanonTrigger>()->m_gun->skeleton().color.a, 0);
}

// An aimed cannon aims once at its target; without a key it fires on its schedule, with one it
// fires once for each arrival of its key.
TEST_F(Cannons, AnAimedCannonFiresOnItsScheduleOrOnItsKey) {
    for (bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "on its schedule");
        eng::GameObject* go = Place("monsters/canon-mario", {0, 0, 0});
        auto* cannon = go->GetComponent<ObjectCanonMario>();
        cannon->m_shotDuration = 2;
        if (keyed) cannon->m_key = "fire";
        eng::Ref<ObjectCanonMario> ref = cannon;
        Frames(3);
        ASSERT_TRUE(ref->aimed());
        EXPECT_NEAR(ref->direction().x, -1, 1e-3);  // the template's target is straight left
        // With a duration of 2 s, 2.5 s leave room for one scheduled shot and not for a second.
        Seconds(2.5f);
        EXPECT_EQ(Shots<ObjectCanonBulletJumpable>().size(), keyed ? 0u : 1u);
        if (keyed) {
            GameController::DoTrigger("fire", false, nullptr);
            Seconds(0.5f);
            EXPECT_TRUE(Shots<ObjectCanonBulletJumpable>().empty());
            GameController::DoTrigger("fire", true, nullptr);
            Seconds(0.5f);
            EXPECT_EQ(Shots<ObjectCanonBulletJumpable>().size(), 1u);
        }
        auto shots = Shots<ObjectCanonBulletJumpable>();
        ASSERT_FALSE(shots.empty());
        EXPECT_LT(shots[0]->transform().position().x, 0) << "it flies toward the target";
        // The same angle may be reported as 180 or -180. Adding 360 gives 540 or 180, and the
        // remainder by 360 is 180 for both.
        EXPECT_NEAR(std::fmod(shots[0]->transform().rotation() + 360, 360.0f), 180, 0.5f);  // its x axis along the shot
        eng::Destroy(go);
        // Both passes share one scene, so a bullet left from the first would spoil the keyed pass,
        // which expects none before its key.
        for (auto* s : shots) eng::Destroy(&s->gameObject());
        Frames(1);
    }
}

class Jumpable : public Cannons {
protected:
    ObjectCanonBulletJumpable* StillBullet(eng::Vec2 at) {
        eng::GameObject* go = Place("monsters/canon-bullet-jumpable", {at.x, at.y, 0});
        auto* b = go->GetComponent<ObjectCanonBulletJumpable>();
        // Speed zero keeps the bullet where it was placed, so the ball's own motion decides how
        // they meet.
        b->Init({-1, 0}, 0);
        return b;
    }
};

TEST_F(Jumpable, StompingItSpringsTheBallAndItBurstsTwoSecondsLater) {
    Seconds(1);  // past the ball's immortal start
    eng::Ref<ObjectCanonBulletJumpable> b = StillBullet({0, 2});
    ShippedBall({0, 5});
    // The ball must be falling at the contact, since that is what makes it a stomp and not a hurt.
    body->setVelocity({0, -2});
    ASSERT_TRUE(StepUntil(2, [&] { return b->playerOnTop(); }));
    const double stomped = eng::Time::time();
    Frames(2);
    EXPECT_GT(body->velocity().y, 5) << "sprung up";
    EXPECT_TRUE(hub.health.empty());
    EXPECT_TRUE(b->GetComponent<eng::Rigidbody2D>()->bodyType() == eng::RigidbodyType2D::Dynamic);
    ASSERT_TRUE(StepUntil(3, [&] { return !b.get(); }));
    // Measured from the frame of the stomp, so the two frames stepped for the spring check are
    // part of the 2 s.
    EXPECT_NEAR(eng::Time::time() - stomped, 2, 0.05);
}

TEST_F(Jumpable, TouchedByABallThatIsNotFallingItHurts) {
    Seconds(1);
    eng::Ref<ObjectCanonBulletJumpable> b = StillBullet({0, 0.5f});
    BallOnGround(-3);
    // Rolling at 6 from x -3, the ball reaches the bullet in about half a second with no fall in
    // its motion. The single health entry shows that it was hurt once.
    body->setVelocity({6, 0});
    ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
}

TEST_F(Jumpable, OnAMonstersWeakPointItKills) {
    test::MessageLog* logger = WeakMonster({3, 2});
    eng::GameObject* go = Place("monsters/canon-bullet-jumpable", {0, 2, 0});
    eng::Ref<ObjectCanonBulletJumpable> b = go->GetComponent<ObjectCanonBulletJumpable>();
    // Flies right at 6 toward the monster at x 3, about half a second away, well within the 2 s
    // limit.
    b->Init({1, 0}, 6);
    ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
    EXPECT_EQ(logger->seen, (std::vector<std::string>{"OnKilled"}));
}

} // namespace
