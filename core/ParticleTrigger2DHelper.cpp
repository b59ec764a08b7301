/*
 * Relays particle contacts to configured handlers along two paths. Trigger entries arrive through
 * an event subscribed while the component is enabled, collisions through the message table by
 * name. Both pass the layer mask before anything is sent, and handlers without a method name are
 * skipped.
 */
#include "core/ParticleTrigger2DHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void ParticleTrigger2DHelper::DeclareFields(eng::FieldSet<ParticleTrigger2DHelper>& f) {
    ENGINE_FIELDS(f, m_layerMask, m_tagParticleTrigger, m_onParticleTriggerEnter, m_onParticleCollision);
}


const eng::MessageTable* ParticleTrigger2DHelper::Messages() const {
    // Built at the first call and shared by all instances, so it may hold nothing that belongs to
    // a single object.
    static const eng::MessageTable t = eng::MessageTable::Of<ParticleTrigger2DHelper>(
        {{"OnParticleCollision", &ParticleTrigger2DHelper::OnParticleCollision}});
    return &t;
}

void ParticleTrigger2DHelper::OnEnable() {
    m_ps = gameObject().GetComponent<eng::ParticleSystem>();
    auto* ps = m_ps.get();
    if (!ps) return;
    // Colliders of objects made later are not added.
    for (const auto& tag : m_tagParticleTrigger)
        for (auto* go : eng::Scene::FindGameObjectsWithTag(tag))
            for (auto* c : go->GetComponents<eng::Collider2D>()) ps->AddTriggerCollider(c);
    m_subs.Add(ps->triggerEvent, this, &ParticleTrigger2DHelper::OnParticleTrigger);
}

// Pairs with the subscription in OnEnable; without it, enabling again would deliver each entry
// twice.
void ParticleTrigger2DHelper::OnDisable() { m_subs.Clear(); }

void ParticleTrigger2DHelper::OnParticleTrigger(eng::ParticleSystem& ps) {
    m_enter.clear();
    ps.GetTriggerParticles(eng::TriggerKind::Enter, m_enter);
    for (const auto& p : m_enter) {
        // Bit i of inside stands for trigger collider i: a value of 5 means colliders 0 and 2, and
        // each gets its own send. The limit of 32 keeps the shift within the width of 1u, beyond
        // which it is undefined.
        for (int i = 0; i < ps.triggerColliderCount() && i < 32; ++i) {
            if ((p.inside & (1u << i)) == 0) continue;
            auto* collider = dynamic_cast<eng::Collider2D*>(ps.GetTriggerCollider(i));
            if (!collider || !Trigger2DHelper::Passes(m_layerMask, &collider->gameObject())) continue;
            for (const auto& h : m_onParticleTriggerEnter)
                if (!h.method.empty()) Send(h, collider);
        }
    }
}

void ParticleTrigger2DHelper::OnParticleCollision(eng::GameObject* other) {
    if (!Trigger2DHelper::Passes(m_layerMask, other)) return;
    for (const auto& h : m_onParticleCollision)
        if (!h.method.empty()) Send(h, other);
}

ENGINE_REGISTER(ParticleTrigger2DHelper)
} // namespace game
