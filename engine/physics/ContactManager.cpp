#include "engine/physics/ContactManager.h"

#include "engine/physics/ByClass.h"
#include "engine/physics/ContactHooks.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OverriddenHooks.h"

#include <algorithm>
#include <cmath>

namespace eng::physics_detail {

void AppendContactPoints(b2Contact* k, bool selfIsA, const ContactPoint2D& sides, std::vector<ContactPoint2D>& out,
                         const ContactFilter2D* filter) {
    const b2Manifold* m = k->GetManifold();
    if (m->pointCount == 0) return;
    b2WorldManifold wm;
    k->GetWorldManifold(&wm);
    Vec2 n = V(wm.normal);
    if (selfIsA) n = -n;  // the manifold's normal runs from A to B
    if (filter && filter->IsFilteringNormalAngle(n)) return;
    b2Body* sb = (selfIsA ? k->GetFixtureA() : k->GetFixtureB())->GetBody();
    b2Body* ob = (selfIsA ? k->GetFixtureB() : k->GetFixtureA())->GetBody();
    for (int i = 0; i < m->pointCount; ++i) {
        ContactPoint2D cp = sides;
        cp.point = V(wm.points[i]);
        cp.normal = n;
        cp.separation = wm.separations[i];
        cp.normalImpulse = m->points[i].normalImpulse;
        cp.tangentImpulse = m->points[i].tangentImpulse;
        cp.relativeVelocity =
            V(ob->GetLinearVelocityFromWorldPoint(wm.points[i]) - sb->GetLinearVelocityFromWorldPoint(wm.points[i]));
        out.push_back(cp);
    }
}

void ContactManager::Reset() {
    pairs.clear();
    paired_.clear();
    ++pairEpoch_;
    ++scanChanges;  // a new world: the next scan looks at every kinematic body
    manual_.clear();
    pendingExits_.clear();
    events_.clear();
    oneWay_.clear();
    near_.clear();
    kinematic_.clear();
    ignored.clear();
    for (auto& m : layerMasks) m = 0xFFFFFFFFu;
    stepIndex = 0;
    quietList_ = quietComponents_ = 0;
}

Vec2 ContactManager::BodyVel(const Collider2D* c) {
    b2Body* b = c->body_;
    return b ? V(b->GetLinearVelocity()) : Vec2{};
}

// --- the table ---

bool ContactManager::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return true;
    if (!LayersCollide(a->layer_, b->layer_)) return false;
    if (!ignored.empty() && ignored.count(KeyOf(a, b))) return false;
    return true;
}

void ContactManager::BeginContact(b2Contact* k) {
    Collider2D* a = ColliderOf(k->GetFixtureA());
    Collider2D* b = ColliderOf(k->GetFixtureB());
    if (!a || !b) return;
    PairBegin(a, b, k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor(), k);
}

void ContactManager::PairBegin(Collider2D* a, Collider2D* b, bool sensor, b2Contact* k) {
    auto key = KeyOf(a, b);
    auto& slot = pairs[key];
    if (!slot) {
        slot = std::make_shared<ContactPair>();
        slot->pa = key.first;
        slot->pb = key.second;
        slot->a = const_cast<Collider2D*>(key.first);
        slot->b = const_cast<Collider2D*>(key.second);
        CountPair(a);
        CountPair(b);
    }
    ContactPair& p = *slot;
    if (k) p.contacts.push_back(k);
    if (++p.count != 1) return;
    p.trigger = sensor;
    if (p.pendingExit) {  // back after a body change: nothing happened for the game
        p.pendingExit = false;
        return;
    }
    p.enteredStep = stepIndex;
    p.enterRelVel = BodyVel(p.pb) - BodyVel(p.pa);
    events_.push_back({ContactEvent::Enter, slot, p.enterRelVel});
}

void ContactManager::EndContact(b2Contact* k) {
    oneWay_.erase(k);
    Collider2D* a = ColliderOf(k->GetFixtureA());
    Collider2D* b = ColliderOf(k->GetFixtureB());
    if (!a || !b) return;
    PairEnd(a, b, k);
}

void ContactManager::PairEnd(Collider2D* a, Collider2D* b, b2Contact* k) {
    auto it = pairs.find(KeyOf(a, b));
    if (it == pairs.end()) return;
    auto p = it->second;
    if (k) {
        auto& v = p->contacts;
        auto ci = std::find(v.begin(), v.end(), k);
        if (ci == v.end()) return;
        v.erase(ci);
    }
    if (--p->count > 0) return;
    if (softChange) {
        p->pendingExit = true;
        p->pendingStep = stepIndex;
        pendingExits_.push_back(p);
        return;
    }
    pairs.erase(it);
    UncountPair(*p);
    events_.push_back({ContactEvent::Exit, p, BodyVel(p->pb) - BodyVel(p->pa)});
}

void ContactManager::CountPair(Collider2D* c) {
    if (c->pairEpoch_ != pairEpoch_) {
        c->pairEpoch_ = pairEpoch_;
        c->pairCount_ = 0;
        c->pairedAt_ = -1;
    }
    if (c->pairCount_++ > 0) return;
    c->pairedAt_ = static_cast<int>(paired_.size());
    paired_.push_back(c);
}

void ContactManager::Unlist(Collider2D* c) {
    const auto i = static_cast<std::size_t>(c->pairedAt_);
    if (c->pairEpoch_ != pairEpoch_ || c->pairedAt_ < 0 || i >= paired_.size() || paired_[i] != c) return;
    paired_[i] = paired_.back();
    paired_[i]->pairedAt_ = static_cast<int>(i);
    paired_.pop_back();
    c->pairedAt_ = -1;
}

void ContactManager::UncountPair(const ContactPair& p) {
    // A collider already freed left the list as it went (Forget).
    for (Collider2D* c : {p.a.get(), p.b.get()}) {
        if (!c || c->pairEpoch_ != pairEpoch_ || c->pairCount_ <= 0) continue;
        if (--c->pairCount_ == 0) Unlist(c);
    }
}

void ContactManager::Forget(Collider2D* c) {
    Unlist(c);
    c->pairCount_ = 0;
}

void ContactManager::FinalizeExitsOf(const Collider2D* c) {
    for (auto& p : pendingExits_) {
        if (!p) continue;
        if (!p->pendingExit || p->count > 0) {  // came back
            p->pendingExit = false;
            p.reset();
            continue;
        }
        if (c && p->pa != c && p->pb != c) continue;
        // Contacts come back within two steps: found at the end of one, touching in the next.
        if (!c && stepIndex < p->pendingStep + 2) continue;
        p->pendingExit = false;
        auto it = pairs.find({p->pa, p->pb});
        if (it != pairs.end() && it->second == p) {
            pairs.erase(it);
            UncountPair(*p);
        }
        events_.push_back({ContactEvent::Exit, p, {}});
        p.reset();
    }
    pendingExits_.erase(std::remove(pendingExits_.begin(), pendingExits_.end(), nullptr), pendingExits_.end());
}

namespace {
bool FixturesOverlap(b2Fixture* f, b2Fixture* g) {
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
        for (int j = 0; j < g->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(f->GetShape(), i, g->GetShape(), j, f->GetBody()->GetTransform(),
                              g->GetBody()->GetTransform()))
                return true;
    return false;
}
} // namespace

void ContactManager::ScanKinematicTriggers(b2World& world, const std::vector<Rigidbody2D*>& bodies,
                                           std::vector<b2Body*>& moved, std::uint64_t colliders) {
    // A pose tells nothing of a collider made or gone, a body switched or retyped, a filter or a
    // listener changed: after any of those every kinematic body is looked at again.
    const bool full = colliders != scanColliders_ || scanChanges != scanChangesSeen_ ||
                      GameObject::layerChanges() != scanLayers_ || GameObject::componentChanges() != scanComponents_;
    scanColliders_ = colliders;
    scanChangesSeen_ = scanChanges;
    scanLayers_ = GameObject::layerChanges();
    scanComponents_ = GameObject::componentChanges();
    // The lists of still fixtures near kinematic ones hold while these counts do and no step went
    // unscanned (a static body that moved meanwhile would be missing from them).
    if (scanChanges != nearChanges_ || staticFixtures != nearStatics_ || stepIndex != nearStep_ + 1) near_.clear();
    nearChanges_ = scanChanges;
    nearStatics_ = staticFixtures;
    nearStep_ = stepIndex;
    if (!full && moved.empty()) return;  // nothing moved: the overlaps are those of the last scan
    std::set<std::pair<b2Fixture*, b2Fixture*>> now;
    struct CB : b2QueryCallback {
        ContactManager* m;
        b2Fixture* f;
        bool kinematicOnly;  // a static body looks for kinematic ones only
        std::set<std::pair<b2Fixture*, b2Fixture*>>* now;
        bool ReportFixture(b2Fixture* g) override {
            b2Body* gb = g->GetBody();
            if (gb == f->GetBody() || gb->GetType() == b2_dynamicBody || !gb->IsEnabled()) return true;
            if (kinematicOnly && gb->GetType() != b2_kinematicBody) return true;
            if (!f->IsSensor() && !g->IsSensor()) return true;
            if (!m->ShouldCollide(f, g)) return true;
            Collider2D* a = ColliderOf(f);
            Collider2D* b = ColliderOf(g);
            if (a && b && !m->HearsTriggers(a) && !m->HearsTriggers(b)) return true;
            if (!FixturesOverlap(f, g)) return true;
            now->insert(f < g ? std::make_pair(f, g) : std::make_pair(g, f));
            return true;
        }
    } cb;
    cb.m = this;
    cb.now = &now;
    // Two shapes that overlap have boxes that meet; the margin covers the rounding of the boxes.
    // Only pairs whose boxes meet are handed to the tests above, which decide as before.
    constexpr float kNear = 0.01f;
    // How far a kinematic child may move before its list of still fixtures is made again.
    constexpr float kReach = 1.0f;
    auto grown = [](b2AABB a, float by) {
        a.lowerBound -= b2Vec2(by, by);
        a.upperBound += b2Vec2(by, by);
        return a;
    };
    kinematic_.clear();
    for (auto* rb : bodies)
        if (b2Body* b = rb->body(); b && b->GetType() == b2_kinematicBody && b->IsEnabled())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
                    kinematic_.push_back({f, f->GetAABB(child), f->IsSensor()});
    // A static body that moved joins the lists whose boxes its children now meet.
    for (b2Body* b : moved) {
        if (b->GetType() != b2_staticBody || near_.empty()) continue;
        for (b2Fixture* g = b->GetFixtureList(); g; g = g->GetNext())
            for (int child = 0; child < g->GetShape()->GetChildCount(); ++child)
                for (auto& [key, list] : near_) {
                    if ((!list.sensor && !g->IsSensor()) || !b2TestOverlap(list.box, g->GetAABB(child))) continue;
                    const NearKey k{g, child};
                    if (std::find(list.statics.begin(), list.statics.end(), k) == list.statics.end()) list.statics.push_back(k);
                }
    }
    // Two solid fixtures never meet here, and whether a fixture is a trigger changes only when it
    // is made again (a static one then starts every list again, a kinematic one its own).
    struct Collect {
        const b2BroadPhase* bp;
        std::vector<NearKey>* out;
        bool sensor;  // the kinematic child's own fixture is a trigger
        bool QueryCallback(int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* g = proxy->fixture;
            if (g->GetBody()->GetType() == b2_staticBody && (sensor || g->IsSensor())) out->push_back({g, proxy->childIndex});
            return true;
        }
    };
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    auto look = [&](b2Body* b) {
        if (!b->IsEnabled() || b->GetType() == b2_dynamicBody) return;
        ++scannedBodies;
        const bool still = b->GetType() == b2_staticBody;
        cb.kinematicOnly = still;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            cb.f = f;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB box = grown(f->GetAABB(child), kNear);
                const bool sensor = f->IsSensor();
                for (const Kinematic& k : kinematic_)
                    if ((sensor || k.sensor) && b2TestOverlap(box, k.box)) cb.ReportFixture(k.fixture);
                if (still) continue;  // a static body looks for kinematic ones only
                NearList& list = near_[NearKey{f, child}];
                if (!list.made || !list.box.Contains(box) || list.sensor != sensor) {
                    list.made = true;
                    list.sensor = sensor;
                    ++nearQueries;
                    list.box = grown(box, kReach);
                    list.statics.clear();
                    Collect collect;
                    collect.bp = &bp;
                    collect.out = &list.statics;
                    collect.sensor = sensor;
                    bp.Query(&collect, list.box);
                }
                for (const NearKey& k : list.statics)
                    if (b2TestOverlap(box, k.fixture->GetAABB(k.child))) cb.ReportFixture(k.fixture);
            }
        }
    };
    if (full) {
        ++fullScans;
        for (auto* rb : bodies)
            if (b2Body* b = rb->body(); b && b->GetType() == b2_kinematicBody) look(b);
    } else {
        // The pairs of bodies that stayed put stand as they were; the moved ones look again.
        std::sort(moved.begin(), moved.end());
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        auto isMoved = [&](b2Fixture* f) { return std::binary_search(moved.begin(), moved.end(), f->GetBody()); };
        for (auto& m : manual_)
            if (!isMoved(m.first) && !isMoved(m.second)) now.insert(m);
        for (b2Body* b : moved) look(b);
    }
    if (now.empty() && manual_.empty()) return;
    for (auto& m : manual_) {
        if (now.count(m)) continue;
        // Still overlapping but no longer ours to report (a body turned dynamic): the simulation's
        // own contact takes over without an exit in between.
        bool was = softChange;
        softChange = m.first->GetBody()->IsEnabled() && m.second->GetBody()->IsEnabled() &&
                     FixturesOverlap(m.first, m.second);
        PairEnd(ColliderOf(m.first), ColliderOf(m.second), nullptr);
        softChange = was;
    }
    for (auto& m : now)
        if (!manual_.count(m)) PairBegin(ColliderOf(m.first), ColliderOf(m.second), true, nullptr);
    manual_ = std::move(now);
}

void ContactManager::ForgetFixture(b2Fixture* f) {
    if (near_.empty()) return;
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) near_.erase(NearKey{f, child});
}

void ContactManager::DropManual(const Collider2D* c) {
    if (manual_.empty()) return;
    for (auto it = manual_.begin(); it != manual_.end();) {
        if (ColliderOf(it->first) == c || ColliderOf(it->second) == c) {
            PairEnd(ColliderOf(it->first), ColliderOf(it->second), nullptr);
            it = manual_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactManager::PreSolve(b2Contact* k, const b2Manifold*) {
    if (((k->GetFixtureA()->GetFilterData().categoryBits | k->GetFixtureB()->GetFilterData().categoryBits) &
         kEffectorBit) == 0)
        return;
    Collider2D* a = ColliderOf(k->GetFixtureA());
    Collider2D* b = ColliderOf(k->GetFixtureB());
    if (!a || !b || !(a->usedByEffector || b->usedByEffector)) return;
    // What a surface set on the contact lasts until changed: start from the plain contact.
    k->SetTangentSpeed(0);
    k->ResetFriction();
    k->ResetRestitution();
    for (int side = 0; side < 2; ++side) {
        Collider2D* mine = side == 0 ? a : b;
        Collider2D* theirs = side == 0 ? b : a;
        if (!mine->usedByEffector) continue;
        GameObject& go = mine->gameObject();
        if (auto* pe = go.GetComponent<PlatformEffector2D>(); pe && pe->isActiveAndEnabled() && pe->Accepts(*theirs)) {
            auto it = oneWay_.find(k);
            if (it == oneWay_.end()) {
                b2WorldManifold wm;
                k->GetWorldManifold(&wm);
                Vec2 n = V(wm.normal);  // from A to B
                if (side == 1) n = -n;
                it = oneWay_.emplace(k, pe->Solid(n)).first;
            }
            if (!it->second) k->SetEnabled(false);
        }
        if (auto* se = go.GetComponent<SurfaceEffector2D>(); se && se->isActiveAndEnabled() && se->Accepts(*theirs)) {
            // The solver's tangent runs the same way whichever fixture is first, so the sign holds.
            if (std::isfinite(se->speed)) k->SetTangentSpeed(se->speed);
            if (!se->useFriction) k->SetFriction(std::max(se->forceScale, 0.01f));
            if (!se->useBounce) k->SetRestitution(0);
        }
    }
}

// --- delivery ---

namespace {
// What Listens() answers: one bit for each hook, and whether anything but the physics components
// sits on the objects at all.
constexpr std::uint8_t kAnyComponent = 0x80;
constexpr std::uint8_t kFiltered = 0x40;  // some component narrows its hooks: asked again each step
constexpr std::uint8_t HookBit(bool trigger, ContactEvent kind) {
    return static_cast<std::uint8_t>(1u << ((trigger ? 0 : 3) + static_cast<int>(kind)));
}
static_assert(HookBit(true, ContactEvent::Stay) == kTriggerStayHook &&
              HookBit(false, ContactEvent::Exit) == kCollisionExitHook);

using TriggerFn = void (Component::*)(Collider2D&);
using CollisionFn = void (Component::*)(Collision2D&);
constexpr TriggerFn kTriggerFns[3] = {&Component::OnTriggerEnter2D, &Component::OnTriggerStay2D,
                                      &Component::OnTriggerExit2D};
constexpr CollisionFn kCollisionFns[3] = {&Component::OnCollisionEnter2D, &Component::OnCollisionStay2D,
                                          &Component::OnCollisionExit2D};

bool PhysicsPart(Component* x) {
    return dynamic_cast<Transform*>(x) || dynamic_cast<Collider2D*>(x) || dynamic_cast<Rigidbody2D*>(x) ||
           dynamic_cast<Effector2D*>(x) || dynamic_cast<Joint2D*>(x);
}

// The hooks a component's class handles. The physics components never act on contacts (and where
// overrides cannot be told, that is all the runtime knows of them).
std::uint8_t HooksOfClass(Component* c) {
    if (PhysicsPart(c)) return 0;
    std::uint8_t m = 0;
    for (int k = 0; k < 3; ++k) {
        const auto kind = static_cast<ContactEvent>(k);
        if (OverridesHook(c, kTriggerFns[k])) m |= HookBit(true, kind);
        if (OverridesHook(c, kCollisionFns[k])) m |= HookBit(false, kind);
    }
    return m;
}

// What a component class handles, and where its filter sits when it narrows its hooks: the same
// for every object of the class, so kept by its virtual table (a slot of a small table for each).
struct ClassHooks {
    std::uint8_t hooks = 0;
    bool filters = false;
    std::ptrdiff_t filterAt = 0;
};
const ClassHooks& ClassOf(Component* c) {
    static ByClass<ClassHooks> table;
    return table.Get(c, [](const Component* k) {
        auto* x = const_cast<Component*>(k);
        ClassHooks e;
        e.hooks = HooksOfClass(x);
        const auto* f = dynamic_cast<const ContactHookFilter*>(x);
        e.filters = f != nullptr;
        e.filterAt = f ? reinterpret_cast<const char*>(f) - reinterpret_cast<const char*>(x) : 0;
        return e;
    });
}

// Calls `hook` on the components of the collider's object and its body's object. Only pairs that
// some component handles get here; the others' empty hooks cost less than telling them apart.
template <typename F> void ToObjects(Collider2D& self, F hook) {
    GameObject* first = &self.gameObject();
    Rigidbody2D* rb = self.attachedRigidbody();
    GameObject* second = rb ? &rb->gameObject() : nullptr;
    if (second == first) second = nullptr;
    for (GameObject* go : {first, second}) {
        if (!go || go->destroyMarked() || !go->activeInHierarchy()) continue;
        const auto& comps = go->components();
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (c->destroyed()) continue;
            hook(*c);
        }
    }
}
} // namespace

namespace {
// Components of an object, as the size and newest component of its list: adding always changes
// the newest (generations are never handed out twice), removing alone always changes the size.
inline std::uint64_t ListKey(const GameObject& go) {
    const auto& comps = go.components();
    return comps.empty() ? 0 : static_cast<std::uint64_t>(comps.size()) << 32 | comps.back()->generation();
}

// The answer is kept in the low byte of a collider's key, both objects' lists above it.
constexpr std::uintptr_t kAnswer = 0xFF;
inline std::uintptr_t ListsKey(const GameObject* first, const GameObject* second) {
    std::uint64_t k = ListKey(*first) * 0x9E3779B97F4A7C15ull ^ (second ? ListKey(*second) : 0);
    std::uintptr_t key = static_cast<std::uintptr_t>(k << 8);
    return key ? key : 0x100;  // never 0: a collider not yet looked at has no answer
}
// The hooks of the objects' components; those that filter their hooks say which they need now.
std::uint8_t HookBitsOn(GameObject* first, GameObject* second, bool& filtered) {
    std::uint8_t m = 0;
    for (GameObject* go : {first, second}) {
        if (!go) continue;
        for (auto& k : go->components()) {
            Component* x = k.get();
            const ClassHooks& cls = ClassOf(x);
            std::uint8_t h = cls.hooks;  // none for the physics components
            if (!h) continue;
            if (cls.filters) {
                filtered = true;
                h &= reinterpret_cast<const ContactHookFilter*>(reinterpret_cast<const char*>(x) + cls.filterAt)
                         ->ContactHooksNeeded();
            }
            m |= h;
        }
    }
    return m;
}

// Made again only when a list changed: kept out of line so the usual look stays short.
[[gnu::noinline]] std::uint8_t HooksOn(GameObject* first, GameObject* second) {
    std::uint8_t m = 0;
    for (GameObject* go : {first, second}) {
        if (!go) continue;
        for (auto& k : go->components())
            if (!PhysicsPart(k.get())) m |= kAnyComponent;  // the physics components never act on contacts
    }
    if (!m) return 0;
    bool filtered = false;
    m |= HookBitsOn(first, second, filtered);
    return filtered ? m | kFiltered : m;
}

// A stored answer as it holds in a new step: what filtering components need is asked again.
inline std::uint8_t Renewed(std::uint8_t stored, GameObject* first, GameObject* second) {
    if (!(stored & kFiltered)) return stored;
    bool filtered = false;
    return static_cast<std::uint8_t>((stored & (kAnyComponent | kFiltered)) | HookBitsOn(first, second, filtered));
}
} // namespace

std::uint8_t ContactManager::Listens(Collider2D& c, bool fresh) {
    // Within one step's dispatch the answer is kept; outside it, components may have changed.
    if (!fresh && dispatching_ && c.listenStep_ == lookEpoch_) return static_cast<std::uint8_t>(c.listenKey_ & kAnswer);
    GameObject* first = &c.gameObject();
    Rigidbody2D* rb = c.attached_ ? c.rbRaw_ : c.rigidbody_.get();
    GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
    std::uintptr_t key = ListsKey(first, second);
    if (key == (c.listenKey_ & ~kAnswer)) {
        // Already this dispatch's answer: what filtering components need was asked at its first look.
        if (dispatching_ && c.listenStep_ == lookEpoch_) return static_cast<std::uint8_t>(c.listenKey_ & kAnswer);
        std::uint8_t m = Renewed(static_cast<std::uint8_t>(c.listenKey_ & kAnswer), first, second);
        if (fresh) return m;
        c.listenStep_ = lookEpoch_;
        c.listenKey_ = key | m;
        return m;
    }
    std::uint8_t m = HooksOn(first, second);
    if (fresh) return m;  // a look within the step leaves the step's answer as it was
    c.listenStep_ = lookEpoch_;
    c.listenKey_ = key | m;
    c.listens_ = m != 0;
    return m;
}

bool ContactManager::Heard(Collider2D& a, Collider2D& b, bool trigger, ContactEvent kind) {
    std::uint8_t ma = Listens(a), mb = Listens(b);
    if (!((ma | mb) & kAnyComponent)) return false;
    const std::uint8_t bit = HookBit(trigger, kind);
    if ((ma | mb) & bit) return true;
    // A collider out of the world delivers to the body above it, which its answer does not
    // cover: there the hooks themselves decide.
    if (!a.attached_ || !b.attached_) return true;
    // A component added during this step's dispatch is heard as soon as it comes: only when a
    // list changed since the step's answer is it worked out again.
    // Gathering the stays runs no hooks, and every answer it reads was made within it.
    if (!dispatching_ || gathering_) return false;
    auto kept = [](const Collider2D& c) {
        const GameObject* first = &c.gameObject();
        const Rigidbody2D* rb = c.rbRaw_;
        const GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
        return ListsKey(first, second) == (c.listenKey_ & ~kAnswer);
    };
    if (kept(a) && kept(b)) return false;
    return ((Listens(a, true) | Listens(b, true)) & bit) != 0;
}

bool ContactManager::HearsTriggers(Collider2D* c) {
    return (Listens(*c) & (kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook | kFiltered)) != 0;
}

void ContactManager::Deliver(const std::shared_ptr<ContactPair>& pair, ContactEvent kind, Vec2 relVelBA) {
    ContactPair& p = *pair;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    if (!Heard(*a, *b, p.trigger, kind)) return;
    if (p.trigger) {
        auto send = [kind](Collider2D& self, Collider2D& other) {
            ToObjects(self, [&](Component& c) {
                switch (kind) {
                case ContactEvent::Enter: c.OnTriggerEnter2D(other); break;
                case ContactEvent::Stay: c.OnTriggerStay2D(other); break;
                case ContactEvent::Exit: c.OnTriggerExit2D(other); break;
                }
            });
        };
        send(*a, *b);
        if (p.a.get() && p.b.get()) send(*b, *a);
        return;
    }
    std::shared_ptr<const ContactPair> live = p.count > 0 ? pair : nullptr;
    auto send = [&](Collider2D& self, Collider2D& other, bool flip) {
        Collision2D col;
        col.collider_ = &other;
        col.otherCollider_ = &self;
        col.rigidbody_ = other.attachedRigidbody();
        col.otherRigidbody_ = self.attachedRigidbody();
        col.relativeVelocity_ = flip ? -relVelBA : relVelBA;
        col.flip_ = flip;
        col.pair_ = kind == ContactEvent::Exit ? nullptr : live;
        ToObjects(self, [&](Component& c) {
            switch (kind) {
            case ContactEvent::Enter: c.OnCollisionEnter2D(col); break;
            case ContactEvent::Stay: c.OnCollisionStay2D(col); break;
            case ContactEvent::Exit: c.OnCollisionExit2D(col); break;
            }
        });
    };
    // relVelBA is b's velocity minus a's: what a sees coming at it.
    send(*a, *b, false);
    if (p.a.get() && p.b.get()) send(*b, *a, true);
}

void ContactManager::FlushEvents() {
    if (flushing_) return;  // the outer loop picks up what handlers add
    flushing_ = true;
    while (!events_.empty()) {
        QueuedEvent e = std::move(events_.front());
        events_.pop_front();
        Deliver(e.pair, e.kind, e.relVel);
    }
    flushing_ = false;
}

void ContactManager::DispatchStays(const std::vector<Collider2D*>& colliders, std::uint64_t version) {
    // What Listens() answers in the step, without the call when a collider in the world kept
    // its components (the usual case).
    auto look = [this](Collider2D& c) -> std::uint8_t {
        if (c.listenStep_ != lookEpoch_) {
            GameObject* first = &c.gameObject();
            Rigidbody2D* rb = c.rbRaw_;
            GameObject* second = rb && &rb->gameObject() != first ? &rb->gameObject() : nullptr;
            const std::uintptr_t key = ListsKey(first, second);
            if (!c.attached_ || key != (c.listenKey_ & ~kAnswer)) return Listens(c);
            c.listenStep_ = lookEpoch_;
            if (c.listenKey_ & kFiltered) c.listenKey_ = key | Renewed(static_cast<std::uint8_t>(c.listenKey_ & kAnswer), first, second);
        }
        return static_cast<std::uint8_t>(c.listenKey_ & kAnswer);
    };
    scratch_.clear();
    // Answers made before the enters and exits just delivered are made again (their hooks may
    // have added components).
    ++lookEpoch_;
    // A touching pair has both colliders in the world: when none of those has a component that
    // could hear it, no pair needs a look.
    // Nobody was found last time, and neither the colliders nor any object's components changed
    // since: nobody is there now either.
    if (version == quietList_ && GameObject::componentChanges() == quietComponents_) {
        FlushEvents();
        return;
    }
    bool anyone = false;
    for (Collider2D* c : colliders)
        if (look(*c) & kAnyComponent) {
            anyone = true;
            break;
        }
    if (!anyone) {
        quietList_ = version;
        quietComponents_ = GameObject::componentChanges();
        FlushEvents();
        return;
    }
    quietList_ = 0;
    // Only a collider in a pair whose answer holds a stay (or one out of the world, which
    // delivers to the body above it) can make a pair's stay heard: when none does, no pair is
    // looked at. The answers made here are those the walk below would make.
    bool stays = false;
    for (std::size_t i = 0; i < paired_.size() && !stays; ++i) {
        Collider2D& c = *paired_[i];
        stays = !c.attached_ || (look(c) & (kTriggerStayHook | kCollisionStayHook));
    }
    if (!stays) {
        FlushEvents();
        return;
    }
    gathering_ = true;
    for (auto& [k, p] : pairs) {
        if (p->count <= 0 || p->pendingExit || p->enteredStep == stepIndex) continue;
        // Pairs whose objects have no stay hook cost only this look; the step's answers are read
        // here without a call, the first look of the step at a collider makes them.
        Collider2D& a = *const_cast<Collider2D*>(p->pa);
        Collider2D& b = *const_cast<Collider2D*>(p->pb);
        const std::uint8_t m = look(a) | look(b);
        if (!(m & kAnyComponent)) continue;
        // What Heard() answers while gathering, without the call for the usual pair.
        if (!(m & HookBit(p->trigger, ContactEvent::Stay)) && a.attached_ && b.attached_) continue;
        if (Heard(a, b, p->trigger, ContactEvent::Stay)) scratch_.push_back(p);
    }
    gathering_ = false;
    flushing_ = true;
    for (auto& p : scratch_) {
        if (p->count <= 0) continue;  // a handler ended it meanwhile
        Vec2 rel = p->trigger ? Vec2{} : BodyVel(p->pb) - BodyVel(p->pa);
        Deliver(p, ContactEvent::Stay, rel);
    }
    flushing_ = false;
    scratch_.clear();
    FlushEvents();
}

void ContactManager::DispatchStep(const std::vector<Collider2D*>& colliders, std::uint64_t version) {
    dispatching_ = true;
    ++lookEpoch_;
    FlushEvents();
    DispatchStays(colliders, version);
    FinalizeExitsOf(nullptr);
    FlushEvents();
    dispatching_ = false;
}

} // namespace eng::physics_detail
