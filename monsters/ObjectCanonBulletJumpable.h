#pragma once
// The bullet of the aimed cannon: it flies straight, and a ball that drops onto it from above is
// sprung up high while the stomped bullet falls and bursts a little later; a ball it meets any
// other way loses a health. The giant ball only bursts it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/ShotHelpers.h"

namespace game {

class ObjectCanonBulletJumpable : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCanonBulletJumpable, eng::Behaviour)
    static constexpr float kLifeTime = 10;  // with m_autoDestroy
    static constexpr float kStompedGravity = 3;
    static constexpr float kSoundDistance = 20;

    eng::TemplateRef m_fxExplosion;
    bool m_autoDestroy = false;
    float m_ballForce = 3000;
    float m_timeDelayExplode = 2;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::AudioClipRef m_audioExplode;

    static void DeclareFields(eng::FieldSet<ObjectCanonBulletJumpable>& f) {
        ENGINE_FIELDS(f, m_fxExplosion, m_autoDestroy, m_ballForce, m_timeDelayExplode, m_rigidbody, m_audioExplode);
    }

    void Init(eng::Vec2 direction, float speed);
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    bool flying() const { return m_start; }
    bool playerOnTop() const { return m_playerOnTop; }

private:
    void Burst();
    eng::Vec2 m_direction;
    float m_speed = 0;
    double m_startTime = 0;
    eng::Vec2 m_startPos;
    bool m_start = false;
    bool m_playerOnTop = false;
    bool m_burst = false;
    ShotBounds m_bounds;
};

} // namespace game
