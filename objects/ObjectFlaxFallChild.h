#pragma once
// The tip of a falling spike: the first thing it meets once the spike was set off ends the fall:
// the ball loses one health, a monster's weak point is hit, and the spike breaks.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectFlaxFall;

class ObjectFlaxFallChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlaxFallChild, eng::Behaviour)
    eng::Ref<ObjectFlaxFall> m_flax;
    eng::TemplateRef m_effectDead;
    eng::AudioClipRef m_audio;
    bool m_stop = false;

    static void DeclareFields(eng::FieldSet<ObjectFlaxFallChild>& f);
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
