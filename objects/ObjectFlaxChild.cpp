/*
 * Passes the trigger contacts of one strip half to the shared hazard rules, reading the
 * instant-kill setting from the ObjectFlax that Awake looks up on the direct parent; without it,
 * contacts do nothing.
 */
#include "objects/ObjectFlaxChild.h"

#include "objects/HazardRules.h"
#include "objects/ObjectFlax.h"

namespace game {

void ObjectFlaxChild::Awake() {
    eng::Transform* parent = transform().parent();
    m_flax = parent ? parent->gameObject().GetComponent<ObjectFlax>() : nullptr;
}

void ObjectFlaxChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectFlax* flax = m_flax.get();
    if (hazard::Gone(&other) || !flax) return;
    if (hazard::IsBall(other)) hazard::Hurt(flax->m_instantKill ? kInstantKillDamage : 1);
    else hazard::HitWeakPoint(other);
}

ENGINE_REGISTER(ObjectFlaxChild)
} // namespace game
