/*
 * Fits the deadly box and its bubbles to the parent pool, then passes the ball's entry and exit to
 * the shared liquid logic.
 */
#include "objects/ObjectWaterGreen.h"

#include "core/SoundManager.h"
#include "objects/HazardRules.h"

namespace game {

void ObjectWaterGreen::Awake() {
    eng::BoxCollider2D* parent = m_parentBox.get();
    // Without a parent, the box and bubbles keep their authored sizes.
    if (!parent) return;
    if (eng::BoxCollider2D* box = m_box.get()) {
        box->size = parent->size;
        box->offset = parent->offset.get() - eng::Vec2{0, 0.5f};
    }
    if (eng::ParticleSystem* bubble = m_bubble.get()) {
        // Half the width as radius spans the pool: a width of 6 gives radius 3 and 6 bubbles a
        // second.
        bubble->m_shape.radius = parent->size->x / 2;
        bubble->m_emission.rateOverTime = parent->size->x;
    }
}

void ObjectWaterGreen::OnTriggerEnter2D(eng::Collider2D& other) {
    if (hazard::Gone(&other) || !hazard::IsBall(other) || !LiquidBall::MovingBody(other)) return;
    SoundManager::PlaySound3D(m_audioSank.clip, 10, false, other.transform().position().xy());
    m_ball.DeadlyEnter(*this, other.gameObject(), kCalmTime, m_delayKillTime);
}

void ObjectWaterGreen::OnTriggerExit2D(eng::Collider2D& other) { m_ball.DeadlyExit(*this, other, m_audioSank.clip); }

ENGINE_REGISTER(ObjectWaterGreen)
} // namespace game
