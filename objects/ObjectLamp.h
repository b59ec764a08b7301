#pragma once
// Lamps the ball lights by touching them. The first touch of a normal lamp pays a star (its
// template is tagged "star" so the level's star count holds it); the light flares, spreads wide,
// holds and shrinks back. A boss lamp (one with a ghost area) pays nothing, tells the ghost boss
// when its light is back and hides until the boss shows it again.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "objects/base/LampSignals.h"

namespace game {

class ObjectLamp : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLamp, eng::Behaviour)
    static constexpr const char* ANIM_OFF = "off";
    static constexpr const char* ANIM_ON = "on";
    static constexpr const char* ANIM_START = "start";
    static constexpr float kFlareIntensity = 1.5f;

    // Shared through the base, so a boss can hear it without knowing the lamp.
    static inline eng::Event<>& lampSpreadOutComplete = LampSignals::spreadOutComplete;

    float m_maxSize = 10;
    float m_minSize = 2;
    float m_spreadDuration = 2;
    float m_maxSizeLifeTime = 3;
    float m_duration = 5;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    bool m_isUnlit = false;
    eng::Ref<eng::CircleCollider2D> m_ghostInteractableArea;
    eng::AudioClipRef m_audioCollect;
    eng::Ref<eng::Light2D> m_light;
    bool m_shining = false;
    bool m_hitted = false;
    float m_baseIntensity = 1;

    static void DeclareFields(eng::FieldSet<ObjectLamp>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void SpreadOutComplete();
    // A boss that keeps the lamp puts it out by message ("SpreadOutComplete").
    const eng::MessageTable* Messages() const override;

private:
    void Rest();
    void SetOuter(float radius);
    void OnAnimationComplete(eng::TrackEntry& entry);
    eng::Tween m_flare, m_spread;
    eng::Subscriptions m_subs;
};

// A decorative light: only its angles are normalised.
class ObjectLampDummy : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLampDummy, eng::Behaviour)
    float m_innerAngle = 360;
    float m_outerAngle = 360;
    static void DeclareFields(eng::FieldSet<ObjectLampDummy>& f) {
        ENGINE_FIELDS(f, m_innerAngle, m_outerAngle);
    }
    void Awake() override {
        if (m_outerAngle > 350) m_innerAngle = m_outerAngle = 360;
    }
};

} // namespace game
