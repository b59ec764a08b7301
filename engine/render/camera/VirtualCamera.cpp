/*
 * Turns the wishes of many virtual cameras into one view on the real camera. A frame system runs
 * each enabled brain, which advances the virtual cameras, chooses the live one, starts or
 * continues a blend and writes the result. Cameras and brains enter shared lists when enabled and
 * leave them when disabled or destroyed. State flows one way: follow, damping and confiner produce
 * a CameraState, and the brain reads that state.
 */
#include "engine/render/camera/VirtualCamera.h"

#include "engine/base/Log.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/Impulse.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<VirtualCamera*>& Cameras() {
    static std::vector<VirtualCamera*> r;
    return r;
}
std::vector<CameraBrain*>& Brains() {
    static std::vector<CameraBrain*> r;
    return r;
}
std::vector<CameraConfiner2D::ShapeResolver>& Resolvers() {
    static std::vector<CameraConfiner2D::ShapeResolver> r;
    return r;
}
// Grows with each enabling and never repeats, so it can settle ties of priority.
long long g_serial = 0;

// Fraction of a gap closed in dt when `damping` seconds close all but 1% of it.
float DampFraction(float damping, float dt) {
    // Tested before dt, so an undamped axis snaps even on a paused frame.
    if (damping <= 0) return 1;
    if (dt <= 0) return 0;  // a paused frame moves nothing
    // The constant is ln 100, which leaves 1% of the gap after `damping` seconds. The exponential
    // makes the result independent of frame rate: with damping 1, one step of 0.5 s closes 90%,
    // and a second leaves 0.1 * 0.1 = 1%.
    return 1 - std::exp(-4.6051702f * dt / damping);
}

// Runs the directors after every LateUpdate, before the renderers read the camera.
class CameraSystem final : public FrameSystem {
public:
    void Render() override {
        // Walks a copy, since an event handler run inside ManualUpdate may enable or disable
        // brains and so change the list.
        for (CameraBrain* b : std::vector<CameraBrain*>(Brains()))
            if (b->isActiveAndEnabled()) b->ManualUpdate(b->m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    int Order() const override { return -100; }
};
void EnsureSystem() {
    // The static initialiser runs once, so the system is added a single time however many brains
    // are enabled.
    static CameraSystem* sys = [] {
        auto* s = new CameraSystem();
        Runtime::AddSystem(s);
        return s;
    }();
    (void)sys;
}
} // namespace

void FollowBody::DeclareFields(FieldSet<FollowBody>& f) {
    ENGINE_FIELDS(f, m_FollowOffset, m_XDamping, m_YDamping, m_ZDamping, m_DeadZoneWidth, m_DeadZoneHeight);
}

void VirtualCamera::DeclareFields(FieldSet<VirtualCamera>& f) {
    ENGINE_FIELDS(f, m_Priority, m_Follow, m_Lens, m_Body);
}

VirtualCamera::~VirtualCamera() { std::erase(Cameras(), this); }
void VirtualCamera::OnEnable() {
    // Removing first prevents a double entry. The new serial moves the camera ahead of its equals,
    // and the invalid state makes the next update snap to the target rather than glide from an old
    // position.
    std::erase(Cameras(), this);
    Cameras().push_back(this);
    serial_ = ++g_serial;
    stateValid_ = false;
}
void VirtualCamera::OnDisable() { std::erase(Cameras(), this); }
const std::vector<VirtualCamera*>& VirtualCamera::active() { return Cameras(); }

void VirtualCamera::ZoomTo(float size, float seconds) {
    // Also rejects NaN. A zoom already running carries on.
    if (!(size > 0)) {
        Log::Warning("VirtualCamera '{}': lens size {} ignored", name(), size);
        return;
    }
    if (seconds <= 0) {
        m_Lens.OrthographicSize = size;
        zooming_ = false;
        return;
    }
    // Starts from the present size, so a zoom begun during another does not jump.
    zoomFrom_ = m_Lens.OrthographicSize;
    zoomTo_ = size;
    zoomTime_ = seconds;
    zoomElapsed_ = 0;
    zooming_ = true;
}

// Seeds the stored state, so the next update of a following camera damps from here instead of
// snapping.
void VirtualCamera::ForceCameraPosition(Vec3 pos) {
    state_.position = pos;
    stateValid_ = true;
}

float VirtualCamera::ShownSize(float lensSize, float aspect) {
    if (!(aspect > 0) || aspect >= kNarrowestLaidOutAspect) return lensSize;
    // Keeps the width constant: at aspect 9/16 a lens size of 5 becomes about 15.8, whose half
    // width of 8.89 equals that of size 5 at 16/9.
    return lensSize * kNarrowestLaidOutAspect / aspect;
}

// The order matters: zoom settles the size, the size gives the half extents, and both the dead
// zone and the confiner depend on those.
void VirtualCamera::UpdateCameraState(float dt, float aspect) {
    if (zooming_) {
        zoomElapsed_ += dt;
        float t = Mathf::Clamp01(zoomElapsed_ / zoomTime_);
        // Writes into the lens itself, so the reached size remains after the zoom ends.
        m_Lens.OrthographicSize = Mathf::LerpUnclamped(zoomFrom_, zoomTo_, t);
        if (t >= 1) zooming_ = false;
    }
    state_.orthographicSize = ShownSize(m_Lens.OrthographicSize, aspect);
    const float halfH = state_.orthographicSize, halfW = halfH * aspect;

    if (Transform* target = m_Follow.get()) {
        const Vec3 off = m_Body.m_FollowOffset;
        Vec3 followPos = target->position();
        if (!stateValid_) {
            state_.position = followPos + off;
        } else {
            // Work on the tracked point (camera minus offset) so the dead zone sits around the target.
            Vec3 tracked = state_.position - off;
            Vec3 gap = followPos - tracked;
            // The zone is a fraction of the half view to each side: width 0.2 with a half width of
            // 8.89 lets the target drift 1.78 units either way.
            float dzx = m_Body.m_DeadZoneWidth * halfW, dzy = m_Body.m_DeadZoneHeight * halfH;
            // Only the part of the gap beyond the zone is left: with half 1, a gap of 1.5 gives
            // 0.5 and -1.5 gives -0.5. The camera therefore brings the target to the zone's edge,
            // not to the centre.
            auto outside = [](float g, float half) {
                if (std::fabs(g) <= half) return 0.0f;
                return g > 0 ? g - half : g + half;
            };
            gap.x = outside(gap.x, dzx);
            gap.y = outside(gap.y, dzy);
            tracked.x += gap.x * DampFraction(m_Body.m_XDamping, dt);
            tracked.y += gap.y * DampFraction(m_Body.m_YDamping, dt);
            tracked.z += gap.z * DampFraction(m_Body.m_ZDamping, dt);
            state_.position = tracked + off;
        }
    } else {
        // With no target the object's own transform is the input, and the confined position is
        // written back to it below.
        state_.position = transform().position();
    }
    // Confining comes after damping and is stored in the state, so the next frame damps from the
    // confined position.
    if (auto* conf = GetComponent<CameraConfiner2D>(); conf && conf->isActiveAndEnabled())
        state_.position = conf->Confine(state_.position, halfW, halfH);
    stateValid_ = true;
    // The camera object itself shows where this virtual camera looks.
    transform().setPosition(state_.position);
}

void ConfinerShape2D::DeclareFields(FieldSet<ConfinerShape2D>& f) {
    ENGINE_FIELDS(f, m_Size, m_Offset, m_Points);
}

// The result is axis-aligned in world space, so a rotated shape yields a larger box: a 10 by 10
// square turned 45 degrees gives about 14.1 by 14.1. Fewer than three points fall back to the box.
Bounds ConfinerShape2D::WorldBounds() const {
    std::vector<Vec2> pts = m_Points;
    if (pts.size() < 3) {
        Vec2 h = m_Size * 0.5f;
        pts = {m_Offset - h, m_Offset + Vec2{h.x, -h.y}, m_Offset + h, m_Offset + Vec2{-h.x, h.y}};
    }
    // Starts at a real corner so that the world origin is not drawn into the bounds.
    Bounds b{transform().TransformPoint(pts[0]).xy(), {}};
    for (auto& p : pts) b.Encapsulate(transform().TransformPoint(p).xy());
    return b;
}

void CameraConfiner2D::DeclareFields(FieldSet<CameraConfiner2D>& f) {
    ENGINE_FIELDS(f, m_BoundingShape2D, m_Damping);
}

// Resolvers are asked in the order they were added, and the first to return true wins.
void CameraConfiner2D::AddShapeResolver(ShapeResolver r) { Resolvers().push_back(std::move(r)); }

std::optional<Bounds> CameraConfiner2D::ShapeBounds() {
    GameObject* go = m_BoundingShape2D.get();
    if (!go) return std::nullopt;
    // The cache is tied to the object, not its shape, so after moving or resizing the shape call
    // InvalidateCache. A failed lookup is not cached, which lets a shape added later be found.
    if (cacheValid_ && cachedFor_ == go) return cache_;
    Bounds b;
    bool found = false;
    if (auto* shape = go->GetComponent<ConfinerShape2D>()) {
        b = shape->WorldBounds();
        found = true;
    } else {
        for (auto& r : Resolvers())
            if (r(*go, b)) {
                found = true;
                break;
            }
    }
    if (!found) {
        Log::Warning("Camera confiner '{}': bounding shape '{}' has no shape; view left unconfined", name(), go->name());
        return std::nullopt;
    }
    cache_ = b;
    cachedFor_ = go;
    cacheValid_ = true;
    return b;
}

// Works on the shape's bounding box, also for polygons, and leaves z alone. For a shape from 0 to
// 20, a half view of 8 limits the centre to 8..12, while a half view of 12 puts it at 10. Without
// bounds the position passes through unchanged.
Vec3 CameraConfiner2D::Confine(Vec3 pos, float halfW, float halfH) {
    auto b = ShapeBounds();
    if (!b) return pos;
    auto clampAxis = [](float v, float lo, float hi, float half) {
        // A view wider than the shape is centred on it.
        if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
        return Mathf::Clamp(v, lo + half, hi - half);
    };
    Vec2 lo = b->min(), hi = b->max();
    pos.x = clampAxis(pos.x, lo.x, hi.x, halfW);
    pos.y = clampAxis(pos.y, lo.y, hi.y, halfH);
    return pos;
}

void BlendDefinition::DeclareFields(FieldSet<BlendDefinition>& f) {
    ENGINE_FIELDS(f, m_Style, m_Time);
}

// Maps blend progress to a weight, 0 being the old view and 1 the new. At t = 0.25 Linear gives
// 0.25, EaseInOut 0.156, EaseIn 0.0625 and EaseOut 0.4375.
float BlendDefinition::Ease(float t) const {
    t = Mathf::Clamp01(t);
    switch (m_Style) {
    case BlendStyle::Cut: return 1;
    case BlendStyle::Linear: return t;
    case BlendStyle::EaseInOut: return t * t * (3 - 2 * t);
    case BlendStyle::EaseIn: return t * t;
    case BlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
    case BlendStyle::HardIn: return t * t * t;
    case BlendStyle::HardOut: return 1 - (1 - t) * (1 - t) * (1 - t);
    }
    return t;
}

void CameraBrain::DeclareFields(FieldSet<CameraBrain>& f) {
    ENGINE_FIELDS(f, m_DefaultBlend, m_IgnoreTimeScale);
}

CameraBrain::~CameraBrain() { std::erase(Brains(), this); }
void CameraBrain::OnEnable() {
    EnsureSystem();
    std::erase(Brains(), this);
    Brains().push_back(this);
}
void CameraBrain::OnDisable() { std::erase(Brains(), this); }
const std::vector<CameraBrain*>& CameraBrain::all() { return Brains(); }

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

VirtualCamera* CameraBrain::ChooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : Cameras()) {
        if (!v->isActiveAndEnabled()) continue;
        // Highest priority wins; among equals the one switched on last.
        if (!best || v->m_Priority > best->m_Priority ||
            (v->m_Priority == best->m_Priority && v->activationSerial() > best->activationSerial()))
            best = v;
    }
    return best;
}

// All virtual cameras advance before the choice, so a newly live one already has a current state
// to blend towards.
void CameraBrain::ManualUpdate(float dt) {
    Camera* cam = OutputCamera();
    float aspect = cam ? cam->aspect() : static_cast<float>(ScreenMetrics::width()) / ScreenMetrics::height();
    for (VirtualCamera* v : std::vector<VirtualCamera*>(Cameras()))
        if (v->isActiveAndEnabled()) v->UpdateCameraState(dt, aspect);

    VirtualCamera* next = ChooseLive();
    VirtualCamera* prev = live_.get();
    if (next != prev) {
        // A blend needs a view at both ends; the first camera to go live, or the loss of the last,
        // switches without one.
        if (prev && next && m_DefaultBlend.m_Style != BlendStyle::Cut && m_DefaultBlend.m_Time > 0) {
            CameraBlend b;
            // Blending out of a blend starts from the view shown now.
            if (IsBlending()) {
                b.from = output_;
            } else {
                // Keeping the reference lets the outgoing camera go on moving during the blend;
                // the copied state stands in if that reference later yields none.
                b.CamA = prev;
                b.from = prev->state();
            }
            b.CamB = next;
            b.definition = m_DefaultBlend;
            b.Duration = m_DefaultBlend.m_Time;
            blend_ = b;
        } else {
            blend_.reset();
        }
        // The live camera and the blend are set before the event is raised, so handlers that query
        // the brain see the new situation.
        live_ = next;
        m_CameraActivatedEvent.Raise(next, prev);
        if (!isActiveAndEnabled()) return;  // a handler switched the brain off
    }

    VirtualCamera* liveCam = live_.get();
    // With no live camera nothing is written, and the real camera keeps its last view.
    if (!liveCam) return;
    CameraState out = liveCam->state();
    if (blend_) {
        // Time advances on the starting frame too: with the default 2 s ease and dt 0.5, the first
        // weight is already 0.156.
        blend_->TimeInBlend += dt;
        if (blend_->IsComplete() || !blend_->CamB) {
            blend_.reset();
        } else {
            CameraState a = blend_->CamA ? blend_->CamA->state() : blend_->from;
            float w = blend_->BlendWeight();
            out.position = Vec3::Lerp(a.position, out.position, w);
            out.orthographicSize = Mathf::LerpUnclamped(a.orthographicSize, out.orthographicSize, w);
        }
    }
    // Stored before the shake is added, so a blend that starts from this view does not freeze a
    // shaken position into it.
    output_ = out;

    Vec3 shake;
    // Only the live camera's listener counts, and it is sampled at the blended position.
    if (auto* listener = liveCam->GetComponent<ImpulseListener>()) shake = listener->Offset(out.position);
    transform().setPosition(out.position + shake);
    if (cam) cam->setOrthographicSize(out.orthographicSize);
}


ENGINE_REGISTER(VirtualCamera)
ENGINE_REGISTER(ConfinerShape2D)
ENGINE_REGISTER(CameraConfiner2D)
ENGINE_REGISTER(CameraBrain)
} // namespace eng
