/*
 * Plays the sinking sound for each body that passes the entry check, then gives the ball to m_ball
 * with the kill delay and any other body to SinkBox; exits go to m_ball too.
 */
#include "objects/ObjectLava.h"

#include "core/SoundManager.h"
#include "objects/HazardRules.h"

namespace game {

void ObjectLava::OnTriggerEnter2D(eng::Collider2D& other) {
    if (hazard::Gone(&other) || !LiquidBall::MovingBody(other)) return;
    SoundManager::PlaySound3D(m_audioSank.clip, 10, false, other.transform().position().xy());
    if (hazard::IsBall(other)) m_ball.DeadlyEnter(*this, other.gameObject(), 0, m_delayKillTime);
    else LiquidBall::SinkBox(other);
}

void ObjectLava::OnTriggerExit2D(eng::Collider2D& other) { m_ball.DeadlyExit(*this, other, m_audioSank.clip); }

ENGINE_REGISTER(ObjectLava)
} // namespace game
