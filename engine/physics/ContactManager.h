#pragma once
// The pairs of colliders that touch, and the delivery of their enter, stay and exit hooks. The
// world steps the bodies; this keeps the contact table beside it, as Box2D keeps its contact
// manager apart from its world (internal to engine/physics).
#include "engine/physics/Collider2D.h"
#include "engine/physics/Convert.h"

#include <box2d/box2d.h>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng::physics_detail {

using ColliderKey = std::pair<const Collider2D*, const Collider2D*>;

// The same key whichever collider comes first.
inline ColliderKey KeyOf(const Collider2D* a, const Collider2D* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The colliders of a touching pair, with the Box2D contacts between their fixtures.
struct ContactPair {
    Ref<Collider2D> a, b;
    const Collider2D* pa = nullptr;
    const Collider2D* pb = nullptr;
    int count = 0;
    bool trigger = false;
    bool pendingExit = false;  // its contacts went with a body change; exit unless they come back
    long long enteredStep = -1;
    long long pendingStep = 0;
    std::vector<b2Contact*> contacts;
    Vec2 enterRelVel;  // velocity of b minus a when they met
};

struct PairKeyHash {
    std::size_t operator()(const ColliderKey& k) const {
        auto x = reinterpret_cast<std::uintptr_t>(k.first), y = reinterpret_cast<std::uintptr_t>(k.second);
        return std::hash<std::uintptr_t>()(x * 0x9E3779B97F4A7C15ull ^ (y >> 3));
    }
};

enum class ContactEvent { Enter, Stay, Exit };

// Fixtures of colliders used by an effector carry this category bit, so the per-contact hook can
// pass over every other contact without touching the colliders.
constexpr std::uint16_t kEffectorBit = 0x8000;

// Appends the points of contact `k` as one of its colliders sees them (`selfIsA`: the one on
// fixture A): the normal runs from the other collider towards it. Every point carries the
// colliders and bodies of `sides`. Nothing is added when the contact has no points or `filter`
// turns its normal away.
void AppendContactPoints(b2Contact* k, bool selfIsA, const ContactPoint2D& sides, std::vector<ContactPoint2D>& out,
                         const ContactFilter2D* filter = nullptr);

struct ContactManager final : b2ContactListener, b2ContactFilter {
    ContactManager() { Reset(); }
    // A new simulation: no pairs, every layer meeting every other.
    void Reset();

    // Which colliders may touch: the layer matrix and the pairs told to ignore each other.
    std::uint32_t layerMasks[32];
    std::set<ColliderKey> ignored;
    bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

    // The table, by pair.
    std::unordered_map<ColliderKey, std::shared_ptr<ContactPair>, PairKeyHash> pairs;
    bool Touching(const Collider2D* a, const Collider2D* b) const {
        auto it = pairs.find(KeyOf(a, b));
        return it != pairs.end() && it->second->count > 0;
    }
    // Counts the world's steps: a pair's stay starts on the step after its enter.
    long long stepIndex = 0;
    // Contacts that end while this is set belong to a body being remade: their exit waits two
    // steps for them to come back.
    bool softChange = false;

    // The simulation's contacts and our own (k == nullptr) come and go through these.
    void PairBegin(Collider2D* a, Collider2D* b, bool sensor, b2Contact* k);
    void PairEnd(Collider2D* a, Collider2D* b, b2Contact* k);
    // The simulation makes no contacts unless a body is dynamic; triggers still meet kinematic
    // and static colliders, so those overlaps are found here after each step. Only the bodies in
    // `moved` (kinematic or static ones whose pose changed since the last scan) are looked at,
    // unless the world changed in a way a pose cannot tell (`colliders`: the collider list's
    // version, or a count in `scanChanges`): then every kinematic body is. A pair nobody could
    // hear as a trigger is passed over before its shapes are tested.
    void ScanKinematicTriggers(b2World& world, const std::vector<Rigidbody2D*>& bodies, std::vector<b2Body*>& moved,
                               std::uint64_t colliders);
    // Moves on with every change that may make or end a kinematic trigger pair without a body
    // moving: bodies made, enabled or disabled or of another type, collision filters changed.
    std::uint64_t scanChanges = 1;
    // Moves on whenever a fixture on a static body is made or destroyed: the scan's lists of the
    // still fixtures near each kinematic one start again.
    std::uint64_t staticFixtures = 0;
    // A fixture about to be destroyed: the scan forgets the list it kept for it.
    void ForgetFixture(b2Fixture* f);
    // What the last scans did: full ones, bodies looked at, and broad-phase queries made for the
    // lists of still fixtures near each kinematic one (for the tests and measuring tools).
    long long fullScans = 0, scannedBodies = 0, nearQueries = 0;
    bool HasManualPairs() const { return !manual_.empty(); }
    // Our own contacts of a collider that leaves the simulation.
    void DropManual(const Collider2D* c);
    // A collider freed while the table still counts pairs with it leaves its list of them.
    void Forget(Collider2D* c);
    // Whether any collider used by an effector is in a pair now (else the effectors act on nothing).
    bool AnyPairOf(const Collider2D& c) const { return c.pairEpoch_ == pairEpoch_ && c.pairCount_ > 0; }
    // Exits held for a body change that did not come back: those of `c`, or (c == nullptr) those
    // whose two steps are up.
    void FinalizeExitsOf(const Collider2D* c);
    // Delivers the queued enters and exits, and what handlers add meanwhile.
    void FlushEvents();
    // After a step: queued events, the stays of every lasting pair, the held exits now due
    // (`colliders`: those in the world).
    // `version` moves on whenever the list of colliders changes.
    void DispatchStep(const std::vector<Collider2D*>& colliders, std::uint64_t version);

    // Box2D callbacks.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* old) override;

private:
    void DispatchStays(const std::vector<Collider2D*>& colliders, std::uint64_t version);
    // The pair count of each of a new or gone pair's colliders (see paired_).
    void CountPair(Collider2D* c);
    void UncountPair(const ContactPair& p);
    void Unlist(Collider2D* c);
    void Deliver(const std::shared_ptr<ContactPair>& pair, ContactEvent kind, Vec2 relVelBA);
    // The hooks the components of a collider's object and its body's object handle (`fresh`: as
    // they are now, even within a dispatch, without keeping the answer).
    std::uint8_t Listens(Collider2D& c, bool fresh = false);
    // Whether an event of the pair reaches any component that handles it.
    bool Heard(Collider2D& a, Collider2D& b, bool trigger, ContactEvent kind);
    // Whether a trigger event of a pair with `c` may reach a component (filtering ones count).
    bool HearsTriggers(Collider2D* c);
    static Vec2 BodyVel(const Collider2D* c);

    struct QueuedEvent {
        ContactEvent kind;
        std::shared_ptr<ContactPair> pair;
        Vec2 relVel;
    };
    std::deque<QueuedEvent> events_;
    // The colliders that are in any pair, so a step can ask them whether anyone hears stays
    // without walking every pair (a pile of touching coins makes thousands). Counts on a collider
    // hold only for the epoch they were made in: a reset starts a new one.
    std::vector<Collider2D*> paired_;
    std::uint32_t pairEpoch_ = 1;
    std::vector<std::shared_ptr<ContactPair>> pendingExits_;
    std::set<std::pair<b2Fixture*, b2Fixture*>> manual_;  // our own trigger contacts, by fixtures
    // What the last kinematic scan saw: the collider list's version, the change counts.
    std::uint64_t scanColliders_ = 0, scanChangesSeen_ = 0, scanLayers_ = 0, scanComponents_ = 0;
    std::unordered_map<b2Contact*, bool> oneWay_;          // platform contacts decided: solid or passing
    // For each child of a kinematic fixture: a box around it and the children of fixtures on
    // static bodies whose boxes met it. While the child stays inside its box, the still fixtures it
    // can meet are on that list (a static body that moves joins the lists its boxes meet), and
    // the broad phase is asked again only when it leaves.
    struct NearKey {
        b2Fixture* fixture;
        int child;
        bool operator==(const NearKey&) const = default;
    };
    struct NearKeyHash {
        std::size_t operator()(const NearKey& k) const {
            return std::hash<std::uintptr_t>()(reinterpret_cast<std::uintptr_t>(k.fixture) * 31u + static_cast<unsigned>(k.child));
        }
    };
    struct NearList {
        bool made = false;
        bool sensor = false;  // made for a trigger (which meets solid fixtures too)
        b2AABB box;
        std::vector<NearKey> statics;
    };
    std::unordered_map<NearKey, NearList, NearKeyHash> near_;
    // Valid while the counts they were made at hold and every step since was scanned.
    std::uint64_t nearChanges_ = 0, nearStatics_ = 0;
    long long nearStep_ = -1;
    struct Kinematic {
        b2Fixture* fixture;
        b2AABB box;
        bool sensor;
    };
    std::vector<Kinematic> kinematic_;  // this scan's children of fixtures on kinematic bodies
    std::vector<std::shared_ptr<ContactPair>> scratch_;
    bool flushing_ = false;
    bool dispatching_ = false;
    // When the last look found no collider that anyone could hear: the collider list's version
    // and the component count it was made at (while both hold, the answer holds).
    std::uint64_t quietList_ = 0, quietComponents_ = 0;
    bool gathering_ = false;  // the stays of a dispatch are being gathered
    // Counts the looks at who listens: a collider's answer holds within the look it was made in
    // (one for a step's enters and exits, one for its stays).
    long long lookEpoch_ = 0;
};

} // namespace eng::physics_detail
