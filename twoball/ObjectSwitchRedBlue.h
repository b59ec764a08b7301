#pragma once
// A button that only the ball of its colour presses: the press sends its trigger keys once, in
// their order; leaving it sends nothing. A lift or ground it moved re-arms it at a revival.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectSwitchRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSwitchRedBlue, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectSwitchRedBlue>& f);

    // Authored.
    PlayerType m_acceptablePlayer = PlayerType::Red;
    std::vector<std::string> m_keys;
    eng::Ref<eng::SkeletonAnimation> m_button;
    eng::Ref<eng::Transform> m_cap;  // the plate a press pushes down, when the look has one
    eng::AudioClipRef m_audio;

    bool m_actived = false;

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void ResetState() { m_actived = false; }
    const eng::MessageTable* Messages() const override;
};

} // namespace game
