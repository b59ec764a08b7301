// The physics looks only at what it was told changed. These scenes change one thing at a time
// with nothing else moving, and check that the simulation saw it at the next query or step.
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/physics/World.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace eng;

namespace {
class SyncTest : public test::PhysicsTest {
protected:
    static int Bodies() { return physics_detail::World::Get().world->GetBodyCount(); }
};

struct Change {
    const char* name;
    std::function<void(GameObject&, BoxCollider2D&)> apply;
    Vec2 probe;
    std::uint32_t mask;
    bool hit;
};
} // namespace

// A change made while nothing moves reaches a query at once, without a step in between.
TEST_F(SyncTest, EachKindOfChangeReachesTheNextQuery) {
    const Change changes[] = {
        {"size", [](GameObject&, BoxCollider2D& c) { c.size = {4, 4}; }, {1.5f, 0}, Physics2D::kAllLayers, true},
        {"offset", [](GameObject&, BoxCollider2D& c) { c.offset = {3, 0}; }, {3, 0}, Physics2D::kAllLayers, true},
        {"offset leaves", [](GameObject&, BoxCollider2D& c) { c.offset = {3, 0}; }, {0, 0}, Physics2D::kAllLayers, false},
        {"own move", [](GameObject& g, BoxCollider2D&) { g.transform().setPosition({5, 0}); }, {5, 0}, Physics2D::kAllLayers, true},
        {"scale", [](GameObject& g, BoxCollider2D&) { g.transform().setLocalScale({6, 1, 1}); }, {2.5f, 0}, Physics2D::kAllLayers, true},
        {"layer", [](GameObject& g, BoxCollider2D&) { g.setLayer(8); }, {0, 0}, 1u << 0, false},
        {"layer found", [](GameObject& g, BoxCollider2D&) { g.setLayer(8); }, {0, 0}, 1u << 8, true},
        {"disabled", [](GameObject&, BoxCollider2D& c) { c.setEnabled(false); }, {0, 0}, Physics2D::kAllLayers, false},
        {"inactive", [](GameObject& g, BoxCollider2D&) { g.SetActive(false); }, {0, 0}, Physics2D::kAllLayers, false},
        {"trigger", [](GameObject&, BoxCollider2D& c) { c.isTrigger = true; }, {0, 0}, Physics2D::kAllLayers, false},
    };
    for (const Change& ch : changes) {
        SCOPED_TRACE(ch.name);
        auto* go = GameObject::Create("wall");
        auto* box = go->AddComponent<BoxCollider2D>();
        Steps(3);
        ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);
        Physics2D::setQueriesHitTriggers(false);
        ch.apply(*go, *box);
        EXPECT_EQ(Physics2D::OverlapPoint(ch.probe, ch.mask) == box, ch.hit);
        Steps(1);
        EXPECT_EQ(Physics2D::OverlapPoint(ch.probe, ch.mask) == box, ch.hit) << "after a step";
        Physics2D::setQueriesHitTriggers(true);
        DestroyImmediate(go);
        Steps(1);
    }
}

// A collider's bounds read its own shapes: a still collider's answer leaves the moves of others
// for the next sync, and a collider that moved, was resized or rides on a moved body answers
// from where it is now.
TEST_F(SyncTest, BoundsOfOneColliderSyncOnlyWhatItNeeds) {
    auto* wall = GameObject::Create("wall");
    auto* wallBox = wall->AddComponent<BoxCollider2D>();
    auto* post = GameObject::Create("post");
    post->transform().setPosition({10, 0});
    auto* postBox = post->AddComponent<BoxCollider2D>();
    auto* cart = GameObject::Create("cart");
    cart->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* seat = GameObject::Create("seat", &cart->transform());
    seat->transform().setLocalPosition({0, 2, 0});
    auto* seatBox = seat->AddComponent<BoxCollider2D>();
    Steps(3);

    wall->transform().setPosition({5, 0});
    EXPECT_EQ(postBox->bounds().center, (Vec2{10, 0}));
    EXPECT_TRUE(Transform::AnyMoved(Transform::Watcher::Physics)) << "the wall's move waits for the next sync";
    EXPECT_EQ(wallBox->bounds().center, (Vec2{5, 0}));

    postBox->size = {4, 2};
    EXPECT_EQ(postBox->bounds().extents, (Vec2{2, 1}));
    post->setLayer(8);
    EXPECT_EQ(postBox->bounds().extents, (Vec2{2, 1}));

    cart->transform().setPosition({-4, 0});
    EXPECT_EQ(seatBox->bounds().center, (Vec2{-4, 2}));
    cart->GetComponent<Rigidbody2D>()->setVelocity({0, 5});
    Steps(1);
    EXPECT_NEAR(seatBox->bounds().center.y, 2.1f, 1e-4f);
}

// Pickups that never move cost the simulation a handful of bodies, not one each; each is still
// found where it is, one that moves is found at its new place, and one taken away is gone.
TEST_F(SyncTest, StillTriggersShareBodiesUntilTheyMove) {
    const int before = Bodies();
    std::vector<GameObject*> zones;
    for (int i = 0; i < 300; ++i) zones.push_back(test::MakeZone({i * 2.0f, 0}, {1, 1}, "zone" + std::to_string(i)));
    Steps(1);
    EXPECT_LE(Bodies() - before, 300 / physics_detail::World::kHostCapacity + 1);
    for (int i : {0, 63, 64, 150, 299})
        EXPECT_EQ(Physics2D::OverlapPoint({i * 2.0f, 0}), zones[i]->GetComponent<BoxCollider2D>()) << i;

    zones[10]->transform().setPosition({20, 10});
    zones[11]->transform().setLocalScale({3, 3, 1});
    DestroyImmediate(zones[12]);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 10}), zones[10]->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({22 + 1.4f, 0}), zones[11]->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({24, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({26, 0}), zones[13]->GetComponent<BoxCollider2D>());
    // One that moved keeps moving with its transform.
    zones[10]->transform().setPosition({20, 20});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 20}), zones[10]->GetComponent<BoxCollider2D>());

    // A ball falling through a still trigger is told so, once in and once out.
    auto* ball = test::MakeBall({100, 3}, 0.3f);
    auto* rec = ball->AddComponent<test::ContactRecorder>();
    Steps(80);
    EXPECT_EQ(rec->Count("TriggerEnter:zone50"), 1);
    EXPECT_EQ(rec->Count("TriggerExit:zone50"), 1);
}

// A trigger that starts to move while a ball sits in it leaves the shared body without the ball
// hearing it leave and come back.
TEST_F(SyncTest, ATriggerThatStartsMovingKeepsWhatIsInIt) {
    test::MakeGround();
    auto* zone = test::MakeZone({0, 1}, {3, 3});
    auto* ball = test::MakeBall({0, 0.5f}, 0.4f);
    auto* rec = ball->AddComponent<test::ContactRecorder>();
    Steps(10);
    ASSERT_EQ(rec->Count("TriggerEnter:zone"), 1);
    for (int i = 1; i <= 10; ++i) {
        zone->transform().setPosition({0.05f * static_cast<float>(i), 1});
        Steps(1);
    }
    EXPECT_EQ(rec->Count("TriggerEnter:zone"), 1);
    EXPECT_EQ(rec->Count("TriggerExit:zone"), 0);
    EXPECT_GT(rec->Count("TriggerStay:zone"), 5);
}

// After a stretch in which nobody could hear a contact, a listener that comes hears the stays at
// once, and a collider that comes with a listener is heard too.
TEST_F(SyncTest, ListenersThatComeAfterAQuietStretchAreHeard) {
    test::MakeGround();
    auto* ball = test::MakeBall({0, 0.5f}, 0.5f);
    Steps(30);
    auto* rec = ball->AddComponent<test::ContactRecorder>();
    Steps(2);
    EXPECT_GT(rec->Count("CollisionStay:ground"), 0);

    DestroyImmediate(rec);
    Steps(30);
    auto* box = test::MakeBox({3, 0.5f});
    auto* boxRec = box->AddComponent<test::ContactRecorder>();
    Steps(30);
    EXPECT_EQ(boxRec->Count("CollisionEnter:ground"), 1);
    EXPECT_GT(boxRec->Count("CollisionStay:ground"), 0);
}

// A ball asleep on a floor with no body of its own falls when code takes the floor away.
TEST_F(SyncTest, ABallAsleepOnAFloorThatCodeMovesWakes) {
    auto* floor = test::MakeGround();
    auto* ball = test::MakeBall({0, 0.5f}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Steps(150);
    ASSERT_TRUE(rb->IsSleeping());
    floor->transform().setPosition({0, -3});
    Steps(30);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->position().y, -1.0f);
}
