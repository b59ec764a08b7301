#include "twoball/ObjectSpringsRedBlue.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "twoball/base/PlayerMovementRedBlue.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

void ObjectSpringsRedBlue::Awake() { m_latch.Join(m_triggerEvent, m_subs); }

void ObjectSpringsRedBlue::OnDestroy() {
    m_subs.Clear();
    // A level that ends with a ball on a spring must not leave the class latch held.
    if (m_latch.held()) m_triggerEvent.Raise(false);
}

void ObjectSpringsRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_latch.held() || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    auto* ball = other.gameObject().GetComponent<PlayerMovementRedBlue>();
    if (!ball) return;
    m_latch.Hold();
    // No flower pet rides in this mode: only the ball is pushed.
    ball->AddSpringForce(transform().up() * m_force);
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    if (auto* a = m_animator.get(); a && a->valid()) a->state().SetAnimation(0, "touch", false);
}

void ObjectSpringsRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    if (PlayerViewRedBlue::BallOf(other)) m_latch.Free();
}

ENGINE_REGISTER(ObjectSpringsRedBlue)
} // namespace game
