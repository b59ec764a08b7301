// Check points: the save point, which one is active, and what it restores at a revival.
#include "level/ObjectMoveableGround.h"
#include "objects/base/HealPickup.h"
#include "level/ObjectSavePoint.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Moves a test ball onto spawned check points, then reads their fields, the shared
// MainModel::gameInfo->savePoint and the listed objects to see what was saved and what a revival
// puts back. The tests follow one order: fill m_resetObjects, run a few frames so the set-up reads
// that list, touch the check point, disturb the objects, then call Revive. The list must be filled
// before those first frames, because the set-up already acts on it without any touch.
class SavePoint : public test::ContentTest {
protected:
    ObjectSavePoint* CheckPoint(eng::Vec3 at) {
        auto* sp = Spawn("level/check-point", at)->GetComponent<ObjectSavePoint>();
        return sp;
    }
    // A revival's last step, as the hub raises it.
    void Revive() { GameController::DoRevival(); }
    // Names the animation on track 0. A track with no entry or no animation gives an empty string,
    // so a comparison fails in the normal way instead of reading through null. The skeleton
    // reference itself must be set.
    std::string Flag(ObjectSavePoint* sp) {
        auto e = sp->m_skeleton.get()->state().GetCurrent(0);
        return e && e->animation() ? e->animation()->name : std::string();
    }
    eng::GameObject* Crate(eng::Vec3 at, eng::Transform* parent = nullptr) {
        auto* go = eng::GameObject::Create("crate", parent);
        go->transform().setPosition(at);
        return go;
    }
};

TEST_F(SavePoint, TwoReachedInTurnOnlyTheSecondRestores) {
    auto* a = Crate({1, 1, 0});
    auto* b = Crate({2, 2, 0});
    auto* first = CheckPoint({0, 0, 0});
    auto* second = CheckPoint({20, 0, 0});
    first->m_resetObjects = {a};
    second->m_resetObjects = {b};
    // The ball waits ten units to the left, so the set-up of both check points is over before the
    // first touch.
    FloatingBall({-10, 0.5f});
    Frames(3);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_TRUE(first->m_active);
    // The saved point is where the ball was, {0, 1}, not the check point's own position {0, 0, 0}.
    EXPECT_EQ(*MainModel::gameInfo->savePoint, (eng::Vec2{0, 1}));
    MoveBall({20, 1});
    Frames(2);
    EXPECT_FALSE(first->m_active);
    // m_saved and m_active part here: the first stays reached for good, but only the active one
    // restores at a revival.
    EXPECT_TRUE(first->m_saved);
    EXPECT_TRUE(second->m_active);
    EXPECT_EQ(*MainModel::gameInfo->savePoint, (eng::Vec2{20, 1}));

    // Both crates are moved only after the second check point has taken over. Crate a staying at
    // {5, 5, 0} then shows that the first no longer restores, while b must get back position,
    // rotation and scale.
    a->transform().setPosition({5, 5, 0});
    b->transform().setPosition({6, 6, 0});
    b->transform().setRotation(40);
    b->transform().setLocalScale({2, 2, 1});
    Revive();
    EXPECT_EQ(a->transform().position(), (eng::Vec3{5, 5, 0}));
    EXPECT_EQ(b->transform().position(), (eng::Vec3{2, 2, 0}));
    EXPECT_FLOAT_EQ(b->transform().rotation(), 0);
    EXPECT_EQ(b->transform().localScale(), (eng::Vec3{1, 1, 1}));

    MoveBall({0, 1});  // touching the first again does not make it active again
    Frames(2);
    EXPECT_FALSE(first->m_active);
    EXPECT_TRUE(second->m_active);
}

TEST_F(SavePoint, RestoresPastEmptyAndDestroyedEntriesAndUnderMovedParents) {
    auto* parent = Crate({3, 0, 0});
    auto* child = Crate({4, 1, 0}, &parent->transform());
    auto* gone = Crate({7, 7, 0});
    auto* plain = Crate({8, 8, 0});
    auto* sp = CheckPoint({0, 0, 0});
    // The list mixes an empty reference, a child, an object destroyed later and a plain one. The
    // cache keeps a slot for every entry, empty ones too, so its size is 4, slot 0 has no value
    // and the indexes of both lists still match.
    sp->m_resetObjects = {eng::Ref<eng::GameObject>{}, child, gone, plain};
    FloatingBall({-10, 1});
    Frames(3);
    MoveBall({0, 1});
    Frames(2);
    ASSERT_TRUE(sp->setUp());
    ASSERT_EQ(sp->m_cache.size(), 4u);
    EXPECT_FALSE(sp->m_cache[0].has_value());

    // Moving and turning the parent carries the child along: its offset {1, 1} turns into {-1, 1},
    // which puts it at {9, 4}. Only restoring the world pose brings it back to {4, 1} with
    // rotation 0; putting back the local values would leave it at {9, 4}.
    parent->transform().setPosition({10, 3, 0});
    parent->transform().setRotation(90);
    eng::Destroy(gone);
    // This crate comes after the destroyed one in the list, so its return shows that the restore
    // goes on past a dead entry.
    plain->transform().setPosition({0, 0, 0});
    Frames(1);
    Revive();
    eng::Vec3 back = child->transform().position();
    EXPECT_NEAR(back.x, 4, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
    EXPECT_NEAR(child->transform().rotation(), 0, 1e-3);
    EXPECT_EQ(plain->transform().position(), (eng::Vec3{8, 8, 0}));
}

TEST_F(SavePoint, MarksListedMoversResettableMovingGroundFirst) {
    auto* both = Crate({0, 0, 0});
    auto* ground = both->AddComponent<ObjectMoveableGround>();
    // Two movers on one object: only the moving ground is marked, and the elevator is marked only
    // where there is no moving ground, as on lift.
    auto* elevatorToo = both->AddComponent<ObjectElevatorPath>();
    auto* lift = Crate({1, 0, 0})->AddComponent<ObjectElevatorPath>();
    auto* parentOnly = Crate({2, 0, 0});
    auto* childMover = Crate({2, 1, 0}, &parentOnly->transform())->AddComponent<ObjectMoveableGround>();
    auto* sp = CheckPoint({0, 0, 0});
    sp->m_resetObjects = {both, &lift->gameObject(), parentOnly};
    Frames(3);
    EXPECT_TRUE(ground->canReset);
    EXPECT_FALSE(elevatorToo->canReset);
    EXPECT_TRUE(lift->canReset);
    EXPECT_FALSE(childMover->canReset);  // only the listed object itself is looked at
}

TEST_F(SavePoint, ReachedLightsUpTheFlagEffectAndText) {
    auto* sp = CheckPoint({0, 0, 0});
    FloatingBall({-10, 1});
    Frames(3);
    EXPECT_EQ(Flag(sp), "idle");
    EXPECT_FALSE(sp->m_effect.get()->activeSelf());
    MoveBall({0, 1});
    Frames(2);
    EXPECT_TRUE(sp->m_effect.get()->activeSelf());
    EXPECT_TRUE(sp->m_text.get()->activeSelf());
    Frames(3);
    EXPECT_EQ(Flag(sp), "on");
    // The flag plays "on" once and then passes to "on_loop" by itself, so the wait must outlast
    // the first animation.
    Seconds(0.6f);
    EXPECT_EQ(Flag(sp), "on_loop");
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<HealPickup>().empty());  // no heal value: no pickup
}

TEST_F(SavePoint, InvisibleIsSilentAndSeeThroughButStillSaves) {
    WithSound();
    // A clip is registered and assigned so that there is something to play; without one, an empty
    // Playing() would prove nothing about m_invisible.
    eng::AudioClips::AddSilent("collect-star", 1);
    auto* sp = CheckPoint({0, 0, 0});
    sp->m_audio.clip = eng::AudioClips::Find("collect-star");
    sp->m_invisible = true;
    auto* crate = Crate({1, 1, 0});
    sp->m_resetObjects = {crate};
    FloatingBall({-10, 1});
    Frames(3);
    // Invisible means an alpha of 0 on the flag and the text, and the trigger still works.
    EXPECT_FLOAT_EQ(sp->m_skeleton.get()->skeleton().color.a, 0);
    EXPECT_FLOAT_EQ(sp->m_text.get()->GetComponent<eng::TextRenderer>()->color().a, 0);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_TRUE(Playing().empty());
    EXPECT_TRUE(MainModel::gameInfo->savePoint.has_value());
    crate->transform().setPosition({9, 9, 0});
    Revive();
    EXPECT_EQ(crate->transform().position(), (eng::Vec3{1, 1, 0}));
}

TEST_F(SavePoint, TouchedInTheFirstFrameStaysReachedThroughItsSetUp) {
    auto* sp = CheckPoint({0, 0, 0});
    FloatingBall({0, 1});
    Frames(3);  // the first physics step comes before the set-up, which waits a frame
    EXPECT_TRUE(sp->m_saved);
    EXPECT_TRUE(sp->m_active);
    ASSERT_TRUE(MainModel::gameInfo->savePoint.has_value());
    int checks = 0;
    // The listener joins after the first touch has been saved, so it counts only what the second
    // touch raises.
    GameController::checkedPointEvent.Add([&] { ++checks; });
    MoveBall({-10, 1});
    Frames(2);
    MoveBall({0, 1});
    Frames(2);
    EXPECT_EQ(checks, 0);  // reached once: a second touch saves nothing
}

TEST_F(SavePoint, RevivalWithoutAReachedCheckPointRestoresNothing) {
    auto* crate = Crate({1, 1, 0});
    auto* sp = CheckPoint({0, 0, 0});
    sp->m_resetObjects = {crate};
    Frames(3);
    // The crate was listed and the set-up has run, so the missing touch is the only reason it
    // stays at {4, 4, 0}.
    crate->transform().setPosition({4, 4, 0});
    Revive();
    EXPECT_EQ(crate->transform().position(), (eng::Vec3{4, 4, 0}));
}

} // namespace
