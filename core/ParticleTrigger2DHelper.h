#pragma once
// Forwards a particle system's trigger entries and collisions to methods of other objects, like
// Trigger2DHelper does for colliders.
#include "core/Trigger2DHelper.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Particles.h"

#include <string>
#include <vector>

namespace game {

class ParticleTrigger2DHelper final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ParticleTrigger2DHelper, eng::Behaviour)
    using TriggerHandler = Trigger2DHelper::TriggerHandler;

    std::uint32_t m_layerMask = 0;
    // Scene tags whose objects' colliders become the system's trigger colliders.
    std::vector<std::string> m_tagParticleTrigger;
    std::vector<TriggerHandler> m_onParticleTriggerEnter;
    std::vector<TriggerHandler> m_onParticleCollision;
    static void DeclareFields(eng::FieldSet<ParticleTrigger2DHelper>& f);

    static void Send(const TriggerHandler& handler, eng::ContactArg data) { Trigger2DHelper::Send(handler, data); }

    void OnEnable() override;
    void OnDisable() override;
    void OnParticleCollision(eng::GameObject* other);
    const eng::MessageTable* Messages() const override;

private:
    void OnParticleTrigger(eng::ParticleSystem& ps);
    eng::Ref<eng::ParticleSystem> m_ps;
    std::vector<eng::Particle> m_enter;
    eng::Subscriptions m_subs;
};

} // namespace game
