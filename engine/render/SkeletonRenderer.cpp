/*
 * Turns a skeleton's current pose into flat draw commands, for objects in the world and for UI
 * graphics in pixels. Initialize builds the skeleton and its animation state together, and the
 * accessors and AnimUpdate call it when they find nothing built. Each update advances the state,
 * applies it to the skeleton and may store a copy of the pose; Draw then emits the stored copies
 * and the live pose. Points pass through Scaled and then Place, so commands and stored copies
 * already hold final coordinates.
 */
#include "engine/render/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Shapes.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace eng {


// Passing data rebuilds even without overwrite. With neither data nor a name set, a rebuild keeps
// the data already held.
void SkeletonRendererBase::Initialize(bool overwrite, std::shared_ptr<SkeletonData> data) {
    if (skeleton_ && !overwrite && !data) return;
    if (data) data_ = std::move(data);
    else if (!m_skeletonData.empty()) data_ = SkeletonData::Find(m_skeletonData);
    if (!data_) {
        if (!m_skeletonData.empty())
            Log::Warning("'{}': skeleton data '{}' missing; drawing nothing", gameObject().name(), m_skeletonData);
        // Empty data stands in for missing data, so skeleton_ and state_ are set after this call
        // and the accessors can dereference them.
        data_ = SkeletonData::Parse(Json::object(), "<empty>");
    }
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<eng::AnimationState>(data_);
    if (!m_initialSkinName.empty()) skeleton_->SetSkin(m_initialSkinName);
    if (!m_animationName.empty()) state_->SetAnimation(0, m_animationName, m_loop);
    // Poses the skeleton at once, so a draw before the first AnimUpdate already shows the start of
    // the animation.
    state_->Apply(*skeleton_);
    ghosts_.clear();
}

// Works before Awake too: the skeleton is built on first use, and Awake then leaves it alone
// because it does not ask to overwrite.
Skeleton& SkeletonRendererBase::skeleton() {
    if (!skeleton_) Initialize();
    return *skeleton_;
}
eng::AnimationState& SkeletonRendererBase::animationState() {
    if (!state_) Initialize();
    return *state_;
}

void SkeletonRendererBase::SetAfterimage(bool on) {
    m_afterimage = on;
    if (!on) ghosts_.clear();
    // The timer restarts either way, so the first copy comes a full interval after switching on.
    ghostTimer_ = 0;
}

void SkeletonRendererBase::Awake() { Initialize(); }
void SkeletonRendererBase::OnEnable() {
    Renderer::OnEnable();
    AnimSystem::Add(this);
}
void SkeletonRendererBase::OnDisable() {
    Renderer::OnDisable();
    AnimSystem::Remove(this);
}

void SkeletonRendererBase::AnimUpdate(float dt, float udt) {
    if (!isActiveAndEnabled()) return;
    if (!state_) Initialize();
    float d = (m_unscaledTime ? udt : dt) * m_timeScale;
    // Taken before Update, because afterwards the members may be gone; the test below must look at
    // self before it touches state_.
    Ref<Component> self(this);
    state_->Update(d);
    if (!self || !state_) return;  // a callback may destroy the object
    state_->Apply(*skeleton_);
    if (m_afterimage && m_afterimageCount > 0) {
        // Copies are timed on the unscaled clock, so slow motion does not spread them out; the
        // animation's own step serves only when that clock gives nothing.
        ghostTimer_ += udt > 0 ? udt : d;
        if (ghostTimer_ >= m_afterimageInterval) {
            // The remainder is dropped, so one update adds at most one copy. With an interval of
            // 0.05 and steps of 0.016, a copy comes on every fourth update, at 0.064.
            ghostTimer_ = 0;
            std::vector<DrawCommand> pose;
            // These commands are already placed, so a copy stays where it was made while the
            // object moves on.
            Emit(pose, Color::White());
            ghosts_.push_back(std::move(pose));
            while (static_cast<int>(ghosts_.size()) > m_afterimageCount) ghosts_.pop_front();
        }
    }
}

// Needs a built skeleton. With unit scale 100, scaleX 2 and x 1, a point at 0.5 lands at 0.5 * 2 *
// 100 + 1 * 100 = 200.
Vec2 SkeletonRendererBase::Scaled(Vec2 p) const {
    float k = unitScale();
    return {p.x * skeleton_->scaleX * k + skeleton_->x * k, p.y * skeleton_->scaleY * k + skeleton_->y * k};
}

Vec2 SkeletonRendererBase::Place(Vec2 p) const {
    Vec2 s = Scaled(p);
    if (screenSpace()) {
        Vec2 px;
        if (SkeletonGraphic::canvasToScreen &&
            SkeletonGraphic::canvasToScreen(transform(), transform().TransformPoint({s.x, s.y, 0}), px))
            return px;
        // Without a canvas, a UI object's position is a screen point (y up); the screen list counts
        // pixels from the top.
        Vec3 o = transform().position();
        Vec3 sc = transform().lossyScale();
        // On a screen 1080 high, an object at y 300 is 780 from the top, and a point 50 above it
        // at scale 1 is at 730.
        float top = static_cast<float>(ScreenMetrics::height()) - o.y;
        return {o.x + s.x * sc.x, top - s.y * sc.y};
    }
    return transform().TransformPoint({s.x, s.y, 0}).xy();
}

Vec2 SkeletonRendererBase::BonePosition(const std::string& name) {
    Bone* b = skeleton().FindBone(name);
    if (!b) return transform().position().xy();
    return Place(b->position());
}

void SkeletonRendererBase::Emit(std::vector<DrawCommand>& out, Color tint) {
    if (!skeleton_) return;
    Color skin = skeleton_->finalColor();
    std::vector<const Attachment*> order;
    for (auto& a : skeleton_->skin().attachments()) order.push_back(&a);
    // Pointers are sorted, so the skin keeps its own order; the stable sort leaves attachments of
    // equal order as the skin lists them.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->order < b->order; });
    float k = unitScale();
    Vec3 ls = transform().lossyScale();
    // Sizes take one factor from both axes, the geometric mean: a lossy scale of (4, 1) gives 2.
    float scale = std::sqrt(std::fabs(ls.x * ls.y)) * k;
    // Under a canvas the graphic sorts with that canvas, over the images of its tree.
    int canvasLayer = 0, canvasOrder = 0;
    bool onCanvas = screenSpace() && SkeletonGraphic::canvasSorting &&
                    SkeletonGraphic::canvasSorting(transform(), canvasLayer, canvasOrder);
    // Mirroring one axis reverses the sense of rotation, so 30 degrees becomes -30; mirroring both
    // leaves it as it is.
    float flip = (skeleton_->scaleX < 0) != (skeleton_->scaleY < 0) ? -1.0f : 1.0f;
    float objRot = screenSpace() ? 0 : transform().rotation();
    for (const Attachment* a : order) {
        Bone* b = skeleton_->FindBone(a->bone);
        if (!b) continue;
        Color c = FinalColor(a->color * skin * tint);
        if (c.a <= 0.002f) continue;
        float rot = b->worldRotation + a->rotation;
        float r = rot * kDeg2Rad;
        // An attachment lies in its bone's space: a scaled bone brings its pieces closer together
        // with their sizes, so a small plant stays one plant.
        const Vec2 bs{b->worldScaleX, b->worldScaleY};
        const Vec2 lo{a->offset.x * bs.x, a->offset.y * bs.y};
        // Bone scale comes before rotation: offset (1, 0) on a bone scaled 0.5 and turned 90
        // degrees becomes (0, 0.5). Skeleton scale and units are left to Place, or they would
        // count twice.
        Vec2 off{lo.x * std::cos(r) - lo.y * std::sin(r), lo.x * std::sin(r) + lo.y * std::cos(r)};
        Vec2 at = Place(b->position() + off);
        float angle = rot * flip + objRot;  // anticlockwise on screen in both lists
        // Absolute values keep sizes positive on a mirrored skeleton; the mirroring shows in the
        // position and the angle instead.
        Vec2 size{a->size.x * std::fabs(skeleton_->scaleX * b->worldScaleX) * scale,
                  a->size.y * std::fabs(skeleton_->scaleY * b->worldScaleY) * scale};
        DrawCommand d;
        d.color = c;
        ShapeKind kind = ShapeFromName(a->shape);
        if (kind == ShapeKind::Polygon) {
            d.kind = DrawKind::Polygon;
            // Each corner goes through Place by itself, so mirroring and the object's transform
            // are in the points and no rotation is set on the command.
            for (Vec2 p0 : a->points) {
                const Vec2 p{p0.x * bs.x, p0.y * bs.y};
                Vec2 q{p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
                d.points.push_back(Place(b->position() + off + q));
            }
        } else if (kind == ShapeKind::Circle && std::fabs(size.x - size.y) < 1e-5f) {
            d.kind = DrawKind::Circle;
            d.center = at;
            d.radius = size.x / 2;
        } else if (kind == ShapeKind::Circle) {
            d.kind = DrawKind::Polygon;
            // A circle stretched unevenly has no single radius, so it becomes a polygon of 40
            // points around its centre.
            for (int i = 0; i < 40; ++i) {
                float t = 2 * kPi * i / 40;
                Vec2 q{std::cos(t) * size.x / 2, std::sin(t) * size.y / 2};
                // Screen y runs down, so the angle is negated there to keep the turn anticlockwise
                // to the eye.
                float ar = angle * kDeg2Rad * (screenSpace() ? -1.0f : 1.0f);
                d.points.push_back(at + Vec2{q.x * std::cos(ar) - q.y * std::sin(ar), q.x * std::sin(ar) + q.y * std::cos(ar)});
            }
        } else {
            d.kind = kind == ShapeKind::RoundedBox ? DrawKind::RoundedRect : DrawKind::Rect;
            d.rect = {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
            d.rotation = angle;
            d.cornerRadius = a->cornerRadius * scale;
        }
        Stamp(d);
        // Follows Stamp so that the canvas's layer and order stand; the graphic's own sorting
        // order then only ranks it within that canvas order.
        if (onCanvas) {
            d.sortingLayer = canvasLayer;
            d.order = canvasOrder;
            d.subOrder = m_sortingOrder;
        }
        if (screenSpace()) d.clip = false;  // masks are world shapes
        out.push_back(std::move(d));
    }
}

void SkeletonRendererBase::Draw(DrawList& list) {
    if (!skeleton_) return;
    int n = static_cast<int>(ghosts_.size());
    for (int i = 0; i < n; ++i) {
        // The oldest copy is first and faintest: four copies fade by 0.2, 0.4, 0.6 and 0.8.
        float fade = static_cast<float>(i + 1) / (n + 1);
        // Taken by value, since the stored pose is needed again on later draws.
        for (DrawCommand d : ghosts_[i]) {
            // A copy becomes a silhouette in the afterimage colour; only the alpha of the original
            // piece is kept.
            d.color = Color{m_afterimageColor.r, m_afterimageColor.g, m_afterimageColor.b,
                            d.color.a * m_afterimageColor.a * fade};
            d.order -= 1;  // behind the live pose
            list.Add(std::move(d));
        }
    }
    std::vector<DrawCommand> now;
    Emit(now, Color::White());
    for (auto& d : now) list.Add(std::move(d));
}

Bounds SkeletonRendererBase::bounds() const {
    if (!skeleton_) return {transform().position().xy(), {0.5f, 0.5f}};
    // In the world every point goes through the one matrix, taken once (asked every frame while it animates).
    const bool world = !screenSpace();
    const Transform::Affine m = world ? transform().localToWorld() : Transform::Affine{};
    auto place = [&](Vec2 p) {
        if (!world) return Place(p);
        const Vec2 s = Scaled(p);
        return m.Apply({s.x, s.y, 0}).xy();
    };
    // Starts as a small box at the skeleton's origin, so a skin without attachments still has an
    // extent.
    Bounds b{place({0, 0}), {0.5f, 0.5f}};
    float k = unitScale();
    Vec3 ls = transform().lossyScale();
    const float lossy = std::max(std::fabs(ls.x), std::fabs(ls.y));
    const auto& atts = skeleton_->skin().attachments();
    // Runs parallel to the attachments by index; an entry is null where there is no bone.
    const auto& bones = skeleton_->attachmentBones();
    for (std::size_t i = 0; i < atts.size(); ++i) {
        const Attachment& a = atts[i];
        const Bone* bone = bones[i];
        if (!bone) continue;
        const float bs = std::max(std::fabs(bone->worldScaleX), std::fabs(bone->worldScaleY));
        Vec2 at = place(bone->position() + Vec2{a.offset.x * bone->worldScaleX, a.offset.y * bone->worldScaleY});
        // Half the diagonal of a square is about 0.71 of its side, so 0.75 of the longer side
        // covers the box at whatever angle it is turned.
        float reach = std::max(a.size.x, a.size.y) * 0.75f;
        for (Vec2 p : a.points) reach = std::max(reach, std::max(std::fabs(p.x), std::fabs(p.y)) * 1.5f);
        // A bone scaled below 1 counts as 1, so shrinking a bone does not shrink the margin.
        float ext = reach * std::max(bs, 1.0f) * k * lossy;
        b.Encapsulate(at + Vec2{ext, ext});
        b.Encapsulate(at - Vec2{ext, ext});
    }
    return b;
}

ENGINE_REGISTER(SkeletonAnimation)
ENGINE_REGISTER(SkeletonGraphic)
} // namespace eng
