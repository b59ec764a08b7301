#pragma once
// The level's star: the first ball that touches it takes it, with a floating "500".
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerMovement;

class ObjectStar : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectStar, eng::Behaviour)
    eng::Ref<eng::TextRenderer> m_text;
    eng::AudioClipRef m_audio;
    bool m_stop = false;

    static void DeclareFields(eng::FieldSet<ObjectStar>& f) {
        ENGINE_FIELDS(f, m_text, m_audio);
    }

    void OnTriggerEnter2D(eng::Collider2D& other) override;

protected:
    // The ball that takes the star: its facing goes with the point.
    virtual PlayerMovement* Taker(eng::Collider2D& other) const;
};

} // namespace game
