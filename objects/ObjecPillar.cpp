/*
 * Turns the ball's entry into the trigger into one hazard::Hurt(1), ignoring other colliders.
 */
#include "objects/ObjecPillar.h"

#include "objects/HazardRules.h"

namespace game {

void ObjecPillar::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!hazard::Gone(&other) && hazard::IsBall(other)) hazard::Hurt(1);
}

ENGINE_REGISTER(ObjecPillar)
} // namespace game
