#include "tests/engine/physics/PhysicsScene.h"

#include "engine/physics/ContactHooks.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"

#include <gtest/gtest.h>

using namespace eng;
using test::ContactRecorder;

namespace {
class ContactTest : public test::PhysicsTest {
public:
    // A ball with no gravity moving right through a trigger zone at x = 0.
    GameObject* ball = nullptr;
    GameObject* zone = nullptr;
    ContactRecorder* ballRec = nullptr;
    ContactRecorder* zoneRec = nullptr;
    void ZoneScene() {
        zone = test::MakeZone({0, 0}, {1, 4});
        zoneRec = zone->AddComponent<ContactRecorder>();
        ball = test::MakeBall({-2, 0}, 0.25f);
        ballRec = ball->AddComponent<ContactRecorder>();
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({5, 0});
    }
};
} // namespace

TEST_F(ContactTest, TriggerEnterStayExitReachBothSides) {
    ZoneScene();
    Steps(60);
    EXPECT_EQ(zoneRec->Sequence(), "TriggerEnter:ball,TriggerStay:ball,TriggerExit:ball");
    EXPECT_EQ(ballRec->Sequence(), "TriggerEnter:zone,TriggerStay:zone,TriggerExit:zone");
    EXPECT_EQ(zoneRec->Count("TriggerEnter:ball"), 1);
    // Stay on every step between: the ball covers 1.5 units at 0.1 per step.
    EXPECT_GE(zoneRec->Count("TriggerStay:ball"), 12);
    EXPECT_LE(zoneRec->Count("TriggerStay:ball"), 16);
}

TEST_F(ContactTest, ExitWhenDisabledDestroyedOrTurnedIntoATrigger) {
    struct Case {
        const char* name;
        std::function<void(ContactTest&)> act;
    };
    std::vector<Case> cases = {
        {"zone collider disabled", [](ContactTest& t) { t.zone->GetComponent<Collider2D>()->setEnabled(false); }},
        {"ball object deactivated", [](ContactTest& t) { t.ball->SetActive(false); }},
        {"ball destroyed", [](ContactTest& t) { DestroyImmediate(t.ball); }},
        {"ball body out of the simulation",
         [](ContactTest& t) { t.ball->GetComponent<Rigidbody2D>()->setSimulated(false); }},
    };
    for (auto& c : cases) {
        Runtime::Reset();
        ZoneScene();
        Steps(16);
        ASSERT_EQ(zoneRec->Count("TriggerEnter:ball"), 1) << c.name;
        c.act(*this);
        EXPECT_EQ(zoneRec->events.back(), "TriggerExit:ball") << c.name;
        EXPECT_EQ(zoneRec->Count("TriggerExit:ball"), 1) << c.name;
        Steps(5);
        EXPECT_EQ(zoneRec->Count("TriggerExit:ball"), 1) << c.name;
        EXPECT_EQ(zoneRec->events.back(), "TriggerExit:ball") << c.name;
    }

    // A solid collider turned into a trigger: the collision ends, the trigger contact begins.
    Runtime::Reset();
    test::MakeGround();
    auto* b = test::MakeBall({0, 0.5f});
    auto* rec = b->AddComponent<ContactRecorder>();
    Steps(10);
    ASSERT_EQ(rec->Sequence(), "CollisionEnter:ground,CollisionStay:ground");
    b->GetComponent<Collider2D>()->isTrigger = true;
    Steps(1);
    EXPECT_EQ(rec->Sequence(), "CollisionEnter:ground,CollisionStay:ground,CollisionExit:ground,TriggerEnter:ground");
}

TEST_F(ContactTest, DisabledBehavioursAndTheBodyObjectHearContactsToo) {
    auto* car = GameObject::Create("car");
    car->transform().setPosition({-2, 0});
    auto* rb = car->AddComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    auto* bodyRec = car->AddComponent<ContactRecorder>();
    bodyRec->setEnabled(false);
    auto* part = GameObject::Create("bumper", &car->transform());
    part->AddComponent<CircleCollider2D>()->radius = 0.25f;
    auto* partRec = part->AddComponent<ContactRecorder>();
    auto* z = test::MakeZone({0, 0}, {1, 4});
    rb->setVelocity({5, 0});
    Steps(20);
    EXPECT_EQ(bodyRec->Count("TriggerEnter:zone"), 1);
    EXPECT_EQ(partRec->Count("TriggerEnter:zone"), 1);
    (void)z;
}

TEST_F(ContactTest, CollisionRecordCarriesOtherSideNormalAndRelativeVelocity) {
    auto* ground = test::MakeGround();
    auto* groundRec = ground->AddComponent<ContactRecorder>();
    auto* b = test::MakeBall({0, 3});
    auto* rec = b->AddComponent<ContactRecorder>();
    Steps(60);
    ASSERT_GE(rec->Count("CollisionEnter:ground"), 1);
    // Seen from the ball, the normal points up from the ground into it.
    EXPECT_NEAR(rec->normals[0].x, 0, 1e-3f);
    EXPECT_NEAR(rec->normals[0].y, 1, 1e-3f);
    EXPECT_EQ(rec->otherBodies[0], "ground");
    // The ball came down at about sqrt(2 g h); the ground sees it coming at it.
    EXPECT_GT(rec->relVelocities[0].y, 5);
    EXPECT_LT(groundRec->relVelocities[0].y, -5);
    EXPECT_NEAR(groundRec->normals[0].y, -1, 1e-3f);
    EXPECT_EQ(groundRec->otherBodies[0], "ball");
}

TEST_F(ContactTest, LayerMatrixAndLayerChangesAtRunTime) {
    auto* ground = test::MakeGround();
    ground->setLayer(8);
    auto* b = test::MakeBall({0, 2});
    b->setLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1u << 9), 0u);
    Steps(50);
    EXPECT_LT(b->transform().position().y, -1);  // fell through

    // Back on a layer that collides: it lands on the next ground below.
    auto* floor = test::MakeGround({0, -5}, {40, 1}, "floor");
    b->transform().setPosition({0, -2});
    b->GetComponent<Rigidbody2D>()->setVelocity({});
    Steps(60);
    EXPECT_NEAR(b->transform().position().y, -4, 0.03f);
    b->setLayer(8);
    auto* low = test::MakeGround({0, -10}, {40, 1}, "low");
    low->setLayer(8);
    Steps(80);  // layer 8 meets the default layer of the floor: still standing
    EXPECT_NEAR(b->transform().position().y, -4, 0.03f);
    floor->setLayer(9);  // the floor leaves the matrix for the ball
    Steps(60);
    EXPECT_LT(b->transform().position().y, -5);
    (void)low;
}

TEST_F(ContactTest, IgnoreOnePairSwitchedOnAndOff) {
    auto* ground = test::MakeGround();
    auto* b = test::MakeBall({0, 0.5f});
    auto* rec = b->AddComponent<ContactRecorder>();
    Steps(10);
    auto* gc = ground->GetComponent<Collider2D>();
    auto* bc = b->GetComponent<Collider2D>();
    Physics2D::IgnoreCollision(gc, bc);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(bc, gc));
    Steps(2);
    EXPECT_EQ(rec->events.back(), "CollisionExit:ground");
    Steps(20);
    EXPECT_LT(b->transform().position().y, 0.3f);
    Physics2D::IgnoreCollision(gc, bc, false);
    b->transform().setPosition({0, 2});
    b->GetComponent<Rigidbody2D>()->setVelocity({});
    Steps(60);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.03f);
}

TEST_F(ContactTest, BodyTypeSwitchKeepsTouchingPairsQuiet) {
    ZoneScene();
    auto* rock = test::MakeBall({0, 1}, 0.2f, "rock");
    auto* rb = rock->GetComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    Steps(3);
    ASSERT_EQ(zoneRec->Count("TriggerEnter:rock"), 1);
    // Switching the type remakes the contacts; a pair still touching after it says nothing.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    Steps(5);
    EXPECT_EQ(zoneRec->Count("TriggerEnter:rock"), 1);
    EXPECT_EQ(zoneRec->Count("TriggerExit:rock"), 0) << zoneRec->Sequence();
    EXPECT_EQ(zoneRec->events.back(), "TriggerStay:rock");
    // A switch that ends the contact for good still reports the exit.
    rb->setBodyType(RigidbodyType2D::Static);
    Steps(3);
    EXPECT_EQ(zoneRec->Count("TriggerExit:rock"), 1);
}

TEST_F(ContactTest, HandlersMayDisableCollidersWhileContactsAreDelivered) {
    struct Disabler : Behaviour {
        void OnTriggerEnter2D(Collider2D& other) override {
            other.setEnabled(false);
            GetComponent<Collider2D>()->setEnabled(false);
        }
    };
    ZoneScene();
    zone->AddComponent<Disabler>();
    Steps(30);
    EXPECT_EQ(zoneRec->Sequence(), "TriggerEnter:ball,TriggerExit:ball");
    EXPECT_EQ(ballRec->Sequence(), "TriggerEnter:zone,TriggerExit:zone");

    // Ended from a stay: both sides still hear that step's stay, and the exit follows in the
    // same step, once.
    struct StayDisabler : Behaviour {
        int stays = 0;
        void OnTriggerStay2D(Collider2D& other) override {
            if (++stays == 2) other.setEnabled(false);
        }
    };
    Runtime::Reset();
    ZoneScene();
    auto* stayer = zone->AddComponent<StayDisabler>();
    for (int i = 0; i < 30 && stayer->stays < 2; ++i) Steps(1);
    ASSERT_EQ(stayer->stays, 2);
    EXPECT_EQ(zoneRec->events.back(), "TriggerExit:ball");
    EXPECT_EQ(ballRec->events.back(), "TriggerExit:zone");
    Steps(10);
    EXPECT_EQ(zoneRec->Sequence(), "TriggerEnter:ball,TriggerStay:ball,TriggerExit:ball");
    EXPECT_EQ(ballRec->Sequence(), "TriggerEnter:zone,TriggerStay:zone,TriggerExit:zone");
    EXPECT_EQ(zoneRec->Count("TriggerStay:ball"), 2);
    EXPECT_EQ(ballRec->Count("TriggerStay:zone"), 2);
    EXPECT_EQ(zoneRec->Count("TriggerExit:ball"), 1);
}

TEST_F(ContactTest, CollisionPointsMatchTheContactListOfTheSameStep) {
    struct Snapshot : Behaviour {
        std::vector<ContactPoint2D> fromCollision, fromList;
        void OnCollisionStay2D(Collision2D& c) override {
            fromCollision = c.contacts();
            GetComponent<Collider2D>()->GetContacts(fromList);
        }
    };
    auto* ground = test::MakeGround();
    auto* box = test::MakeBox({0, 0.5f});
    auto* rb = box->GetComponent<Rigidbody2D>();
    auto* snap = box->AddComponent<Snapshot>();
    Steps(3);
    rb->setVelocity({3, 0});  // sliding: the ground moves against it at both corners
    Steps(1);
    ASSERT_EQ(snap->fromCollision.size(), 2u);
    ASSERT_EQ(snap->fromList.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const ContactPoint2D& c = snap->fromCollision[i];
        const ContactPoint2D& l = snap->fromList[i];
        EXPECT_EQ(c.point, l.point) << i;
        EXPECT_EQ(c.normal, l.normal) << i;
        EXPECT_NEAR(c.normal.y, 1, 1e-4f) << i;
        EXPECT_EQ(c.separation, l.separation) << i;
        EXPECT_EQ(c.normalImpulse, l.normalImpulse) << i;
        EXPECT_EQ(c.tangentImpulse, l.tangentImpulse) << i;
        EXPECT_EQ(c.relativeVelocity, l.relativeVelocity) << i;
        EXPECT_LT(c.relativeVelocity.x, -1) << i;
        EXPECT_EQ(c.collider.get(), ground->GetComponent<Collider2D>()) << i;
        EXPECT_EQ(l.collider.get(), ground->GetComponent<Collider2D>()) << i;
        EXPECT_EQ(c.otherCollider.get(), box->GetComponent<Collider2D>()) << i;
        EXPECT_EQ(l.otherCollider.get(), box->GetComponent<Collider2D>()) << i;
        EXPECT_EQ(c.rigidbody.get(), nullptr) << i;
        EXPECT_EQ(l.rigidbody.get(), nullptr) << i;
        EXPECT_EQ(c.otherRigidbody.get(), rb) << i;
        EXPECT_EQ(l.otherRigidbody.get(), rb) << i;
    }
}

TEST_F(ContactTest, TouchingAndContactLists) {
    auto* ground = test::MakeGround();
    auto* b = test::MakeBall({0, 0.5f});
    Steps(5);
    auto* bc = b->GetComponent<Collider2D>();
    auto* gc = ground->GetComponent<Collider2D>();
    EXPECT_TRUE(bc->IsTouching(gc));
    EXPECT_TRUE(bc->IsTouchingLayers(1u << 0));
    EXPECT_FALSE(bc->IsTouchingLayers(1u << 5));
    std::vector<ContactPoint2D> pts;
    auto* rb = b->GetComponent<Rigidbody2D>();
    ASSERT_GE(rb->GetContacts(pts), 1);
    EXPECT_NEAR(pts[0].normal.y, 1, 1e-3f);
    EXPECT_EQ(pts[0].collider.get(), gc);
    // Filters by the normal's angle: up is 90 degrees.
    ContactFilter2D f;
    f.SetNormalAngle(80, 100);
    EXPECT_GE(bc->GetContacts(pts, f), 1);
    f.SetNormalAngle(170, 190);
    EXPECT_EQ(bc->GetContacts(pts, f), 0);
}

TEST_F(ContactTest, KinematicBodiesMeetStaticAndKinematicTriggers) {
    ZoneScene();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity({5, 0});
    Steps(60);
    EXPECT_EQ(zoneRec->Sequence(), "TriggerEnter:ball,TriggerStay:ball,TriggerExit:ball");
    EXPECT_EQ(ballRec->Sequence(), "TriggerEnter:zone,TriggerStay:zone,TriggerExit:zone");

    // Carried in kinematic, let go inside: one contact throughout.
    Runtime::Reset();
    ZoneScene();
    rb = ball->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity({5, 0});
    Steps(20);
    ASSERT_EQ(zoneRec->Count("TriggerEnter:ball"), 1);
    rb->setVelocity({});
    rb->setBodyType(RigidbodyType2D::Dynamic);
    Steps(5);
    rb->setBodyType(RigidbodyType2D::Kinematic);
    Steps(5);
    EXPECT_EQ(zoneRec->Count("TriggerEnter:ball"), 1) << zoneRec->Sequence();
    EXPECT_EQ(zoneRec->Count("TriggerExit:ball"), 0) << zoneRec->Sequence();
    // Disabled while inside: the exit comes at once.
    zone->GetComponent<Collider2D>()->setEnabled(false);
    EXPECT_EQ(zoneRec->events.back(), "TriggerExit:ball");

    // Two solid kinematic bodies never touch.
    Runtime::Reset();
    auto* a = test::MakeBox({0, 0}, {1, 1}, "a");
    auto* b = test::MakeBox({0.5f, 0}, {1, 1}, "b");
    a->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    b->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* rec = a->AddComponent<ContactRecorder>();
    Steps(5);
    EXPECT_TRUE(rec->events.empty());
}

// The kinematic-trigger scan looks again only at bodies that moved: pairs of bodies that stayed
// put go on as they were, a still world costs no look at all, and a static trigger moved onto a
// resting kinematic body is found from the trigger's side.
TEST_F(ContactTest, KinematicTriggerScanFollowsWhatMoved) {
    auto& contacts = physics_detail::World::Get().contacts;
    ZoneScene();
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity({5, 0});
    Steps(20);  // from x = -2 to the middle of the zone
    ASSERT_EQ(zoneRec->Count("TriggerEnter:ball"), 1) << zoneRec->Sequence();
    rb->setVelocity({});
    Steps(2);  // the last move is looked at
    const long long looked = contacts.scannedBodies;
    const int stays = zoneRec->Count("TriggerStay:ball");
    Steps(10);
    EXPECT_EQ(contacts.scannedBodies, looked) << "nothing moved: no body is looked at";
    EXPECT_EQ(zoneRec->Count("TriggerStay:ball"), stays + 10);
    EXPECT_EQ(zoneRec->Count("TriggerExit:ball"), 0);

    // The zone moved away (its first move gives it a body of its own), back onto the resting
    // ball, and away again: each time found from the zone's side, without a look at every body.
    zone->transform().setPosition({6, 0});
    Steps(3);
    const long long full = contacts.fullScans;
    for (float x : {0.0f, -6.0f, 0.0f}) {
        zone->transform().setPosition({x, 0});
        Steps(3);
    }
    EXPECT_EQ(zoneRec->Sequence(), "TriggerEnter:ball,TriggerStay:ball,TriggerExit:ball,TriggerEnter:ball,"
                                   "TriggerStay:ball,TriggerExit:ball,TriggerEnter:ball,TriggerStay:ball");
    EXPECT_EQ(ballRec->Count("TriggerEnter:zone"), 3);
    EXPECT_EQ(contacts.fullScans, full);

    // Two kinematic triggers, one moving through the other: found from the moving one.
    Runtime::Reset();
    auto* a = test::MakeZone({0, 0}, {1, 1}, "a");
    auto* b = test::MakeZone({-3, 0}, {1, 1}, "b");
    for (GameObject* go : {a, b}) go->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* rec = a->AddComponent<ContactRecorder>();
    b->GetComponent<Rigidbody2D>()->setVelocity({10, 0});
    Steps(30);
    EXPECT_EQ(rec->Sequence(), "TriggerEnter:b,TriggerStay:b,TriggerExit:b");
}

// A kinematic body keeps the list of still fixtures near it while it moves within reach, and
// asks the broad phase again only when it leaves: a static trigger that moves into that reach
// joins the list, so the body meets it later without a new look, and a trigger that goes leaves
// nothing behind.
TEST_F(ContactTest, KinematicBodiesMeetStillTriggersThatMovedNearThem) {
    auto& contacts = physics_detail::World::Get().contacts;
    auto* zone = test::MakeZone({20, 0}, {0.2f, 1}, "zone");
    auto* rec = zone->AddComponent<ContactRecorder>();
    auto* ball = test::MakeBall({0, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    Steps(1);
    zone->transform().setPosition({30, 0});  // its first move gives it a body of its own
    Steps(2);
    rb->setVelocity({1, 0});
    Steps(1);  // the ball looks around once
    rb->setVelocity({});
    Steps(1);
    const long long queries = contacts.nearQueries;
    const float x = ball->transform().position().x;
    zone->transform().setPosition({x + 0.7f, 0});  // near the ball, not on it
    Steps(2);
    EXPECT_TRUE(rec->events.empty());
    rb->setVelocity({1, 0});
    Steps(25);  // 0.5 m on: into the zone, still within the reach of its list
    EXPECT_EQ(rec->Sequence(), "TriggerEnter:ball,TriggerStay:ball");
    EXPECT_EQ(contacts.nearQueries, queries) << "met through the list, without a new look";
    Destroy(zone);
    Steps(30);  // on past where it stood
    EXPECT_GT(ball->transform().position().x, x + 1.0f);
}

// A kinematic trigger pair that no component could hear is passed over; a listener added later
// while the two overlap hears them meet then.
TEST_F(ContactTest, UnheardKinematicTriggerPairsWaitForAListener) {
    auto* zone = test::MakeZone({0, 0}, {2, 2}, "zone");
    auto* box = test::MakeZone({0, 0}, {1, 1}, "box");
    box->AddComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    Steps(3);
    auto* zc = zone->GetComponent<Collider2D>();
    auto* bc = box->GetComponent<Collider2D>();
    EXPECT_FALSE(Physics2D::IsTouching(zc, bc));
    auto* rec = zone->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(rec->Sequence(), "TriggerEnter:box,TriggerStay:box");
    EXPECT_TRUE(Physics2D::IsTouching(zc, bc));
}

TEST_F(ContactTest, ListenersAddedLaterHearContacts) {
    test::MakeGround();
    auto* b = test::MakeBall({0, 0.5f});
    Steps(10);
    auto* rec = b->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(rec->Count("CollisionStay:ground"), 2);
    DestroyImmediate(rec);
    auto* again = b->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(again->Count("CollisionStay:ground"), 1);
}

namespace {
// Components that handle one contact hook each, and one that handles none: a hook goes only to
// the components that handle it, and none of them may miss theirs.
struct HearsOne : Behaviour {
    std::vector<std::string> heard;
};
#define HEARS_ONE(Name, Hook, Arg, What)                   \
    struct Name final : HearsOne {                         \
        void Hook(Arg) override { heard.push_back(What); } \
    };
HEARS_ONE(HearsTriggerEnter, OnTriggerEnter2D, Collider2D&, "TriggerEnter")
HEARS_ONE(HearsTriggerStay, OnTriggerStay2D, Collider2D&, "TriggerStay")
HEARS_ONE(HearsTriggerExit, OnTriggerExit2D, Collider2D&, "TriggerExit")
HEARS_ONE(HearsCollisionEnter, OnCollisionEnter2D, Collision2D&, "CollisionEnter")
HEARS_ONE(HearsCollisionStay, OnCollisionStay2D, Collision2D&, "CollisionStay")
HEARS_ONE(HearsCollisionExit, OnCollisionExit2D, Collision2D&, "CollisionExit")
#undef HEARS_ONE
struct HearsNothing final : Behaviour {};

template <typename T> HearsOne* Add(GameObject* go) { return go->AddComponent<T>(); }
} // namespace

TEST_F(ContactTest, EachHookReachesTheComponentsThatHandleIt) {
    using Adder = HearsOne* (*)(GameObject*);
    struct Case {
        Adder add;
        bool trigger;
        const char* what;
    };
    const Case cases[] = {
        {&Add<HearsTriggerEnter>, true, "TriggerEnter"},     {&Add<HearsTriggerStay>, true, "TriggerStay"},
        {&Add<HearsTriggerExit>, true, "TriggerExit"},       {&Add<HearsCollisionEnter>, false, "CollisionEnter"},
        {&Add<HearsCollisionStay>, false, "CollisionStay"}, {&Add<HearsCollisionExit>, false, "CollisionExit"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Runtime::Reset();
        // The ball passes through a zone, or is stopped by a wall and pulled back off it.
        auto* wall = test::MakeZone({0, 0}, {1, 4}, "wall");
        wall->GetComponent<Collider2D>()->isTrigger = k.trigger;
        wall->AddComponent<HearsNothing>();  // something that hears nothing sits beside
        HearsOne* onWall = k.add(wall);
        auto* b = test::MakeBall({-2, 0}, 0.25f);
        b->AddComponent<HearsNothing>();
        HearsOne* onBall = k.add(b);
        auto* rb = b->GetComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({5, 0});
        Steps(25);
        if (!k.trigger) rb->setVelocity({-5, 0});
        Steps(35);
        for (HearsOne* h : {onWall, onBall}) {
            ASSERT_FALSE(h->heard.empty());
            for (auto& e : h->heard) EXPECT_EQ(e, k.what);
            if (std::string(k.what).find("Stay") == std::string::npos) EXPECT_EQ(h->heard.size(), 1u);
            else EXPECT_GE(h->heard.size(), 3u);
        }
    }
}

TEST_F(ContactTest, AStayHandlerAddedBesideOthersHearsTheNextStep) {
    test::MakeGround();
    auto* b = test::MakeBall({0, 0.5f});
    auto* enterOnly = b->AddComponent<HearsCollisionEnter>();
    Steps(10);
    EXPECT_EQ(enterOnly->heard.size(), 1u);
    // The pair's stays had no one to go to; from the next step they have.
    auto* stay = b->AddComponent<HearsCollisionStay>();
    Steps(2);
    EXPECT_EQ(stay->heard.size(), 2u);
    // The same when it is added while contacts are being delivered.
    struct AddsAStayHandler final : Behaviour {
        HearsOne* added = nullptr;
        void OnCollisionStay2D(Collision2D& c) override {
            if (!added) added = c.gameObject()->AddComponent<HearsCollisionStay>();
        }
    };
    auto* adder = b->AddComponent<AddsAStayHandler>();
    Steps(3);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_GE(adder->added->heard.size(), 2u);
}

namespace {
// Handles enters and stays, but says it needs the stays only while `wantStays` is set.
struct NarrowsItsHooks final : Behaviour, ContactHookFilter {
    bool wantStays = false;
    int enters = 0, stays = 0;
    std::uint8_t ContactHooksNeeded() const override {
        return kTriggerEnterHook | (wantStays ? kTriggerStayHook : 0) | kCollisionExitHook;
    }
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};
} // namespace

TEST_F(ContactTest, AComponentThatNarrowsItsHooksIsAskedAgainEveryStep) {
    auto* zone = test::MakeZone({0, 0}, {4, 4});
    auto* narrow = zone->AddComponent<NarrowsItsHooks>();
    auto* b = test::MakeBall({0, 0}, 0.25f);
    b->GetComponent<Rigidbody2D>()->setGravityScale(0);
    Steps(5);
    EXPECT_EQ(narrow->enters, 1);
    EXPECT_EQ(narrow->stays, 0);  // handled, but not needed
    narrow->wantStays = true;
    Steps(3);
    EXPECT_EQ(narrow->stays, 3);
    narrow->wantStays = false;
    Steps(3);
    EXPECT_EQ(narrow->stays, 3);
    // A recorder beside it hears every stay whatever its neighbour needs.
    auto* rec = zone->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(rec->Count("TriggerStay:ball"), 2);
}

namespace {
// Hears only the enters of its collisions: a pile of these has many lasting pairs and nobody
// hearing their stays.
struct EntersOnly final : Behaviour {
    int enters = 0;
    void OnCollisionEnter2D(Collision2D&) override { ++enters; }
};
} // namespace

// A step passes over the pairs when no collider in any pair hears stays; a listener that comes
// to one of them, or a collider freed in the middle of the pile, is met as before.
TEST_F(ContactTest, APileNobodyHearsTheStaysOfStillHearsThemOnceSomeoneListens) {
    test::MakeGround();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i) {
        auto* b = test::MakeBall({-7.5f + 0.5f * static_cast<float>(i), 0.25f + 0.5f * static_cast<float>(i % 2)}, 0.26f,
                                 "b" + std::to_string(i));
        b->AddComponent<EntersOnly>();
        balls.push_back(b);
    }
    Steps(30);
    int enters = 0;
    for (auto* b : balls) enters += b->GetComponent<EntersOnly>()->enters;
    EXPECT_GE(enters, 30);  // every ball met the ground or a neighbour
    auto* rec = balls[10]->AddComponent<ContactRecorder>();
    Steps(3);
    EXPECT_GE(rec->Count("CollisionStay:ground") + rec->Count("CollisionStay:b9") + rec->Count("CollisionStay:b11"), 3);
    // Freed while touching: its pairs and its place in the table go with it.
    DestroyImmediate(balls[11]);
    DestroyImmediate(balls[10]);
    Steps(3);
    auto* late = balls[20]->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_GE(late->Count("CollisionStay:ground") + late->Count("CollisionStay:b19") + late->Count("CollisionStay:b21"), 2);
    // A new world starts its table afresh: a ball from the old one counted there is not in it.
    Runtime::Reset();
    test::MakeGround();
    auto* b = test::MakeBall({0, 0.25f}, 0.25f);
    auto* fresh = b->AddComponent<ContactRecorder>();
    Steps(5);
    EXPECT_GE(fresh->Count("CollisionStay:ground"), 2);
}
