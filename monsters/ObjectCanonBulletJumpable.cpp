/*
 * Flies a bullet along a straight line and settles its first contact. Init starts the flight,
 * Update places the bullet from the elapsed time, and OnTriggerEnter2D ends the flight with either
 * a stomp or a burst. A stomp hands the bullet over to physics and leaves the burst to a delayed
 * call. m_start marks the flight and m_burst the end, so later contacts and timers find nothing
 * left to do.
 */
#include "monsters/ObjectCanonBulletJumpable.h"

#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "monsters/base/MonsterWeakPoint.h"
#include "monsters/base/ObjectBase.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectCanonBulletJumpable::Init(eng::Vec2 direction, float speed) {
    m_direction = ObjectBase::AwayFrom({0, 0}, direction);
    m_speed = speed;
    m_startTime = eng::Time::time();
    m_startPos = transform().position().xy();
    m_start = true;
    m_bounds.Take(transform());
    // The lifetime counts from Init and is not extended by a stomp.
    if (m_autoDestroy) eng::Destroy(&gameObject(), kLifeTime);
}

void ObjectCanonBulletJumpable::Update() {
    // A stomped bullet bursts on its own timer wherever its fall has taken it.
    if (m_burst || m_playerOnTop) return;
    const eng::Vec2 at = transform().position().xy();
    if (m_bounds.Outside(at)) {
        // Leaving the bounds removes the bullet quietly, with no explosion or sound. Setting
        // m_burst also turns a contact that still arrives into a no-op.
        m_burst = true;
        eng::Destroy(&gameObject());
        return;
    }
    if (!m_start) return;
    const float elapsed = static_cast<float>(eng::Time::time() - m_startTime);
    // The position is worked out from the start, not added up per frame, so it does not depend on
    // the frame rate: from x = 2 along (1, 0) at speed 10, the bullet is at x = 7 after 0.5 s.
    const eng::Vec2 p = m_startPos + m_direction * (m_speed * elapsed);
    transform().setPosition(eng::Vec3{p.x, p.y, 0});
}

void ObjectCanonBulletJumpable::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_start || m_burst) return;
    // Only the first contact counts; a bullet that touches two colliders together acts on one of
    // them.
    m_start = false;
    eng::GameObject& hit = other.gameObject();
    if (hit.CompareTag("Player")) {
        auto* view = hit.GetComponent<PlayerView>();
        auto* movement = hit.GetComponent<PlayerMovement>();
        if (ObjectBase::IsGiant(view)) {
            Burst();
            return;
        }
        // A stomp needs a ball that is falling and off the ground. A ball that is rolling,
        // standing or rising goes on to the health loss below.
        if (movement && movement->isFalling() && !movement->isGrounded() && !m_playerOnTop) {
            m_playerOnTop = true;
            movement->AddSpringForce({0, m_ballForce});
            // Gravity can pull the bullet down because Update returns early once m_playerOnTop is
            // set; otherwise it would put the bullet back on its line.
            if (eng::Rigidbody2D* rb = m_rigidbody.get()) {
                rb->setBodyType(eng::RigidbodyType2D::Dynamic);
                rb->setGravityScale(kStompedGravity);
            }
            // The bullet may be gone before the delay ends: stomped 9 s into its 10 s lifetime, it
            // is destroyed at 10 s, while the burst is due at 11 s.
            eng::Ref<ObjectCanonBulletJumpable> self = this;
            eng::DelayedCall::After(m_timeDelayExplode, [self] {
                if (ObjectCanonBulletJumpable* me = self.get()) me->Burst();
            });
            return;
        }
        GameController::UpdateHealth(-1);
        Burst();
        return;
    }
    // A weak point gets the kill instead of the ordinary hurt message, never both. Objects with no
    // OnHurt handler still make the bullet burst.
    if (auto* weak = hit.GetComponent<MonsterWeakPoint>()) weak->OnHit();
    else hit.SendMessage("OnHurt", {}, eng::SendMessageOptions::DontRequireReceiver);
    Burst();
}

void ObjectCanonBulletJumpable::Burst() {
    // Both a contact and the stomp timer can lead here, and only the first call has an effect.
    if (m_burst) return;
    m_burst = true;
    m_start = false;
    SpawnBurst(m_fxExplosion, transform());
    ObjectBase::Play3D(m_audioExplode, kSoundDistance, transform().position().xy());
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectCanonBulletJumpable)
} // namespace game
