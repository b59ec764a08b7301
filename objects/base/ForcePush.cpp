/*
 * Narrows contacts down to the ball and turns one arrival into one push, one sound and a
 * class-wide hold. LatchAndLaunch checks the latch, then the ball, and holds before it pushes; the
 * release is separate, made by callers that see BallLeaving and free the latch. Latches share
 * state only through the event each has joined.
 */
#include "objects/base/ForcePush.h"

#include "engine/scene/GameObject.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "core/SoundManager.h"

namespace game {

PlayerMovement* BallEntering(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return nullptr;
    return other.gameObject().GetComponent<PlayerMovement>();
}

bool BallLeaving(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return false;
    return other.gameObject().GetComponent<PlayerView>() != nullptr;
}

void SpringLaunch(PlayerMovement& ball, eng::Vec2 force) {
    ball.AddSpringForce(force);
    GameController::AddForceSpringPet(force);
}

bool LatchAndLaunch(ContactLatch& latch, eng::Collider2D& other, const std::function<eng::Vec2(PlayerMovement&)>& force,
                    const eng::AudioClipRef& audio, eng::Vec2 at) {
    if (latch.held()) return false;
    PlayerMovement* ball = BallEntering(other);
    if (!ball) return false;
    latch.Hold();
    SpringLaunch(*ball, force(*ball));
    SoundManager::PlaySound3D(audio.clip, 5, false, at);
    return true;
}

void ContactLatch::Join(eng::Event<bool>& classEvent, eng::Subscriptions& subs) {
    m_event = &classEvent;
    m_collid = false;
    // The handler captures this latch, so subs must be cleared before the latch is destroyed.
    subs.Add(classEvent, [this](bool held) { m_collid = held; });
}

// Sets its own flag first, so a latch that joined no event still works alone.
void ContactLatch::Set(bool held) {
    m_collid = held;
    if (m_event) m_event->Raise(held);
}

} // namespace game

