#pragma once
// The ground trail of a unique skin's skill: it emits under the ball while the ball is grounded
// and stops in the air; the size power-up makes it four times as big.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

#include <string>

namespace game {

class PlayerMovement;

class PassiveSkillTrail final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PassiveSkillTrail, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<PassiveSkillTrail>& f);
    const eng::MessageTable* Messages() const override;

    float m_offsetY = -0.5f;

    void Init(eng::GameObject* ball);
    void OnActiveDezEzur(bool active, std::string, std::string);
    bool emitting() const;

    void OnDestroy() override;
    void Update() override;

private:
    void Apply(bool dezEzur);
    eng::Ref<PlayerMovement> m_player;
    eng::Ref<eng::ParticleSystem> m_particle;
    eng::Ref<eng::TrailRenderer> m_trailRenderer;
    eng::Subscriptions m_subs;
};

// Sits above the ball; the size power-up lifts and grows it.
class PassiveSkillCrown final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PassiveSkillCrown, eng::Behaviour)
    const eng::MessageTable* Messages() const override;

    float m_offsetY = 1;

    void Init(eng::GameObject* ball);
    void OnActiveDezEzur(bool active, std::string, std::string);

    void OnDestroy() override;
    void Update() override;

private:
    eng::Ref<PlayerMovement> m_player;
    eng::Subscriptions m_subs;
};

} // namespace game
