#pragma once
// Water of one colour: the ball of that colour passes through it; the other ball sinks and, with
// it, both balls die (they share one health). A ball of the other colour that gets out alive gets
// its weight and its control back.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectWaterRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectWaterRedBlue, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectWaterRedBlue>& f);
    static constexpr float kKillStep = 0.1f;     // between the tries to take the balls' health
    static constexpr float kSinkDelay = 0.5f;    // before the ball starts to get heavier
    static constexpr float kMassPerFrame = 0.5f;

    // Authored.
    eng::Ref<eng::BoxCollider2D> m_collider;  // the water body the ball of this colour does not meet
    PlayerType m_type = PlayerType::Red;
    eng::Vec2 m_size3{1, 1};
    eng::Ref<eng::BuoyancyEffector2D> m_buoyancyEffector;
    eng::Ref<eng::Transform> m_renderer;
    eng::AudioClipRef m_audioPlayerIn;

    eng::Ref<eng::Transform> m_victim;
    float m_playerMass = 1;
    eng::Ref<eng::Collider2D> m_acceptablePlayer;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void AdjustComponentSizes();
    bool tookInput() const { return m_tookInput; }

private:
    eng::Routine IKill();
    eng::Routine ISink();
    void Splash(eng::Vec2 at) const;
    eng::RoutineHandle m_kill, m_sink;
    bool m_sinking = false;
    bool m_tookInput = false;
};

} // namespace game
