/*
 * Hands whatever enters the mace's head to the shared hazard rules, ball first and weak points
 * otherwise, and at start zeroes the head's push if its mace always shakes.
 */
#include "objects/ObjectMaceChild.h"

#include "engine/physics/Effector2D.h"
#include "objects/HazardRules.h"
#include "objects/ObjectMace.h"

namespace game {

void ObjectMaceChild::Start() {
    ObjectMace* mace = m_parent.get();
    if (!mace || !mace->m_alwaysShake) return;
    if (auto* push = GetComponent<eng::PointEffector2D>()) push->forceMagnitude = 0;
}

void ObjectMaceChild::OnTriggerEnter2D(eng::Collider2D& other) {
    if (hazard::Gone(&other)) return;
    if (hazard::IsBall(other)) hazard::Hurt(m_damage);
    else hazard::HitWeakPoint(other);
}

ENGINE_REGISTER(ObjectMaceChild)
} // namespace game
