/*
 * Launches the ball along the spring's up axis when it enters, provided the latch shared by the
 * class is free. Awake joins that latch, and the ball leaving any joined spring frees them all.
 */
#include "objects/base/ObjectSprings.h"

#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"

namespace game {

void ObjectSprings::Awake() { m_latch.Join(m_triggerEvent, m_subs); }

// The event is static and outlives the spring, so a handler left behind would write to a destroyed
// latch.
void ObjectSprings::OnDestroy() { m_subs.Clear(); }

void ObjectSprings::OnTriggerEnter2D(eng::Collider2D& other) {
    // A tilted spring pushes along its tilted axis.
    auto up = [this](PlayerMovement&) { return transform().up() * m_force; };
    if (!LatchAndLaunch(m_latch, other, up, m_audio, transform().position().xy())) return;
    // Reached only after a real launch, so a held latch or another collider plays no animation.
    if (auto* a = m_animator.get(); a && a->valid()) a->state().SetAnimation(0, "touch", false);
}

void ObjectSprings::OnTriggerExit2D(eng::Collider2D& other) {
    if (BallLeaving(other)) m_latch.Free();
}

ENGINE_REGISTER(ObjectSprings)
} // namespace game
