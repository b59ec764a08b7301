// The floating bubble and its spawner: the items it hands out, the ride, the burst.
#include "core/MainModel.h"
#include "objects/ObjectLumaBubble.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

class Luma : public test::ContentTest {
protected:
    // Builds the spawner on an inactive object, so it first runs with its template, speed and item
    // limits already filled in. The coin item may be left out, which leaves it value-initialised.
    ObjectLumaSpawner* Spawner(eng::Vec2 at, ObjectLumaSpawner::Item star, ObjectLumaSpawner::Item coin = {}) {
        auto* go = eng::GameObject::Create("spawner");
        go->transform().setPosition(at);
        go->SetActive(false);
        auto* s = go->AddComponent<ObjectLumaSpawner>();
        s->m_lumaTemplate.key = "force/luma-bubble";
        s->m_startSpeed = 2;
        s->m_starItem = star;
        s->m_coinItem = coin;
        s->m_spawnDuration = 5;
        go->SetActive(true);
        return s;
    }
    // Letting go has several parts: the ride flag, the original parent, a dynamic body, and both
    // move and jump enabled. Jump is off during a ride, so a half-finished release fails here.
    bool Free(PlayerMovement* pm) {
        return !pm->IsInLuma() && pm->transform().parent() == pm->firstParent() &&
               body->bodyType() == eng::RigidbodyType2D::Dynamic && pm->activeMove() && pm->activeJump();
    }
};

TEST_F(Luma, StarsAppearOneAtATimeAndNoMoreOnceTaken) {
    // The ball is far from the spawner at the origin, so no bubble takes it and only the spawn
    // counts matter.
    FloatingBall({40, 40});
    auto* spawner = Spawner({0, 0}, {LumaItemType::Star, 1, 3});
    ObjectLumaBubble* first = spawner->SpawnLuma();
    ObjectLumaBubble* second = spawner->SpawnLuma();
    EXPECT_EQ(first->m_itemType, LumaItemType::Star);
    EXPECT_EQ(second->m_itemType, LumaItemType::None) << "a second star while the first is out";
    first->Explode();  // burst untouched: once it is gone the star may come again
    Frames(1);
    EXPECT_EQ(spawner->SpawnLuma()->m_itemType, LumaItemType::None) << "counted until the burst bubble is gone";
    Seconds(1.1f);
    EXPECT_EQ(spawner->SpawnLuma()->m_itemType, LumaItemType::Star);
    // The star bubble spawned just above is still out and would block another by itself. Zeroing
    // the count leaves the limit on stars taken as the one reason for None: one taken, one
    // allowed.
    spawner->m_currentStarAppear = 0;
    spawner->Taken(LumaItemType::Star);
    spawner->m_starItem.maxGetable = 1;
    EXPECT_EQ(spawner->SpawnLuma()->m_itemType, LumaItemType::None) << "no star once taken, up to what may be got";
}

TEST_F(Luma, BallRidesSteersRisesFasterAndIsLetGoWhenTheSizePowerUpStarts) {
    auto* pm = FloatingBall({0, 3});
    auto* spawner = Spawner({0, 0}, {});
    ObjectLumaBubble* bubble = spawner->SpawnLuma();
    // The raw pointer says nothing about the bubble's lifetime; this reference reads null once the
    // bubble is destroyed, which the last check needs.
    eng::Ref<ObjectLumaBubble> ref = bubble;
    // Rising at 2 units a second from y = 0, the bubble's centre would reach the ball's height of
    // 3 after 1.5 s, so 2.5 s leaves room.
    ASSERT_TRUE(StepUntil(2.5f, [&] { return pm->IsInLuma(); })) << "the rising bubble never took the ball";
    EXPECT_EQ(pm->transform().parent(), &bubble->transform());
    Seconds(0.55f);
    EXPECT_NEAR(pm->transform().localPosition().x, 0, 0.05f);
    EXPECT_NEAR(pm->transform().localPosition().y, 0, 0.05f) << "centred in 0.5 s";
    EXPECT_TRUE(pm->activeMove());
    EXPECT_FALSE(pm->activeJump());
    auto* rb = bubble->m_rigidbody.get();
    EXPECT_NEAR(rb->velocity().y, 2, 1e-3f);
    // Both actions are raised again before each frame, as held buttons would do.
    for (int i = 0; i < 30; ++i) {
        InputController::rightAction.Raise();
        InputController::jumpAction.Raise();
        Frames(1);
    }
    EXPECT_GT(rb->velocity().x, 1) << "steered right";
    EXPECT_LE(rb->velocity().x, 4.001f) << "sideways limit, doubled by the boost";
    EXPECT_NEAR(rb->velocity().y, 4, 1e-3f) << "jump doubles the rise";
    InputController::releaseMove.Raise();
    Seconds(0.5f);
    EXPECT_NEAR(rb->velocity().y, 2, 1e-3f) << "the boost ends after jump is let go";
    GameController::ActivateDezEzur(true, "", "");
    // No frame runs between the power-up and this check: the ball has to be free when the call
    // returns, while the burst bubble goes later.
    EXPECT_TRUE(Free(pm));
    EXPECT_TRUE(bubble->burst());
    Seconds(1.1f);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Luma, BallThatDiesInsideIsLetGo) {
    auto* pm = FloatingBall({0, 3});
    auto* spawner = Spawner({0, 0}, {});
    ObjectLumaBubble* bubble = spawner->SpawnLuma();
    ASSERT_TRUE(StepUntil(2.5f, [&] { return pm->IsInLuma(); }));
    // The argument is a change, not a new value, so minus the current health brings it to zero.
    GameController::UpdateHealth(-MainModel::gameInfo->health);
    EXPECT_TRUE(Free(pm));
    EXPECT_TRUE(bubble->burst());
}

} // namespace
