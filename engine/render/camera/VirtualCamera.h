#pragma once
// Virtual cameras: each describes a view it would like (follow target, lens, offset, damping, dead
// zone, confiner); the brain on the real camera picks the live one by priority, blends between
// them and writes the result, plus any impulse shake, into the real camera.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <vector>

namespace eng {

class Camera;

struct LensSettings {
    float OrthographicSize = 5;
    static void DeclareFields(FieldSet<LensSettings>& f) { ENGINE_FIELDS(f, OrthographicSize); }
};

// How the camera body follows its target: an offset from it, per-axis damping (seconds to cover
// nearly all of a gap) and a dead zone (fractions of the view) inside which the target moves freely.
struct FollowBody {
    Vec3 m_FollowOffset{0, 0, -10};
    float m_XDamping = 1;
    float m_YDamping = 1;
    float m_ZDamping = 1;
    float m_DeadZoneWidth = 0;
    float m_DeadZoneHeight = 0;
    static void DeclareFields(FieldSet<FollowBody>& f);
};

// What a virtual camera would show.
struct CameraState {
    Vec3 position{0, 0, -10};
    float orthographicSize = 5;
};

class VirtualCamera : public Behaviour {
public:
    ENGINE_COMPONENT(VirtualCamera, Behaviour)

    int m_Priority = 10;
    Ref<Transform> m_Follow;
    LensSettings m_Lens;
    FollowBody m_Body;

    static void DeclareFields(FieldSet<VirtualCamera>& f);

    ~VirtualCamera() override;
    void OnEnable() override;
    void OnDisable() override;

    int priority() const { return m_Priority; }
    void setPriority(int p) { m_Priority = p; }
    Transform* follow() const { return m_Follow.get(); }
    void setFollow(Transform* t) { m_Follow = t; }
    FollowBody* body() { return &m_Body; }

    // Changes the lens size linearly over `seconds` (at once for 0).
    void ZoomTo(float size, float seconds);

    const CameraState& state() const { return state_; }
    // Forgets the previous frame so the next update snaps to the target.
    void PreviousStateIsValid(bool valid) { stateValid_ = valid; }
    // Advances follow, damping, dead zone, zoom and confiner by dt for a view of this aspect.
    void UpdateCameraState(float dt, float aspect);
    // The levels are laid out for a screen at least this wide for its height: a narrower one
    // (an upright phone) shows the same width of the level, and more of it above and below.
    static constexpr float kNarrowestLaidOutAspect = 16.0f / 9.0f;
    // The lens size a view of this aspect shows for an authored lens size.
    static float ShownSize(float lensSize, float aspect);
    // Places the camera on its target at once.
    void ForceCameraPosition(Vec3 pos);

    // Enabled cameras on active objects, in activation order.
    static const std::vector<VirtualCamera*>& active();
    long long activationSerial() const { return serial_; }

private:
    CameraState state_;
    bool stateValid_ = false;
    long long serial_ = 0;
    float zoomFrom_ = 0, zoomTo_ = 0, zoomTime_ = 0, zoomElapsed_ = 0;
    bool zooming_ = false;
};

// A rectangle or polygon used as a confiner's bounding shape when no physics collider is there.
class ConfinerShape2D : public Component {
public:
    ENGINE_COMPONENT(ConfinerShape2D, Component)
    Vec2 m_Size{10, 10};
    Vec2 m_Offset;
    std::vector<Vec2> m_Points;  // local polygon; the box is used when empty
    static void DeclareFields(FieldSet<ConfinerShape2D>& f);
    Bounds WorldBounds() const;
};

// Keeps the view of the virtual camera on the same object inside a bounding shape.
class CameraConfiner2D : public Behaviour {
public:
    ENGINE_COMPONENT(CameraConfiner2D, Behaviour)

    Ref<GameObject> m_BoundingShape2D;
    float m_Damping = 0;

    static void DeclareFields(FieldSet<CameraConfiner2D>& f);

    // Clamps a camera centre so a view of the given half sizes stays inside the shape.
    Vec3 Confine(Vec3 pos, float halfWidth, float halfHeight);
    void InvalidateCache() { cacheValid_ = false; }
    std::optional<Bounds> ShapeBounds();

    // Finds the world bounds of a bounding-shape object; the physics layer plugs in its colliders.
    using ShapeResolver = std::function<bool(GameObject&, Bounds&)>;
    static void AddShapeResolver(ShapeResolver r);

private:
    bool cacheValid_ = false;
    Bounds cache_;
    const GameObject* cachedFor_ = nullptr;
};

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };

struct BlendDefinition {
    BlendStyle m_Style = BlendStyle::EaseInOut;
    float m_Time = 2;
    static void DeclareFields(FieldSet<BlendDefinition>& f);
    float Ease(float t) const;
};

struct CameraBlend {
    Ref<VirtualCamera> CamA;  // none when blending out of a frozen mid-blend view
    Ref<VirtualCamera> CamB;
    CameraState from;         // the start view when CamA is none
    BlendDefinition definition;
    float TimeInBlend = 0;
    float Duration = 0;
    bool IsComplete() const { return TimeInBlend >= Duration; }
    float BlendWeight() const { return definition.Ease(Duration > 0 ? TimeInBlend / Duration : 1); }
};

// The director on the real camera.
class CameraBrain : public Behaviour {
public:
    ENGINE_COMPONENT(CameraBrain, Behaviour)

    BlendDefinition m_DefaultBlend;
    bool m_IgnoreTimeScale = false;

    // (new live camera, previous live camera); either may be none.
    Event<VirtualCamera*, VirtualCamera*> m_CameraActivatedEvent;

    static void DeclareFields(FieldSet<CameraBrain>& f);

    ~CameraBrain() override;
    void OnEnable() override;
    void OnDisable() override;

    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blend_.has_value() && !blend_->IsComplete(); }
    const CameraBlend* ActiveBlend() const { return IsBlending() ? &*blend_ : nullptr; }
    Camera* OutputCamera() const;
    // The view written last (before shake).
    const CameraState& currentState() const { return output_; }

    // Runs the director for one frame; the frame does this after every LateUpdate.
    void ManualUpdate(float dt);

    static const std::vector<CameraBrain*>& all();

private:
    VirtualCamera* ChooseLive() const;
    Ref<VirtualCamera> live_;
    bool hadLive_ = false;
    std::optional<CameraBlend> blend_;
    CameraState output_;
};

} // namespace eng
