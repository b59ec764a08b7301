#pragma once
// The heart bullet of the BFF bosses: it speeds up as it flies, and a ball it hits loses a health
// and is drawn toward the shooter for a while with its input off.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/ShotHelpers.h"

namespace game {

class AudioHelper;

class ObjectBulletHypnosis : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBulletHypnosis, eng::Behaviour)
    eng::TemplateRef m_fxExplosion;
    float m_impactTime = 2;
    eng::AudioClipRef m_audioExplode;

    static void DeclareFields(eng::FieldSet<ObjectBulletHypnosis>& f) {
        ENGINE_FIELDS(f, m_fxExplosion, m_impactTime, m_audioExplode);
    }

    void Init(eng::Vec2 direction, float speed, eng::Transform* shooter);
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    bool flying() const { return m_start; }
    float framePassed() const { return m_framePassed; }

private:
    void Burst();
    eng::Vec2 m_direction;
    float m_speed = 0;
    eng::Ref<eng::Transform> m_shooter;
    float m_framePassed = 0;
    eng::Ref<AudioHelper> m_soundExplode;
    bool m_start = false;
    bool m_gone = false;
    ShotBounds m_bounds;
};

} // namespace game
