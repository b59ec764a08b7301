#pragma once
// A water drop for the flower pet: the ball picks it up and the pet grows by one.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectFlowerPetWater final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlowerPetWater, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectFlowerPetWater>& f);

    eng::AudioClipRef m_audioCollect;
    bool collected() const { return m_collected; }

    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    bool m_collected = false;
};

} // namespace game
