/*
 * Answers the base cloud's two questions about a ball from its PlayerMovementRedBlue: standing
 * needs it falling or grounded, leaving only needs the component to exist.
 */
#include "twoball/ObjectCloudRedBlue.h"

#include "engine/scene/GameObject.h"
#include "twoball/base/PlayerMovementRedBlue.h"

namespace game {

bool ObjectCloudRedBlue::BallStands(eng::GameObject& ball) const {
    auto* movement = ball.GetComponent<PlayerMovementRedBlue>();
    return movement && (movement->isFalling() || movement->isGrounded());
}

bool ObjectCloudRedBlue::BallLeaves(eng::GameObject& ball) const { return ball.GetComponent<PlayerMovementRedBlue>() != nullptr; }

ENGINE_REGISTER(ObjectCloudRedBlue)
} // namespace game
