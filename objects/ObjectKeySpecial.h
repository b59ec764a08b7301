#pragma once
// The treasure key: it pulses until the ball takes it, adding one treasure key to the run.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectKeySpecial : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectKeySpecial, eng::Behaviour)
    eng::AudioClipRef m_audio;
    bool m_stop = false;
    eng::Vec3 m_baseScale{1, 1, 1};

    static void DeclareFields(eng::FieldSet<ObjectKeySpecial>& f) { ENGINE_FIELDS(f, m_audio); }

    void Awake() override { m_baseScale = transform().localScale(); }
    void Start() override;
    void OnDestroy() override { m_pulse.Kill(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Tween m_pulse;
};

} // namespace game
