/*
 * Keeps each object's local placement and its parent and child links, and works out world poses
 * from them on demand, caching the local matrix and the composed world matrix. A setter that gets
 * a new value goes through LocalChanged to MarkChanged, which drops the world cache of the whole
 * subtree and enters the change in the watchers' moved lists and, for transforms a canvas watches,
 * in UiChanges. Readers take those lists instead of scanning the tree.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/UiChanges.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace eng {

// The product applies o first and then this, so a parent's matrix stands on the left. Depth takes
// no part in the 2x2 and simply adds up.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Transform::Affine Transform::Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    // A zero scale makes the determinant 0; holding it at 1e-12 or more in size, sign kept, avoids
    // a division by zero at the price of very large factors.
    if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone after the 2x2 part, so it has to pass through the inverted factors just
    // computed.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Transform::Affine Transform::LocalMatrix() const {
    if (localValid_) return local_;
    float rad = localRotation_ * kDeg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // The columns are the turned x and y axes, each scaled: at 90 degrees with scale (2, 1), a and
    // d are about 0, b is 2 and c is -1, so the point (1, 0) lands at (0, 2) from the position.
    m.a = cs * localScale_.x;
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    m.tz = localPosition_.z;
    local_ = m;
    localValid_ = true;
    return m;
}

Transform::Affine Transform::localToWorld() const {
    // Read many times a frame (drawing, culling, physics sync) and changed far less. Composed
    // from this transform up, as always, so a kept pose is bit for bit the one worked out anew.
    if (worldValid_) return world_;
    Affine m = LocalMatrix();
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    world_ = m;
    worldValid_ = true;
    return m;
}

namespace {
std::uint64_t g_changeCount = 0;
constexpr int kWatchers = 2;
std::vector<Ref<Transform>>& Moved(int w) {
    static std::vector<Ref<Transform>> v[kWatchers];
    return v[w];
}
// Rises with both named and unnamed changes, while g_uiUnplaced rises with unnamed ones only;
// comparing the two tells a reader whether the touched list accounts for everything.
std::uint64_t g_uiChanges = 1;
std::uint8_t g_muted = 0;
std::uint64_t g_uiUnplaced = 0;
std::uint64_t g_uiEpoch = 1;
std::size_t g_uiTaken = 0;  // the furthest any reader took the touched list
std::vector<Ref<Transform>>& UiTouched() {
    static std::vector<Ref<Transform>> v;
    return v;
}
} // namespace

std::uint64_t UiChanges::count() { return g_uiChanges; }
void UiChanges::Bump() {
    ++g_uiChanges;
    ++g_uiUnplaced;
}
std::uint64_t UiChanges::unplaced() { return g_uiUnplaced; }
void UiChanges::Touch(Transform& t) {
    ++g_uiChanges;
    // uiTouched_ may be stale after Restart, when its slot can be gone or hold another object,
    // hence the size and identity tests. An object listed at 5 is skipped while the list is taken
    // up to 5, and listed again once it is taken up to 6.
    auto& list = UiTouched();
    // Once in the part of the list nobody has taken yet: every reader will come to it there.
    if (t.uiTouched_ < list.size() && t.uiTouched_ >= g_uiTaken && list[t.uiTouched_].get() == &t) return;
    t.uiTouched_ = static_cast<std::uint32_t>(list.size());
    list.emplace_back(&t);
}
std::size_t UiChanges::touchedSize() { return UiTouched().size(); }
Transform* UiChanges::touched(std::size_t i) { return UiTouched()[i].get(); }
void UiChanges::Taken(std::size_t upTo) { g_uiTaken = std::max(g_uiTaken, upTo); }
void UiChanges::Restart() {
    UiTouched().clear();
    g_uiTaken = 0;
    // Places in the new list start from 0 again, so an old place means nothing without the epoch
    // it belongs to.
    ++g_uiEpoch;
}
std::uint64_t UiChanges::epoch() { return g_uiEpoch; }

void UiNotice::Changed() const {
    if (!owner) {
        UiChanges::Bump();
        return;
    }
    // A component not on an object yet, or on one no canvas has walked, is in no drawn tree: its
    // object's arrival there tells the canvas.
    if (GameObject* go = owner->go_; go && go->transform_ && go->transform_->uiWatched()) UiChanges::Touch(*go->transform_);
}

std::uint64_t Transform::changeCount() { return g_changeCount; }

std::vector<Ref<Transform>> Transform::TakeMoved(Watcher w) {
    std::vector<Ref<Transform>> out;
    out.swap(Moved(static_cast<int>(w)));
    const std::uint8_t bit = Bit(w);
    // Clearing the bit lets the next change list the transform again; without it that change would
    // go unseen by this watcher.
    for (auto& r : out)
        if (Transform* t = r.get()) t->inMoved_ &= static_cast<std::uint8_t>(~bit);
    return out;
}

bool Transform::AnyMoved(Watcher w) { return !Moved(static_cast<int>(w)).empty(); }

void Transform::Mute(Watcher w, bool on) {
    if (on) g_muted |= Bit(w);
    else g_muted &= static_cast<std::uint8_t>(~Bit(w));
}

void Transform::MarkChanged() {
    ++g_changeCount;
    ++version_;
    // Watchers that want this transform, do not have it listed yet and are not muted. With
    // watched_ 3 and inMoved_ 1 only bit 2 is due, so just the Physics list gets an entry.
    if (std::uint8_t due = watched_ & ~inMoved_ & ~g_muted) {
        inMoved_ |= due;
        for (int w = 0; w < kWatchers; ++w)
            if (due & (1u << w)) Moved(w).push_back(this);
    }
    if (uiWatched_) UiChanges::Touch(*this);
    hasChanged = true;
    worldValid_ = false;
    // A child's world pose depends on this one, so the whole subtree is marked. Its local matrices
    // stay good.
    for (auto* c : children_) c->MarkChanged();
}

// Setting the placement a transform already has is no change: layout and tweens re-set the same
// values every frame, and each change makes the physics re-check every collider before a query.
void Transform::setLocalPosition(Vec3 p) {
    if (p.x == localPosition_.x && p.y == localPosition_.y && p.z == localPosition_.z) return;
    localPosition_ = p;
    LocalChanged();
}
void Transform::setLocalRotation(float deg) {
    if (deg == localRotation_) return;
    localRotation_ = deg;
    LocalChanged();
}
void Transform::setLocalScale(Vec3 s) {
    if (s.x == localScale_.x && s.y == localScale_.y && s.z == localScale_.z) return;
    localScale_ = s;
    LocalChanged();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->localToWorld().Apply(localPosition_);
}

void Transform::setPosition(Vec3 p) {
    // The local position is the world point seen through the parent's inverse, so the parent's
    // pose must be settled first.
    setLocalPosition(parent_ ? parent_->worldToLocal().Apply(p) : p);
}

namespace {
// Whether the chain above mirrors (an odd number of negative-determinant scales).
bool Mirrored(const Transform* t) {
    bool m = false;
    for (; t; t = t->parent()) {
        Vec3 s = t->localScale();
        // Two negative axes make a half turn, not a mirror, so only differing signs count. Two
        // mirrors in the chain cancel out.
        if ((s.x < 0) != (s.y < 0)) m = !m;
    }
    return m;
}
} // namespace

float Transform::rotation() const {
    if (!parent_) return localRotation_;
    // A mirrored parent reverses the sense of the child's angle.
    float pr = parent_->rotation();
    // With the parent at 30 and a local angle of 10 this gives 40, or 20 under a mirror. The sum
    // is not wrapped to one turn.
    return Mirrored(parent_) ? pr - localRotation_ : pr + localRotation_;
}

void Transform::setRotation(float deg) {
    if (!parent_) {
        setLocalRotation(deg);
        return;
    }
    float pr = parent_->rotation();
    // Solves rotation() for the local angle: under a mirrored parent at 30, a wanted 20 gives 30 -
    // 20 = 10.
    setLocalRotation(Mirrored(parent_) ? pr - deg : deg - pr);
}

// Multiplies axis by axis up the chain and takes no account of rotations between the levels.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPositionAndRotation(Vec3 p, float deg) {
    setPosition(p);
    setRotation(deg);
}

Vec2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}
Vec2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec3 Transform::TransformPoint(Vec3 p) const { return localToWorld().Apply(p); }
Vec3 Transform::InverseTransformPoint(Vec3 p) const { return worldToLocal().Apply(p); }
Vec2 Transform::TransformDirection(Vec2 d) const {
    float r = rotation() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
}
Vec2 Transform::InverseTransformDirection(Vec2 d) const {
    float r = -rotation() * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
}
Vec2 Transform::TransformVector(Vec2 v) const {
    Affine m = localToWorld();
    // The offset is left out: a vector has a direction and a length but no place.
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading, trailing and doubled slashes give empty parts, which are skipped.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (!c->gameObject().destroyMarked() && c->gameObject().name() == part) {
                // The first child of that name is taken with no way back: if only a second "A"
                // holds "B", the path "A/B" finds nothing.
                next = c;
                break;
            }
        cur = next;
    }
    // Still at this means the path named nobody, which counts as not found.
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = Scene::roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        return 0;
    }
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;  // root order follows creation
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so the largest index is the end of the remaining list: with 4
    // children, 3 remain and any i of 3 or more puts this one last.
    i = std::clamp(i, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + i, this);
    if (uiWatched_ || parent_->uiWatched_) UiChanges::Touch(*parent_);  // drawing order
}

void Transform::DetachChildren() {
    // A copy, because SetParent takes each child out of children_.
    auto kids = children_;
    for (auto* c : kids) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    // Both parents' lists of children change; the object itself is touched as it moves.
    if (parent_ && (uiWatched_ || parent_->uiWatched_)) UiChanges::Touch(*parent_);
    if (p && (uiWatched_ || p->uiWatched_)) UiChanges::Touch(*p);
    if (uiWatched_) UiChanges::Touch(*this);
    GameObject& go = gameObject();
    // Activity and world pose are read while the old parent still holds; after the relinking they
    // would come from the new chain.
    bool wasActive = go.activeInHierarchy();
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else {
        Scene::RemoveRoot(&go);
    }
    parent_ = p;
    GameObject::HierarchyChanged();
    if (p)
        p->children_.push_back(this);
    else
        Scene::AddRoot(&go);
    if (worldPositionStays) {
        Vec3 ps = p ? p->lossyScale() : Vec3::One();
        // A parent scale of about 0 cannot be divided out, so the world scale is kept as it is.
        // Otherwise world 6 under a parent of 2 gives local 3.
        auto safe = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
        // localScale_ was written directly, and the setters below do nothing when their values are
        // unchanged, so the local matrix is dropped here.
        localValid_ = false;
        setPosition(wp);
        setRotation(wr);
    }
    // Needed even when no local value changed: the chain above is new, so cached world poses below
    // are out of date.
    MarkChanged();
    go.OnHierarchyActiveChanged(wasActive);
}

} // namespace eng
