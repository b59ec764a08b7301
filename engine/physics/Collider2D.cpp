/*
 * Turns authored collider shapes into Box2D shapes and answers questions about the result. A
 * changed value reaches Touch, which puts the collider on the world's touched list. Each collider
 * class then offers GeometryChanged, which compares its own values with those last recorded, and
 * BuildShapes, which appends shapes already mapped into the body's frame. Shared helpers weld
 * points, test outlines and cut them into pieces small enough for Box2D. Queries ask the world to
 * sync this collider before they read its fixtures. Collision2D, at the end, fills in its contact
 * points only when first asked.
 */
#include "engine/physics/Collider2D.h"

#include "engine/base/Log.h"
#include "engine/physics/World.h"

#include <cmath>

namespace eng {
using namespace physics_detail;


void Collider2D::DeclareFields(FieldSet<Collider2D>& f) {
    ENGINE_FIELDS(f, isTrigger, offset, density, usedByEffector, sharedMaterial);
    // Enabled goes through its getter and setter, not through a plain field, so a loaded or edited
    // value takes the same path as a call to setEnabled.
    f.Property<bool>(
        "enabled", [](const Collider2D& c) { return c.enabled(); },
        [](Collider2D& c, const bool& on) { c.setEnabled(on); });
}

// An authored value that has no owner can still change; it just tells nobody.
void ColliderNotice::Changed() const {
    if (owner) owner->Touch();
}

// Cheap enough to run on every assignment: the flag keeps a collider from being listed twice
// however many values are set before the next sync.
void Collider2D::Touch() {
    // A collider not in the world reads every value when it goes in.
    if (!attached_ || touched_) return;
    touched_ = true;
    World::Get().touched.emplace_back(this);
}

// Expects Detach to have run already and only logs if it has not. The contact table is told
// separately, because a collider may still have a place in its list of paired colliders, which
// pairedAt_ shows by being 0 or more.
Collider2D::~Collider2D() {
    if (attached_ && body_) Log::Error("collider freed while still in the physics world");
    if (pairedAt_ >= 0) World::Get().contacts.Forget(this);
}

// Enabling only queues the collider, so it may have no fixtures yet when this returns; disabling
// calls Detach directly.
void Collider2D::OnEnable() { World::Get().Queue(this); }

void Collider2D::OnDisable() { World::Get().Detach(this); }

void Collider2D::OnDestroy() {
    auto& w = World::Get();
    w.Detach(this);
    auto& ignored = w.contacts.ignored;
    // A pair is dropped whichever side this collider is on, so no ignore entry goes on naming a
    // destroyed collider. Taking the iterator that erase returns keeps the loop valid while it
    // removes.
    for (auto it = ignored.begin(); it != ignored.end();)
        it = (it->first == this || it->second == this) ? ignored.erase(it) : std::next(it);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While attached, the cached body answers without a walk up the parents; before that the
    // hierarchy is searched, so the answer is also right for a collider still waiting to go in.
    if (attached_) return rbRaw_;
    return GetComponentInParent<Rigidbody2D>();
}

Bounds Collider2D::bounds() const {
    // Must come before fixtures_ or body_ is read, since the sync may rebuild them. The cast is
    // needed because syncing changes a collider that this query sees as const.
    World::Get().SyncShapesOf(const_cast<Collider2D*>(this));
    // With no shapes the result is a box of zero size at the transform's position, not at the
    // world origin.
    if (fixtures_.empty()) return {transform().position().xy(), {}};
    b2AABB box;
    bool first = true;
    const b2Transform& xf = body_->GetTransform();
    for (auto* f : fixtures_) {
        b2AABB a;
        const b2Shape* s = f->GetShape();
        // Polygons are measured by hand because ComputeAABB would add Box2D's skin radius to every
        // side. A real edge radius is larger than the skin and is still added: a 1 by 1 box with
        // edge radius 0.1 measures 1.2 by 1.2.
        if (s->GetType() == b2Shape::e_polygon) {
            auto* p = static_cast<const b2PolygonShape*>(s);
            float r = p->m_radius > b2_polygonRadius + 1e-6f ? p->m_radius : 0.0f;  // the skin is not part of the box
            a.lowerBound = a.upperBound = b2Mul(xf, p->m_vertices[0]);
            for (int i = 1; i < p->m_count; ++i) {
                b2Vec2 v = b2Mul(xf, p->m_vertices[i]);
                a.lowerBound = b2Min(a.lowerBound, v);
                a.upperBound = b2Max(a.upperBound, v);
            }
            a.lowerBound -= b2Vec2(r, r);
            a.upperBound += b2Vec2(r, r);
        } else {
            s->ComputeAABB(&a, xf, 0);
            // Child 0 is measured above; a chain has one child per segment, so the rest are merged
            // in here.
            for (int i = 1; i < s->GetChildCount(); ++i) {
                b2AABB c;
                s->ComputeAABB(&c, xf, i);
                a.Combine(c);
            }
        }
        if (first) box = a;
        else box.Combine(a);
        first = false;
    }
    Vec2 lo = V(box.lowerBound), hi = V(box.upperBound);
    // Bounds takes a centre and half sizes: corners (0, 0) and (4, 2) give centre (2, 1) and
    // extents (2, 1).
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    World::Get().SyncShapesOf(const_cast<Collider2D*>(this));
    // Box2D's edge and chain shapes contain no points, so an EdgeCollider2D answers false even for
    // a point on its line.
    for (auto* f : fixtures_)
        if (f->TestPoint(B(p))) return true;
    return false;
}

// --- shape building ---

namespace {
Vec2 Apply(const Transform::Affine& m, Vec2 p) { return m.Apply(Vec3(p)).xy(); }
// The length of the mapped x axis, so rotation does not affect it and a mirrored axis still gives
// a positive scale.
float ScaleX(const Transform::Affine& m) { return std::sqrt(m.a * m.a + m.b * m.b); }
float ScaleY(const Transform::Affine& m) { return std::sqrt(m.c * m.c + m.d * m.d); }

const char* OwnerName(const Collider2D& c) { return c.gameObject().name().c_str(); }

// Twice the signed area, positive for a counter-clockwise outline; a unit square gives 2 or -2.
// Callers halve it for the area or use its sign for the winding.
float Area2(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return a;
}

// Drops points too close to their predecessor (the simulation welds them and may then fail).
std::vector<Vec2> Weld(const std::vector<Vec2>& in, float tol, bool closed) {
    std::vector<Vec2> out;
    for (Vec2 p : in) {
        if (!Finite(p)) continue;
        // Distance is measured from the last point kept, not the last one read, so a run of tiny
        // steps still yields a point once it has moved far enough.
        if (!out.empty() && (p - out.back()).SqrLength() < tol * tol) continue;
        out.push_back(p);
    }
    // A closed outline also joins its last point to its first, so trailing points that sit on the
    // first are dropped too.
    if (closed)
        while (out.size() > 1 && (out.front() - out.back()).SqrLength() < tol * tol) out.pop_back();
    return out;
}

// A convex piece the simulation accepts, or nothing.
std::unique_ptr<b2Shape> MakePolygon(std::vector<Vec2> pts, float radius) {
    pts = Weld(pts, 2 * b2_linearSlop, true);
    // Callers must split larger outlines themselves; too many points gives null here, not a
    // trimmed shape.
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return nullptr;
    if (std::fabs(Area2(pts)) * 0.5f < 1e-5f) return nullptr;
    // Its hull must keep every point, or the piece was not convex.
    std::vector<b2Vec2> v;
    for (Vec2 p : pts) v.push_back(B(p));
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(v.data(), static_cast<int>(v.size()));
    if (shape->m_count < 3) return nullptr;
    // The radius never goes below Box2D's own polygon skin, so passing 0 means a plain, unrounded
    // polygon.
    shape->m_radius = std::max(radius, static_cast<float>(b2_polygonRadius));
    return shape;
}

// Compares the turn at each corner: turns both left and right give false. Nearly straight corners
// are ignored, and an outline with no real turn at all also gives false.
bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        float c = Vec2::Cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

// True only for a proper crossing, where each segment's ends lie strictly on opposite sides of the
// other. (0,0)-(2,2) against (0,2)-(2,0) gives 4 and -4, then -4 and 4, so they cross; segments
// that merely touch at an end do not.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool SelfCrossing(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
        }
    return false;
}

// Needs a counter-clockwise triangle. Points on its border count as inside, which stops an ear
// from being cut along another vertex.
bool PointInTri(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Ear clipping of a simple polygon (counter-clockwise); false when it cannot finish.
bool Triangulate(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& tris) {
    // The ear and inside tests below both assume counter-clockwise order, so a clockwise outline
    // is turned round first.
    if (Area2(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<int> idx(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    int guard = static_cast<int>(p.size() * p.size()) + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            Vec2 a = p[idx[(i + idx.size() - 1) % idx.size()]], b = p[idx[i]], c = p[idx[(i + 1) % idx.size()]];
            if (Vec2::Cross(b - a, c - b) <= 1e-9f) continue;  // reflex or flat
            bool inside = false;
            for (int j : idx) {
                Vec2 q = p[j];
                // Compares positions, not indices, so another vertex lying exactly on a corner of
                // the ear does not block it.
                if (q == a || q == b || q == c) continue;
                if (PointInTri(q, a, b, c)) {
                    inside = true;
                    break;
                }
            }
            if (inside) continue;
            // Each ear removes one vertex, so n points end as n - 2 triangles: an L of six points
            // takes three cuts and leaves one last triangle.
            tris.push_back({a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // Triangles already cut stay in tris on failure, so the caller has to clear them.
        if (!clipped) return false;
    }
    if (idx.size() == 3) tris.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return true;
}

void AddCircle(std::vector<std::unique_ptr<b2Shape>>& out, Vec2 c, float r) {
    auto s = std::make_unique<b2CircleShape>();
    s->m_p = B(c);
    s->m_radius = r;
    out.push_back(std::move(s));
}

// A box of half sizes (hx, hy) at `c`, turned so its x axis is `ax`.
void AddBox(std::vector<std::unique_ptr<b2Shape>>& out, Vec2 c, Vec2 ax, float hx, float hy, float radius) {
    // The x axis turned a quarter counter-clockwise. `ax` must have unit length, or the half sizes
    // would be scaled by it.
    Vec2 ay{-ax.y, ax.x};
    auto s = MakePolygon({c - ax * hx - ay * hy, c + ax * hx - ay * hy, c + ax * hx + ay * hy, c - ax * hx + ay * hy},
                         radius);
    if (s) out.push_back(std::move(s));
}
} // namespace

void CircleCollider2D::BuildShapes(const Transform::Affine& m, std::vector<std::unique_ptr<b2Shape>>& out) const {
    const float radius = this->radius;
    const Vec2 offset = this->offset;
    // Written as a negated test so that NaN is refused along with zero and negatives; infinity
    // needs the second check.
    if (!(radius > 0) || !std::isfinite(radius)) {
        Reject("CircleCollider2D on '{}': radius {} is not positive; no shape made", OwnerName(*this), radius);
        return;
    }
    // A circle cannot become an ellipse, so uneven scale uses the larger axis: radius 0.5 under
    // scale (2, 3) becomes 1.5.
    float r = radius * std::max(ScaleX(m), ScaleY(m));
    if (!(r > 1e-4f) || !std::isfinite(r)) return;  // scaled down to nothing (a pop-in tween): no shape for now
    AddCircle(out, Apply(m, offset), r);
}

// Records as it compares, so a change is reported once and a second call returns false. Only this
// class's own values are looked at here; offset belongs to the base.
bool CircleCollider2D::GeometryChanged() {
    bool c = radius != built_;
    built_ = radius;
    return c;
}

void BoxCollider2D::BuildShapes(const Transform::Affine& m, std::vector<std::unique_ptr<b2Shape>>& out) const {
    const Vec2 size = this->size, offset = this->offset;
    const float edgeRadius = this->edgeRadius;
    if (!(size.x > 0 && size.y > 0) || !Finite(size)) {
        Reject("BoxCollider2D on '{}': size ({}, {}) is not positive; no shape made", OwnerName(*this), size.x, size.y);
        return;
    }
    Vec2 h = size * 0.5f;
    float r = edgeRadius > 0 ? edgeRadius * std::max(ScaleX(m), ScaleY(m)) : 0;
    // Each corner is mapped on its own, so the rotation and uneven scale in `m` carry straight
    // into the polygon.
    auto s = MakePolygon({Apply(m, offset + Vec2{-h.x, -h.y}), Apply(m, offset + Vec2{h.x, -h.y}),
                          Apply(m, offset + Vec2{h.x, h.y}), Apply(m, offset + Vec2{-h.x, h.y})},
                         r);
    if (!s) {
        // An authored size that is big enough means the scale is to blame, which may pass, so
        // nothing is logged. Only a box authored too small is reported.
        if (size.x > 0.01f && size.y > 0.01f) return;  // scaled down to nothing for now
        Reject("BoxCollider2D on '{}': box ({}, {}) too small for the simulation; no shape made", OwnerName(*this),
               size.x, size.y);
        return;
    }
    out.push_back(std::move(s));
}

bool BoxCollider2D::GeometryChanged() {
    bool c = !(size == builtSize_) || edgeRadius != builtRadius_;
    builtSize_ = size;
    builtRadius_ = edgeRadius;
    return c;
}

void CapsuleCollider2D::BuildShapes(const Transform::Affine& m, std::vector<std::unique_ptr<b2Shape>>& out) const {
    const Vec2 size = this->size;
    if (!(size.x > 0 && size.y > 0) || !Finite(size)) {
        Reject("CapsuleCollider2D on '{}': size ({}, {}) is not positive; no shape made", OwnerName(*this), size.x,
               size.y);
        return;
    }
    float sx = ScaleX(m), sy = ScaleY(m);
    // Dividing by the scale leaves a unit direction; a zero scale has no direction, so a fixed
    // axis stands in and avoids dividing by zero.
    Vec2 ax = sx > 0 ? Vec2{m.a, m.b} / sx : Vec2{1, 0};  // the collider's x axis in the body
    Vec2 ay = sy > 0 ? Vec2{m.c, m.d} / sy : Vec2{0, 1};
    Vec2 c = Apply(m, offset);
    float w = size.x * sx, h = size.y * sy;
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    Vec2 axis = vertical ? ay : ax;
    float r = across * 0.5f;
    // With no straight part left, the capsule is one circle sized by its width across: a vertical
    // one of size (2, 1) becomes a circle of radius 1.
    if (along <= across + 1e-4f) {
        AddCircle(out, c, r);
        return;
    }
    // Distance from the centre to each end circle. A vertical (0.5, 1) capsule at scale 1 has r
    // 0.25 and half 0.25, so the circles sit 0.25 above and below and the box between them is 0.5
    // by 0.5.
    float half = along * 0.5f - r;
    AddCircle(out, c + axis * half, r);
    AddCircle(out, c - axis * half, r);
    if (vertical) AddBox(out, c, ax, r, half, 0);
    else AddBox(out, c, ax, half, r, 0);
}

bool CapsuleCollider2D::GeometryChanged() {
    bool c = !(size == builtSize_) || direction != builtDir_;
    builtSize_ = size;
    builtDir_ = direction;
    return c;
}

void PolygonCollider2D::BuildShapes(const Transform::Affine& m, std::vector<std::unique_ptr<b2Shape>>& out) const {
    const Vec2 offset = this->offset;
    std::vector<Vec2> pts;
    // Points are mapped before welding so that the tolerance applies at the size the simulation
    // will see.
    for (Vec2 p : points) pts.push_back(Apply(m, p + offset));
    pts = Weld(pts, 2 * b2_linearSlop, true);
    if (pts.size() < 3 || std::fabs(Area2(pts)) * 0.5f < 1e-5f) {
        Reject("PolygonCollider2D on '{}': {} usable points enclose no area; no shape made", OwnerName(*this),
               pts.size());
        return;
    }
    std::vector<std::vector<Vec2>> pieces;
    if (IsConvex(pts)) {
        if (pts.size() <= b2_maxPolygonVertices) {
            pieces.push_back(pts);
        } else {  // a fan of pieces sharing the first point
            // Stepping by two less than the limit makes neighbouring pieces share an edge. With a
            // limit of 8, ten points give {0, 1 to 7} and {0, 7, 8, 9}; a larger step would leave
            // a gap between them.
            for (std::size_t i = 1; i + 1 < pts.size(); i += b2_maxPolygonVertices - 2) {
                std::vector<Vec2> piece{pts[0]};
                for (std::size_t j = i; j < pts.size() && piece.size() < b2_maxPolygonVertices; ++j) piece.push_back(pts[j]);
                pieces.push_back(piece);
            }
        }
    } else if (SelfCrossing(pts) || !Triangulate(pts, pieces)) {
        Reject("PolygonCollider2D on '{}': outline crosses itself; its convex hull is used", OwnerName(*this));
        // Triangulate may have left some triangles behind before it gave up; they would overlap
        // the hull.
        pieces.clear();
        // Gift wrapping keeps the outline's extent.
        std::vector<Vec2> hull;
        std::size_t start = 0;
        // The leftmost point, lowest on a tie, is certain to be on the hull, so the walk can start
        // and end there.
        for (std::size_t i = 1; i < pts.size(); ++i)
            if (pts[i].x < pts[start].x || (pts[i].x == pts[start].x && pts[i].y < pts[start].y)) start = i;
        std::size_t cur = start;
        // The size limit ends the walk even if it never gets back to its starting point.
        do {
            hull.push_back(pts[cur]);
            std::size_t next = (cur + 1) % pts.size();
            // Any point to the right of the current candidate edge replaces it, so the hull comes
            // out counter-clockwise.
            for (std::size_t i = 0; i < pts.size(); ++i)
                if (Vec2::Cross(pts[next] - pts[cur], pts[i] - pts[cur]) < 0) next = i;
            cur = next;
        } while (cur != start && hull.size() <= pts.size());
        for (std::size_t i = 1; i + 1 < hull.size(); i += b2_maxPolygonVertices - 2) {
            std::vector<Vec2> piece{hull[0]};
            for (std::size_t j = i; j < hull.size() && piece.size() < b2_maxPolygonVertices; ++j) piece.push_back(hull[j]);
            pieces.push_back(piece);
        }
    }
    // Pieces too thin or small for Box2D are left out quietly; a warning follows only if none
    // remain. Reject logs once, so that warning stays silent if the hull one was just given.
    for (auto& piece : pieces)
        if (auto s = MakePolygon(piece, 0)) out.push_back(std::move(s));
    if (out.empty()) Reject("PolygonCollider2D on '{}': no valid piece; no shape made", OwnerName(*this));
}

bool PolygonCollider2D::GeometryChanged() {
    // The builtOnce_ flag matters for an empty outline, which would otherwise equal the empty
    // starting value and never be reported as changed.
    if (builtOnce_ && points.get() == built_) return false;  // the common case: no copy made
    built_ = points;
    builtOnce_ = true;
    return true;
}

void EdgeCollider2D::BuildShapes(const Transform::Affine& m, std::vector<std::unique_ptr<b2Shape>>& out) const {
    const Vec2 offset = this->offset;
    std::vector<Vec2> pts;
    for (Vec2 p : points) pts.push_back(Apply(m, p + offset));
    // Welded as an open line, so a path whose last point returns to its first keeps both and stays
    // closed.
    pts = Weld(pts, 2 * b2_linearSlop, false);
    if (pts.size() < 2) {
        Reject("EdgeCollider2D on '{}': fewer than two distinct points; no shape made", OwnerName(*this));
        return;
    }
    float r = edgeRadius > 0 ? edgeRadius * std::max(ScaleX(m), ScaleY(m)) : static_cast<float>(b2_polygonRadius);
    if (pts.size() == 2) {
        auto e = std::make_unique<b2EdgeShape>();
        e->SetTwoSided(B(pts[0]), B(pts[1]));
        e->m_radius = r;
        out.push_back(std::move(e));
        return;
    }
    // A chain is solid from one side only; a chain each way makes the line solid from both and
    // keeps bodies from catching on the joints between segments.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<b2Vec2> v;
        for (Vec2 p : pts) v.push_back(B(p));
        if (pass == 1) std::reverse(v.begin(), v.end());
        // A chain needs a neighbour beyond each end to smooth contacts there. Extending the end
        // segment straight does this: from (0,0) and (1,0) the point before is (-1,0).
        b2Vec2 prev = v[0] + (v[0] - v[1]);
        b2Vec2 next = v.back() + (v.back() - v[v.size() - 2]);
        auto ch = std::make_unique<b2ChainShape>();
        ch->CreateChain(v.data(), static_cast<int>(v.size()), prev, next);
        ch->m_radius = r;
        out.push_back(std::move(ch));
    }
}

bool EdgeCollider2D::GeometryChanged() {
    if (builtOnce_ && edgeRadius == builtRadius_ && points.get() == built_) return false;
    built_ = points;
    builtRadius_ = edgeRadius;
    builtOnce_ = true;
    return true;
}

// --- collision records ---

GameObject* Collision2D::gameObject() const {
    // The body's object wins over the collider's, so a hit on a child collider reports the object
    // that carries the Rigidbody2D. Null when neither reference resolves.
    if (auto* rb = rigidbody_.get()) return &rb->gameObject();
    if (auto* c = collider_.get()) return &c->gameObject();
    return nullptr;
}

Transform* Collision2D::transform() const {
    GameObject* g = gameObject();
    return g ? &g->transform() : nullptr;
}

const std::vector<ContactPoint2D>& Collision2D::contacts() const {
    if (built_) return contacts_;
    // Set before the pair is checked, so even an empty result is kept. The list is that of the
    // first call: contacts that begin or end later do not alter it.
    built_ = true;
    if (!pair_) return contacts_;
    const Collider2D* self = otherCollider_.get();
    ContactPoint2D sides;
    sides.collider = collider_;
    sides.otherCollider = otherCollider_;
    sides.rigidbody = rigidbody_;
    sides.otherRigidbody = otherRigidbody_;
    for (b2Contact* k : pair_->contacts) {
        if (!k->IsTouching()) continue;
        // The flag says whether the receiver owns the contact's first fixture, since Box2D may
        // order the two either way round.
        AppendContactPoints(k, ColliderOf(k->GetFixtureA()) == self, sides, contacts_);
    }
    return contacts_;
}

ContactPoint2D Collision2D::GetContact(int i) const {
    const auto& c = contacts();
    // An index out of range gives a default contact point, so callers need not check the count
    // first.
    if (i < 0 || i >= static_cast<int>(c.size())) return {};
    return c[static_cast<std::size_t>(i)];
}

ENGINE_REGISTER(CircleCollider2D)
ENGINE_REGISTER(BoxCollider2D)
ENGINE_REGISTER(CapsuleCollider2D)
ENGINE_REGISTER(PolygonCollider2D)
ENGINE_REGISTER(EdgeCollider2D)
} // namespace eng
