#pragma once
// The level's camera rig: moves the point the player's virtual camera follows, steers its lens,
// follow offset, border and shakes from the hub's events, and drives the background layers.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/Impulse.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

class BackgroundParallax;
class ObjectChangeCameraOffset;

class CameraMovement : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CameraMovement, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<CameraMovement>& f);

    // Authored.
    float m_scale = 1;
    float m_smoothTime = 0.2f;
    eng::Ref<eng::Transform> m_cameraFollowTarget;
    eng::Ref<eng::GameObject> m_background;
    eng::Ref<eng::VirtualCamera> m_camera;
    eng::Ref<eng::ImpulseSource> m_shaker;
    eng::ImpulseCurve m_shakeLoopCurve;
    std::vector<eng::Ref<eng::GameObject>> m_borders;
    eng::AudioClipRef m_audioRain;

    // Hub handlers.
    void OnZoom(float ratio, float time);
    void OnCutsceneLetterbox(bool on, float time);
    void ApplyLens(float time);
    void OnShake();
    void OnShakeWeak();
    void OnShakeLoop(float time);
    void OnVibrate(float force);
    void OnVibrateY();
    void OnVibrateCustom(eng::Vec3 vibration, float duration);
    void OnUpdateTargetY(float y) { m_targetY = y; }
    void OnUpdateTarget(eng::Vec3 position);
    void OnLoadSavePoint(std::optional<eng::Vec2>);
    void OnMaskTeleClosed(eng::Vec3 destination) { UpdateBorder(destination); }
    void OnChangeOffSet(ObjectChangeCameraOffset* zone, bool change);
    void OnUpdateTargetVirtualCamera(eng::Transform* target);
    void OnUpdateBlendTime(float time);
    void OnChangeBackground(Season targetSeason, float fadeTime);
    void OnUpdateWeather(Weather weather);
    void OnVirtualCameraActive(eng::VirtualCamera* to, eng::VirtualCamera* from);

    void UpdateBorder(eng::Vec3 destination);
    void UpdateParallax(float size);

    float targetY() const { return m_targetY; }
    float startSize() const { return m_startSize; }
    float targetSize() const { return m_targetSize; }
    bool zoomed() const { return m_zoomed; }
    float currentParallaxSize() const { return m_currentParallaxSize; }
    eng::Transform* player() const { return m_player.get(); }
    std::vector<BackgroundParallax*> parallaxes() const;
    eng::GameObject* fakeBackground() const { return m_fakeBackground.get(); }
    bool rainPlaying() const { return static_cast<bool>(m_soundRain); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // The first frame: the real camera, the background layers at it, the lens at its start size;
    // then the ball to follow is looked for.
    virtual eng::Routine IFirstFrame();
    void FirstFrameSetUp();
    // Whether this camera follows the one ball (the two-ball camera takes no follow-another-target
    // requests and no offset zones, and leaves the loop shake's repeat as authored).
    virtual bool OneBall() const { return true; }
    eng::Ref<eng::Transform> m_player;
    float m_targetY = 0;
    eng::Subscriptions m_subs;

private:
    eng::Routine IRevival();
    eng::Routine IChangeBorder(eng::GameObject* border);
    void Follow(float dt);
    void BackgroundStep();
    void Shake(float duration, eng::ImpulseShape shape, eng::Vec3 velocity);
    float LensSize() const;
    void SetLensSize(float s);
    eng::Vec3 CameraPos() const;
    float CameraSize() const;
    float ScreenWidthFor(float size) const;
    std::vector<eng::Ref<BackgroundParallax>> LayersOf(eng::GameObject* root) const;

    bool m_firstTime = false;
    eng::Tween m_tweener;
    std::vector<eng::Ref<BackgroundParallax>> m_parallaxes, m_fakeParallaxes;
    eng::Vec3 velocity;
    float m_baseSize = 5, m_startSize = 5, m_targetSize = 5, m_currentParallaxSize = 5;
    eng::Ref<eng::CameraBrain> m_brain;
    eng::Ref<eng::VirtualCamera> m_virtualLiveCamera;
    eng::Ref<eng::Component> m_soundRain;
    eng::Tween m_fadeTween;
    eng::Ref<eng::Camera> m_realCamera;
    eng::Ref<eng::GameObject> m_fakeBackground;
    eng::Ref<eng::CameraConfiner2D> m_playerCameraConfiner;
    eng::Ref<eng::GameObject> m_baseBorder;
    bool m_zoomed = false;
    // The zone's zoom, and the widening that keeps a cutscene's view clear of its letterbox.
    float m_zoomRatio = 1, m_letterboxRatio = 1;
    std::vector<eng::Ref<ObjectChangeCameraOffset>> m_offsetQueue;  // a zone may go while the ball is in it
    eng::Tween m_changeOffsetTweener;
    eng::Vec2 m_baseOffset;
    eng::Ref<ObjectChangeCameraOffset> m_currentOffsetChanger;
};

} // namespace game
