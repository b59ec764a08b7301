#pragma once
// A falling spike: it hangs still until the ball enters the column below it (reaching down to
// the ground), then drops after `m_timeDelay` seconds. Its tip (ObjectFlaxFallChild) hurts.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace game {

class ObjectFlaxFall : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlaxFall, eng::Behaviour)
    float m_timeDelay = 0;
    eng::Ref<eng::Rigidbody2D> m_bodyRigid;
    eng::Ref<eng::BoxCollider2D> m_bodyBox;
    std::uint32_t m_layerGround = 0;
    eng::AudioClipRef m_audio;
    bool m_fall = false;

    static void DeclareFields(eng::FieldSet<ObjectFlaxFall>& f) {
        ENGINE_FIELDS(f, m_timeDelay, m_bodyRigid, m_bodyBox, m_layerGround, m_audio);
    }

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine DelayFall();
};

} // namespace game
