/*
 * Turns the barrel at the target through ObjectCanonBall's PointAt, and leaves it alone when
 * either reference is empty.
 */
#include "level/ObjectCanonBallRotate.h"

#include "engine/physics/Rigidbody2D.h"
#include "level/ObjectCanonBall.h"
#include "play/ball/PlayerView.h"

namespace game {

void ObjectCanonBallRotate::Aim() {
    eng::Transform* target = m_target.get();
    eng::Transform* barrel = m_aimBone.get();
    if (target && barrel) ObjectCanonBall::PointAt(*barrel, target->position().xy());
}

ENGINE_REGISTER(ObjectCanonBallRotate)
} // namespace game
