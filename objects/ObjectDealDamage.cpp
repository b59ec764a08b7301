#include "objects/ObjectDealDamage.h"

#include "objects/HazardRules.h"

namespace game {

void ObjectDealDamage::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (eng::Collider2D* c = collision.collider()) Touch(*c);
}

void ObjectDealDamage::Touch(eng::Collider2D& other) {
    if (hazard::Gone(&other)) return;
    if (hazard::IsBall(other)) {
        // A "Player" shape that is not the ball itself (a pet, a part) is left alone.
        if (hazard::IsMovingBall(other)) hazard::Hurt(m_damage);
        return;
    }
    hazard::SendHit(other);
}

ENGINE_REGISTER(ObjectDealDamage)
} // namespace game
