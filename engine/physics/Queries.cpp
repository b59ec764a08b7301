// Casts, overlaps and contact lists over the world.
#include "engine/physics/World.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
using namespace physics_detail;

Transform* RaycastHit2D::transform() const {
    Collider2D* c = collider.get();
    // The transform is that of the object holding the hit collider, which need not be the object
    // holding the rigidbody. A miss has no collider and gives null, as does gameObject() below.
    return c ? &c->transform() : nullptr;
}
GameObject* RaycastHit2D::gameObject() const {
    Collider2D* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

bool ContactFilter2D::IsFilteringLayerMask(const GameObject& go) const {
    // True means the object is filtered out. With layerMask 0b0101 an object on layer 1 is dropped
    // and one on layer 2 is kept; with useLayerMask off the mask is not looked at.
    return useLayerMask && ((layerMask >> go.layer()) & 1u) == 0;
}
bool ContactFilter2D::IsFilteringTrigger(const Collider2D& c) const { return !useTriggers && c.isTrigger; }
bool ContactFilter2D::IsFilteringNormalAngle(Vec2 n) const {
    if (!useNormalAngle) return false;
    float a = std::atan2(n.y, n.x) * kRad2Deg;
    // atan2 gives -180 to 180, while the default range runs from 0 to just under 360, so a normal
    // pointing down becomes 270 instead of -90.
    if (a < 0) a += 360;
    bool inside = a >= minNormalAngle && a <= maxNormalAngle;
    // For a range of -30 to 30, a normal at 340 fails the plain test, but 340 - 360 = -20 is not
    // below -30, so it counts as inside.
    if (!inside && minNormalAngle < 0) inside = a - 360 >= minNormalAngle;  // ranges across 0
    return useOutsideNormalAngle ? inside : !inside;
}

namespace {
// Callers pass kInfinity (1e30) by default; clamping to this length keeps the end point in a range
// where float coordinates still mean something.
constexpr float kFar = 1e5f;  // stands for an endless cast

// Queries here reach the world through this call, so pending changes are synced before fixtures,
// boxes or contacts are read. Going to World::Get() directly would skip that sync.
World& W() {
    World& w = World::Get();
    w.QuerySync();
    return w;
}

bool Wanted(const Collider2D* c, std::uint32_t mask, bool triggers) {
    // Callers pass the result of ColliderOf straight in, so a fixture without a collider is turned
    // away here.
    if (!c) return false;
    if (((mask >> c->gameObject().layer()) & 1u) == 0) return false;
    return triggers || !c->isTrigger;
}

// The filter brings its own trigger rule, so the world-wide hitTriggers setting plays no part in
// this overload.
bool Wanted(const Collider2D* c, const ContactFilter2D& f) {
    if (!c) return false;
    if (f.IsFilteringLayerMask(c->gameObject())) return false;
    return !f.IsFilteringTrigger(*c);
}

RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float dist, float maxDist, Vec2 centroid) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.point = point;
    h.normal = normal;
    h.distance = dist;
    // The fraction is taken of the distance the caller asked for, not of the clamped length: a hit
    // at 5 of 10 gives 0.5, while the same hit on a kInfinity cast gives practically 0. A
    // zero-length cast gives 0 instead of dividing by zero.
    h.fraction = maxDist > 0 ? dist / maxDist : 0;
    h.centroid = centroid;
    return h;
}

// Keeps the nearest hit of each collider, then sorts by distance.
void Finish(std::vector<RaycastHit2D>& hits, bool firstOnly) {
    // Sorting comes first so that the first entry met for a collider is its nearest. A chain hit
    // at 5 and at 3 is kept once, at 3.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    std::vector<RaycastHit2D> out;
    for (auto& h : hits) {
        bool dup = false;
        for (auto& o : out) dup |= o.collider.get() == h.collider.get();
        if (!dup) out.push_back(h);
        // After sorting, the first entry is the answer to a single-hit query, so the rest need not
        // be compared.
        if (firstOnly && !out.empty()) break;
    }
    hits = std::move(out);
}

// Runs `f` on fixtures whose broad-phase box meets `box`; returning false from it ends the query.
// Those boxes are larger than the shapes, so callers must still test the shape itself, and a
// fixture with several children can be reported once per child.
template <typename F> void QueryBox(World& w, b2AABB box, F f) {
    struct CB : b2QueryCallback {
        F* fn;
        bool ReportFixture(b2Fixture* x) override { return (*fn)(x); }
    } cb;
    cb.fn = &f;
    w.world->QueryAABB(&cb, box);
}

// Colliders that contain the point (a cast starting inside them).
void StartInside(World& w, Vec2 p, std::uint32_t mask, Vec2 dir, float maxDist, std::vector<RaycastHit2D>& hits) {
    if (!w.startInColliders) return;
    b2AABB box;
    box.lowerBound = B(p) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = B(p) + b2Vec2(1e-4f, 1e-4f);
    QueryBox(w, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // A start inside has no surface point, so the hit lies at the start with its normal facing
        // back along the ray. Box2D's TestPoint is false for edges and chains, so neither can
        // contain the start.
        if (Wanted(c, mask, w.hitTriggers) && f->TestPoint(B(p))) hits.push_back(MakeHit(c, p, -dir, 0, maxDist, p));
        return true;
    });
}

std::vector<RaycastHit2D> Ray(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask, bool firstOnly) {
    std::vector<RaycastHit2D> hits;
    World& w = W();
    Vec2 dir = direction.Normalized();
    // Written as !(distance >= 0) so that NaN is rejected along with negative distances. Without a
    // usable direction there is no ray, and the result is empty.
    if (!Finite(dir) || dir.SqrLength() == 0 || !Finite(origin) || !(distance >= 0)) return hits;
    float len = std::min(distance, kFar);
    // Box2D's tree walk requires a ray of non-zero length, so a zero distance is answered by the
    // start test alone.
    if (len <= 0) {
        StartInside(w, origin, mask, dir, distance, hits);
        Finish(hits, firstOnly);
        return hits;
    }
    // One walk of the broad phase along the ray finds both the colliders the ray starts in (every
    // one holds the start in its box, which the walk never passes over, and they are met in the
    // order a query of the start point meets them) and those it hits, as Box2D's own ray cast
    // reports them. The hits inside come first, as when they were looked for apart.
    struct CB {
        const b2BroadPhase* bp;
        std::vector<RaycastHit2D>* inside;
        std::vector<RaycastHit2D> along;
        std::uint32_t mask;
        bool triggers, first, startIn;
        bool ended = false;  // a hit at the very start ended the ray: only the start is tested on
        float len, maxDist;
        Vec2 origin, dir;
        b2AABB start;
        // The return value steers the walk: 0 ends it, a positive value clips the ray to that
        // fraction, and a negative one skips the fixture. Returning input.maxFraction goes on with
        // the ray as it stands.
        float RayCastCallback(const b2RayCastInput& input, int32 id) {
            auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
            b2Fixture* f = proxy->fixture;
            // This test comes before the ray test because a ray starting inside a solid shape
            // reports no hit on it, yet the collider still has to be listed.
            if (startIn && b2TestOverlap(start, f->GetAABB(proxy->childIndex))) {
                Collider2D* c = ColliderOf(f);
                if (Wanted(c, mask, triggers) && f->TestPoint(B(origin)))
                    inside->push_back(MakeHit(c, origin, -dir, 0, maxDist, origin));
            }
            // Once the ray has ended, later fixtures count only if they hold the start, which was
            // tested just above.
            if (ended) return input.maxFraction;
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
            const float fraction = out.fraction;
            // The fraction is measured along the whole p1 to p2 segment even after clipping. For a
            // ray from (0,0) to (8,0), 0.25 gives the point (2,0) and, through fraction * len, the
            // distance 2.
            const b2Vec2 p = (1.0f - fraction) * input.p1 + fraction * input.p2;
            Collider2D* c = ColliderOf(f);
            // An unwanted fixture must not clip the ray, or it would hide wanted colliders behind
            // it.
            if (!Wanted(c, mask, triggers)) return -1;
            along.push_back(MakeHit(c, V(p), V(out.normal), fraction * len, maxDist, V(p)));
            // A single-hit query shortens the ray to this hit, so that farther fixtures drop out
            // of the walk. Otherwise 1 keeps the full length and everything along it is collected.
            const float next = first ? fraction : 1;
            if (next != 0) return next;
            ended = true;  // the ray ends here; the walk goes on for what holds the start
            // Returning 0 would stop the walk before all colliders around the start were met, so
            // it is used only when those are not asked for.
            return startIn ? input.maxFraction : 0;
        }
    } cb;
    cb.bp = &w.world->GetContactManager().m_broadPhase;
    cb.inside = &hits;
    cb.mask = mask;
    cb.triggers = w.hitTriggers;
    cb.first = firstOnly;
    cb.startIn = w.startInColliders;
    cb.len = len;
    // Fractions are taken of the asked distance, while `len` is the clamped length that the ray
    // really covers.
    cb.maxDist = distance;
    cb.origin = origin;
    cb.dir = dir;
    cb.start.lowerBound = B(origin) - b2Vec2(1e-4f, 1e-4f);
    cb.start.upperBound = B(origin) + b2Vec2(1e-4f, 1e-4f);
    b2RayCastInput input;
    input.p1 = B(origin);
    input.p2 = B(origin + dir * len);
    input.maxFraction = 1.0f;
    cb.bp->RayCast(&cb, input);
    hits.insert(hits.end(), cb.along.begin(), cb.along.end());
    Finish(hits, firstOnly);
    return hits;
}

// Moves `shape` from `origin` along `dir` for `distance` against every wanted fixture.
// With `accept` the cast ends at the first hit it accepts (the hits are then not sorted).
std::vector<RaycastHit2D> ShapeCast(const b2Shape& shape, Vec2 origin, float angleDeg, Vec2 direction, float distance,
                                    std::uint32_t mask, bool firstOnly,
                                    bool (*accept)(const Collider2D&, const void*) = nullptr,
                                    const void* acceptArg = nullptr, bool* accepted = nullptr) {
    std::vector<RaycastHit2D> hits;
    bool done = false;
    // Each hit goes through here, so `done` is set as soon as `accept` takes a collider. The loops
    // below look at it to stop early.
    auto hit = [&](Collider2D* c, RaycastHit2D h) {
        hits.push_back(std::move(h));
        if (accept && c && accept(*c, acceptArg)) done = true;
    };
    World& w = W();
    Vec2 dir = direction.Normalized();
    if (!Finite(origin) || !Finite(dir) || !(distance >= 0) || !std::isfinite(angleDeg)) return hits;
    // A cast without a direction is still useful as a touch test at distance 0, and the hit normal
    // needs some direction; right is taken. With a positive distance the shape then moves right.
    if (dir.SqrLength() == 0) dir = {1, 0};
    float len = std::min(distance, kFar);
    // The angle is fixed for the whole cast: the shape slides without turning.
    b2Transform xf(B(origin), b2Rot(angleDeg * kDeg2Rad));
    b2Vec2 move = B(dir * len);
    b2AABB a0;
    shape.ComputeAABB(&a0, xf, 0);
    // The sweep is the box around the start and end boxes. A circle of radius 1 moved from (0,0)
    // by (5,0) gives x from -1 to 6 and y from -1 to 1. A diagonal move covers much more than the
    // real path, so this only culls.
    b2AABB sweep = a0;
    b2AABB a1;
    a1.lowerBound = a0.lowerBound + move;
    a1.upperBound = a0.upperBound + move;
    sweep.Combine(a1);
    b2DistanceProxy cast;
    // The proxy points into `shape` instead of copying its vertices, so the shape must outlive the
    // cast. The temporaries passed by the callers below last until the call returns.
    cast.Set(&shape, 0);
    auto castAt = [&](b2Fixture* f, Collider2D* c, int child) {
        // The fixture's own box is tighter than the enlarged one in the broad-phase tree, so this
        // drops children that the query let through.
        if (!b2TestOverlap(sweep, f->GetAABB(child))) return;
        const b2Shape* s = f->GetShape();
        const b2Transform& bx = f->GetBody()->GetTransform();
        b2DistanceProxy target;
        target.Set(s, child);
        // Already touching at the start.
        b2DistanceInput di;
        di.proxyA = target;
        di.proxyB = cast;
        di.transformA = bx;
        di.transformB = xf;
        // With radii counted, the distance is that between the surfaces, so 0 means touching or
        // overlapping. Circles, whose core is one point, depend on this.
        di.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &di);
        if (dout.distance <= 0) {
            // A child touched at the start is finished either way: the setting decides whether it
            // is reported at distance 0, and it is not cast against afterwards.
            if (w.startInColliders) hit(c, MakeHit(c, V(dout.pointA), -dir, 0, distance, origin));
            return;
        }
        if (len <= 0) return;
        b2ShapeCastInput in;
        in.proxyA = target;
        in.proxyB = cast;
        in.transformA = bx;
        in.transformB = xf;
        // The moving shape is proxy B and the target stands still as proxy A, so lambda is the
        // part of `move` the shape covers before contact.
        in.translationB = move;
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) return;
        Vec2 n = V(out.normal);
        // The surface normal of what was hit faces the moving shape.
        if (Vec2::Dot(n, dir) > 0) n = -n;
        // A lambda of 0.3 on a length of 10 gives a distance of 3, and the centroid lies 3 along
        // `dir` from the origin.
        float d = out.lambda * len;
        hit(c, MakeHit(c, V(out.point), n.Normalized(), d, distance, origin + dir * d));
    };
    if (w.castAllChildren) {
        // Every child of each fixture met, as a check on the culled walk below.
        std::vector<b2Fixture*> seen;
        QueryBox(w, sweep, [&](b2Fixture* f) {
            // The query reports a chain once per child box met, and the loop below already casts
            // all its children, so a second report is passed over.
            if (std::find(seen.begin(), seen.end(), f) != seen.end()) return true;
            seen.push_back(f);
            Collider2D* c = ColliderOf(f);
            if (!Wanted(c, mask, w.hitTriggers)) return true;
            for (int child = 0; child < f->GetShape()->GetChildCount() && !done; ++child) castAt(f, c, child);
            return !done;
        });
    } else {
        // Only the children whose broad-phase boxes meet the sweep: a long chain has hundreds of
        // edges and a cast meets a few. They are cast fixture by fixture in the order the fixtures
        // are first met, each one's children in their own order, as the full walk casts them,
        // so that equal distances (a hit on a chain's vertex) resolve alike.
        struct Met {
            b2Fixture* fixture;
            Collider2D* collider;  // null when the mask or the trigger rule leaves it out
        };
        struct CB {
            const b2BroadPhase* bp;
            std::vector<Met>* met;
            std::vector<std::pair<int, int>>* children;  // (fixture's place in met, child)
            std::uint32_t mask;
            bool triggers;
            bool QueryCallback(int32 id) {
                auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(id));
                b2Fixture* f = proxy->fixture;
                auto it = std::find_if(met->begin(), met->end(), [f](const Met& m) { return m.fixture == f; });
                if (it == met->end()) {
                    Collider2D* c = ColliderOf(f);
                    // Unwanted fixtures are remembered too, with a null collider, so the layer and
                    // trigger checks run once per fixture and not once per child.
                    met->push_back({f, Wanted(c, mask, triggers) ? c : nullptr});
                    it = met->end() - 1;
                }
                // The place in `met` is stored instead of a pointer, because `met` can reallocate
                // as it grows.
                if (it->collider) children->push_back({static_cast<int>(it - met->begin()), proxy->childIndex});
                return true;
            }
        };
        // Kept between casts: the pets and the wolf cast several times a step.
        static std::vector<Met> met;
        static std::vector<std::pair<int, int>> children;
        // Both lists are static and shared by all shape casts, so `accept` must not start another
        // one: that would clear them in the middle of the loop below. For the same reason casts
        // must not run on several threads at once.
        met.clear();
        children.clear();
        const b2BroadPhase& bp = w.world->GetContactManager().m_broadPhase;
        CB cb{&bp, &met, &children, mask, w.hitTriggers};
        bp.Query(&cb, sweep);
        // Pairs sort by fixture place, then child: (1,4), (0,7), (0,2) become (0,2), (0,7), (1,4).
        std::sort(children.begin(), children.end());
        for (auto [at, child] : children) {
            castAt(met[at].fixture, met[at].collider, child);
            if (done) break;
        }
    }
    // A caller that passes `accepted` wants the flag, so sorting and removing duplicates are
    // skipped.
    if (accepted) {
        *accepted = done;
        return hits;
    }
    Finish(hits, firstOnly);
    return hits;
}

b2CircleShape Circle(float r) {
    b2CircleShape c;
    // The lower bound keeps a zero or negative radius usable: the circle then acts almost as a
    // point.
    c.m_radius = std::max(r, 1e-4f);
    return c;
}

b2PolygonShape Box(Vec2 size) {
    b2PolygonShape p;
    // SetAsBox takes half extents, so a size of (2, 1) becomes 1 and 0.5. The lower bounds keep a
    // flat box from becoming a polygon without area.
    p.SetAsBox(std::max(size.x * 0.5f, 1e-3f), std::max(size.y * 0.5f, 1e-3f));
    // Box2D gives polygons a thin skin by default; without it the box touches at its stated size.
    p.m_radius = 0;
    return p;
}

template <typename Test> int Overlap(b2AABB box, std::uint32_t mask, const ContactFilter2D* filter,
                                     std::vector<Collider2D*>& out, int maxResults, Test test) {
    World& w = W();
    int n = 0;
    if (!Finite(V(box.lowerBound)) || !Finite(V(box.upperBound))) return 0;
    QueryBox(w, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        // A filter replaces both the mask and the world's trigger setting, which is why callers
        // with a filter pass a mask of 0.
        bool ok = filter ? Wanted(c, *filter) : Wanted(c, mask, w.hitTriggers);
        // Colliders already in `out` are passed over, so one with several fixtures or children is
        // counted once. One whose first fixture failed `test` is not in the list and can still get
        // in through another.
        if (!ok || std::find(out.begin(), out.end(), c) != out.end()) return true;
        if (!test(f)) return true;
        out.push_back(c);
        ++n;
        // Returning false ends the query when the limit is reached; a limit of 0 or less means no
        // limit.
        return maxResults <= 0 || n < maxResults;
    });
    return n;
}

bool ShapeOverlaps(const b2Shape& s, const b2Transform& xf, b2Fixture* f) {
    // The query does not tell which child's box was met, so all children are tried.
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(&s, 0, f->GetShape(), i, xf, f->GetBody()->GetTransform())) return true;
    return false;
}

b2AABB BoxAround(const b2Shape& s, const b2Transform& xf) {
    b2AABB a;
    s.ComputeAABB(&a, xf, 0);
    return a;
}

float NormalAngleOk(const ContactFilter2D& f, Vec2 n) { return !f.IsFilteringNormalAngle(n); }
} // namespace

RaycastHit2D Physics2D::Raycast(Vec2 o, Vec2 d, float dist, std::uint32_t mask) {
    auto h = Ray(o, d, dist, mask, true);
    return h.empty() ? RaycastHit2D{} : h[0];
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 o, Vec2 d, float dist, std::uint32_t mask) {
    return Ray(o, d, dist, mask, false);
}
// The line's length is the cast distance, so the hit's fraction runs from 0 at `a` to 1 at `b`: a
// hit 4 along a line of length 10 gives 0.4.
RaycastHit2D Physics2D::Linecast(Vec2 a, Vec2 b, std::uint32_t mask) { return Raycast(a, b - a, (b - a).Length(), mask); }
std::vector<RaycastHit2D> Physics2D::LinecastAll(Vec2 a, Vec2 b, std::uint32_t mask) {
    return RaycastAll(a, b - a, (b - a).Length(), mask);
}

bool Physics2D::LineMayHitBodies(Vec2 start, Vec2 end, std::uint32_t mask, const Rigidbody2D* except) {
    World& w = W();
    // True is the cautious answer here, since it makes the caller run the real cast; false is a
    // promise that no other body is hit.
    if (!Finite(start) || !Finite(end)) return true;  // the cast decides
    // A hit lies on the shape, inside its box; the margin covers the rounding of the narrow tests.
    constexpr float kMargin = 0.01f;
    b2AABB line;
    line.lowerBound = b2Vec2(std::min(start.x, end.x) - kMargin, std::min(start.y, end.y) - kMargin);
    line.upperBound = b2Vec2(std::max(start.x, end.x) + kMargin, std::max(start.y, end.y) + kMargin);
    // Colliders without a rigidbody are not looked at. Only boxes are compared, so a diagonal line
    // can give true for a body it passes at a distance.
    for (const Rigidbody2D* rb : w.bodies) {
        if (rb == except) continue;
        const b2Body* b = rb->body();
        if (!b || !b->IsEnabled()) continue;  // a disabled body is in no cast
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            // Of Box2D's shapes only the chain has more than one child.
            const int children = f->GetShape()->m_type == b2Shape::e_chain ? f->GetShape()->GetChildCount() : 1;
            for (int child = 0; child < children; ++child)
                if (b2TestOverlap(line, f->GetAABB(child))) {
                    if (Wanted(ColliderOf(const_cast<b2Fixture*>(f)), mask, w.hitTriggers)) return true;
                    // All children share the fixture's collider, so once one box meets the line
                    // and the collider is unwanted, the other children cannot change the answer.
                    break;
                }
        }
    }
    return false;
}

RaycastHit2D Physics2D::CircleCast(Vec2 o, float r, Vec2 d, float dist, std::uint32_t mask) {
    auto h = ShapeCast(Circle(r), o, 0, d, dist, mask, true);
    return h.empty() ? RaycastHit2D{} : h[0];
}
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 o, float r, Vec2 d, float dist, std::uint32_t mask) {
    return ShapeCast(Circle(r), o, 0, d, dist, mask, false);
}
RaycastHit2D Physics2D::BoxCast(Vec2 o, Vec2 size, float angle, Vec2 d, float dist, std::uint32_t mask) {
    auto h = ShapeCast(Box(size), o, angle, d, dist, mask, true);
    return h.empty() ? RaycastHit2D{} : h[0];
}
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vec2 o, Vec2 size, float angle, Vec2 d, float dist,
                                                std::uint32_t mask) {
    return ShapeCast(Box(size), o, angle, d, dist, mask, false);
}

bool Physics2D::BoxCastHitsAny(Vec2 o, Vec2 size, float angle, Vec2 d, float dist, std::uint32_t mask,
                               bool (*accept)(const Collider2D&, const void*), const void* arg) {
    bool any = false;
    // The hits are dropped, as only the flag matters. A cast refused for bad input returns before
    // writing it, so `any` keeps its initial false.
    ShapeCast(Box(size), o, angle, d, dist, mask, false, accept, arg, &any);
    return any;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, std::uint32_t mask) {
    std::vector<Collider2D*> out;
    b2AABB box;
    box.lowerBound = B(p) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = B(p) + b2Vec2(1e-4f, 1e-4f);
    // The small box only finds candidates; TestPoint decides. Edges and chains contain no points
    // in Box2D and so are not found.
    Overlap(box, mask, nullptr, out, 0, [&](b2Fixture* f) { return f->TestPoint(B(p)); });
    return out;
}
Collider2D* Physics2D::OverlapPoint(Vec2 p, std::uint32_t mask) {
    auto v = OverlapPointAll(p, mask);
    // The first in the order of the broad phase, which is not a matter of nearness or depth.
    return v.empty() ? nullptr : v[0];
}

int Physics2D::OverlapCircle(Vec2 p, float r, const ContactFilter2D& filter, std::vector<Collider2D*>& out,
                             int maxResults) {
    // Cleared because Overlap treats whatever is already in the list as found and would pass over
    // it.
    out.clear();
    auto s = Circle(r);
    b2Transform xf(B(p), b2Rot(0));
    return Overlap(BoxAround(s, xf), 0, &filter, out, maxResults, [&](b2Fixture* f) { return ShapeOverlaps(s, xf, f); });
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 p, float r, std::uint32_t mask) {
    std::vector<Collider2D*> out;
    auto s = Circle(r);
    b2Transform xf(B(p), b2Rot(0));
    Overlap(BoxAround(s, xf), mask, nullptr, out, 0, [&](b2Fixture* f) { return ShapeOverlaps(s, xf, f); });
    return out;
}
Collider2D* Physics2D::OverlapCircle(Vec2 p, float r, std::uint32_t mask) {
    auto v = OverlapCircleAll(p, r, mask);
    return v.empty() ? nullptr : v[0];
}

int Physics2D::OverlapBox(Vec2 p, Vec2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& out, int maxResults) {
    out.clear();
    auto s = Box(size);
    b2Transform xf(B(p), b2Rot(angle * kDeg2Rad));
    return Overlap(BoxAround(s, xf), 0, &filter, out, maxResults, [&](b2Fixture* f) { return ShapeOverlaps(s, xf, f); });
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 p, Vec2 size, float angle, std::uint32_t mask) {
    std::vector<Collider2D*> out;
    auto s = Box(size);
    b2Transform xf(B(p), b2Rot(angle * kDeg2Rad));
    Overlap(BoxAround(s, xf), mask, nullptr, out, 0, [&](b2Fixture* f) { return ShapeOverlaps(s, xf, f); });
    return out;
}
Collider2D* Physics2D::OverlapBox(Vec2 p, Vec2 size, float angle, std::uint32_t mask) {
    auto v = OverlapBoxAll(p, size, angle, mask);
    return v.empty() ? nullptr : v[0];
}

int Physics2D::OverlapCollider(Collider2D* c, const ContactFilter2D& filter, std::vector<Collider2D*>& out,
                               int maxResults) {
    out.clear();
    if (!c) return 0;
    // Called for its sync, which has to come before the collider's fixtures and their body
    // transforms are read.
    W();
    const auto& mine = ColliderAccess::Fixtures(*c);
    int n = 0;
    for (b2Fixture* mf : mine) {
        const b2Shape* ms = mf->GetShape();
        const b2Transform& mx = mf->GetBody()->GetTransform();
        for (int child = 0; child < ms->GetChildCount(); ++child) {
            b2AABB box;
            ms->ComputeAABB(&box, mx, child);
            std::vector<Collider2D*> found;
            Overlap(box, 0, &filter, found, 0, [&](b2Fixture* f) {
                // This drops the collider itself and its neighbours on the same body in one test.
                if (f->GetBody() == mf->GetBody()) return false;
                for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
                    if (b2TestOverlap(ms, child, f->GetShape(), i, mx, f->GetBody()->GetTransform())) return true;
                return false;
            });
            for (auto* x : found) {
                // Another collider can overlap several of our fixtures or children, while each
                // inner query starts with an empty list, so duplicates are removed here.
                if (std::find(out.begin(), out.end(), x) != out.end()) continue;
                out.push_back(x);
                // `n` counts only when there is a limit. With maxResults 2, the second new
                // collider makes it 2 and ends the search; without a limit the size of `out` is
                // returned.
                if (maxResults > 0 && ++n >= maxResults) return n;
            }
        }
    }
    return static_cast<int>(out.size());
}

namespace {
// Touching contacts of `body` whose own side passes `mine`, with the other side and the normal
// pointing towards our side.
template <typename Mine, typename F> void EachContact(b2Body* body, Mine mine, const ContactFilter2D& filter, F f) {
    if (!body) return;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // Box2D keeps a contact for as long as the broad-phase boxes overlap, so the list also
        // holds pairs that do not touch.
        if (!k->IsTouching()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        // Box2D makes no contact between two fixtures of one body, so at most one side can be
        // ours.
        bool selfA = fa->GetBody() == body && mine(ca);
        bool selfB = fb->GetBody() == body && mine(cb);
        if (!selfA && !selfB) continue;
        Collider2D* self = selfA ? ca : cb;
        Collider2D* other = selfA ? cb : ca;
        // The layer mask applies to the other side alone, but the trigger rule applies to both:
        // with triggers off, asking for a trigger collider gives nothing.
        if (!Wanted(other, filter) || filter.IsFilteringTrigger(*self)) continue;
        f(k, self, other, selfA);
    }
}
} // namespace

int Physics2D::GetContacts(const Collider2D* c, const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) {
    out.clear();
    if (!c) return 0;
    W();
    EachContact(ColliderAccess::Body(*c), [c](const Collider2D* x) { return x == c; }, filter,
                [&](b2Contact* k, Collider2D* self, Collider2D* other, bool selfA) {
                    // Trigger pairs touch without manifold points, so they have nothing to list
                    // here even when the filter keeps them.
                    if (k->GetManifold()->pointCount == 0 || !k->IsEnabled()) return;
                    ContactPoint2D sides;
                    sides.collider = other;
                    sides.otherCollider = self;
                    sides.rigidbody = other->attachedRigidbody();
                    sides.otherRigidbody = self->attachedRigidbody();
                    AppendContactPoints(k, selfA, sides, out, &filter);
                });
    return static_cast<int>(out.size());
}

int Physics2D::GetContacts(const Rigidbody2D* rb, const ContactFilter2D& filter, std::vector<ContactPoint2D>& out) {
    out.clear();
    if (!rb) return 0;
    W();
    std::vector<ContactPoint2D> part;
    for (auto* c : rb->GetComponentsInChildren<Collider2D>()) {
        // The children can include colliders that belong to a nested body of their own; their
        // contacts are not this body's.
        if (c->attachedRigidbody() != rb) continue;
        // `part` is cleared by the inner call, so reusing it adds no contact twice.
        GetContacts(c, filter, part);
        out.insert(out.end(), part.begin(), part.end());
    }
    return static_cast<int>(out.size());
}

int Physics2D::GetContacts(const Collider2D* c, const ContactFilter2D& filter, std::vector<Collider2D*>& out) {
    out.clear();
    if (!c) return 0;
    W();
    EachContact(ColliderAccess::Body(*c), [c](const Collider2D* x) { return x == c; }, filter,
                [&](b2Contact* k, Collider2D*, Collider2D* other, bool selfA) {
                    // Trigger pairs have no manifold and thus no normal to test, so the angle
                    // range does not exclude them.
                    if (filter.useNormalAngle && k->GetManifold()->pointCount > 0) {
                        b2WorldManifold wm;
                        k->GetWorldManifold(&wm);
                        // Box2D's normal points from fixture A to fixture B. It is turned round
                        // when we are A, so that the angle is judged on the normal pointing
                        // towards us.
                        if (!NormalAngleOk(filter, selfA ? -V(wm.normal) : V(wm.normal))) return;
                    }
                    // Touching several edges of one chain makes several contacts with the same
                    // collider, which is listed once.
                    if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
                });
    return static_cast<int>(out.size());
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
    if (!a || !b) return false;
    // Answered from the world's own contact record, not by walking Box2D's contact list as
    // GetContacts does.
    return W().contacts.Touching(a, b);
}

bool Physics2D::IsTouchingLayers(const Collider2D* c, std::uint32_t mask) {
    if (!c) return false;
    // The default filter keeps triggers, so touching a trigger on one of the layers counts. A mask
    // of 0 matches no layer and gives false.
    ContactFilter2D f;
    f.SetLayerMask(mask);
    std::vector<Collider2D*> out;
    return GetContacts(c, f, out) > 0;
}

} // namespace eng
