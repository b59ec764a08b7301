#pragma once
// The spore of the mushroom daddy boss: from a shot point it jumps out sideways, away from the
// boss, and lands a little below the shot point's holder; a ball it touches loses a health. It
// shows its burst where it ends and is gone 2 s later.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/ShotHelpers.h"

namespace game {

class AudioHelper;

class ObjectBulletMushroom : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBulletMushroom, eng::Behaviour)
    static constexpr float kJumpHeight = 5;
    static constexpr float kBurstTime = 2;

    eng::Ref<eng::GameObject> m_bulletIcon;
    eng::Ref<eng::GameObject> m_fxExplode;
    float m_minXRange = 6;
    float m_maxRange = 10;
    float m_flyTime = 1.5f;
    eng::AudioClipRef m_audioExplode;

    static void DeclareFields(eng::FieldSet<ObjectBulletMushroom>& f) {
        ENGINE_FIELDS(f, m_bulletIcon, m_fxExplode, m_minXRange, m_maxRange, m_flyTime, m_audioExplode);
    }

    // Fires from `shotPoint`; `parent` is the boss, which the spore jumps away from.
    void Init(eng::Transform* shotPoint, eng::Transform* parent);
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    bool flying() const { return m_start; }
    eng::Vec3 landing() const { return m_landing; }

private:
    void Burst();
    bool m_start = false;
    bool m_burst = false;
    eng::Vec3 m_landing;
    eng::Tween m_jump;
    eng::Ref<AudioHelper> m_soundExplode;
    eng::Ref<eng::Transform> m_shooter;
    ShotBounds m_bounds;
};

} // namespace game
