/*
 * Launches the ball like a spring and, on the first launch, turns from a cloud into a sheep whose
 * platform then travels. A touch fires at once while it is a cloud, or when the ball has been
 * grounded since the last launch; otherwise the launch waits for the jump action. m_latch allows
 * one launch per touch: Fire holds it and the ball leaving frees it. Animation events set
 * m_isTransform and start the platform, so the change depends on a valid skeleton.
 */
#include "objects/ObjectSheepCloud.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/InputController.h"

namespace game {

void ObjectSheepCloud::Awake() { m_latch.Join(m_springsCloudTriggerEvent, m_subs); }

void ObjectSheepCloud::Start() {
    m_playerMovement.reset();
    m_push = true;
    m_isTransform = false;
    PathPlatform* path = platform();
    if (path) path->StopMoving();
    if (eng::SkeletonAnimation* a = m_animator.get()) {
        m_baseScale = a->transform().localScale();
        // The look faces the way its platform will set off.
        Face(path ? path->Direction() : 1);
        if (a->valid()) {
            a->state().SetAnimation(0, ANIM_IDLE_CLOUD, true);
            m_subs.Add(a->state().Start, [this](eng::TrackEntry& e) {
                // Set as the change begins, so touches during it already follow the sheep's rules;
                // the platform waits for its end.
                if (e.animation() && e.animation()->name == ANIM_TRANSFORM) m_isTransform = true;
            });
            m_subs.Add(a->state().Complete, [this](eng::TrackEntry& e) {
                if (!e.animation()) return;
                const std::string& name = e.animation()->name;
                if (name != ANIM_TRANSFORM && name != ANIM_SHEEP_HIT) return;
                if (auto* s = m_animator.get(); s && s->valid()) s->state().SetAnimation(0, ANIM_IDLE_SHEEP, true);
                if (name == ANIM_TRANSFORM)
                    if (PathPlatform* p = platform()) p->StartMoving();
            });
        }
    }
    StartRoutine(IBleat());
}

// The scale's sign is the opposite of the direction: direction 1 with a base x of 1 gives -1.
// m_baseScale must have been read first, as Start does.
void ObjectSheepCloud::Face(int dir) {
    m_direction = dir;
    if (eng::SkeletonAnimation* a = m_animator.get())
        a->transform().setLocalScale({m_baseScale.x * static_cast<float>(-m_direction), m_baseScale.y, m_baseScale.z});
}

eng::Routine ObjectSheepCloud::IBleat() {
    while (!m_isTransform) co_await eng::Wait::NextFrame{};
    for (;;) {
        SoundManager::PlaySound3D(m_audioSheepVoice.clip, m_radiusLoopSheepVoice, false, transform().position().xy());
        co_await eng::Wait::Seconds{m_delayLoopSheepVoice};
    }
}

void ObjectSheepCloud::OnDestroy() {
    StopAllRoutines();
    m_jump.Clear();
    m_subs.Clear();
}

void ObjectSheepCloud::FixedUpdate() {
    // Re-arms the instant launch once the ball last launched is on the ground.
    if (!m_push)
        if (PlayerMovement* ball = m_playerMovement.get()) m_push = ball->isGrounded();
}

PathPlatform* ObjectSheepCloud::platform() const {
    eng::GameObject* p = m_movingPlatform.get();
    return p ? p->GetComponent<PathPlatform>() : nullptr;
}

void ObjectSheepCloud::Update() {
    PathPlatform* p = platform();
    if (!m_isTransform || !p) return;
    // The sheep faces the way its platform travels.
    if (p->Direction() != m_direction) Face(p->Direction());
}

void ObjectSheepCloud::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_latch.held() || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    auto* ball = other.gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    m_playerMovement = ball;
    if (!m_isTransform || m_push) {
        Fire();
        return;
    }
    // Clears first, so entering again leaves one subscription and not two.
    m_jump.Clear();
    m_jump.Add(InputController::jumpAction, this, &ObjectSheepCloud::Fire);
}

void ObjectSheepCloud::Fire() {
    if (m_latch.held()) return;
    PlayerMovement* ball = m_playerMovement.get();
    if (!ball) return;
    m_push = false;
    m_latch.Hold();
    m_jump.Clear();
    // Throws along the cloud's own up, so a tilted cloud launches at its tilt.
    SpringLaunch(*ball, transform().up() * m_force);
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    if (auto* a = m_animator.get(); a && a->valid())
        a->state().SetAnimation(0, m_isTransform ? ANIM_SHEEP_HIT : ANIM_TRANSFORM, false);
}

void ObjectSheepCloud::OnTriggerExit2D(eng::Collider2D& other) {
    if (!BallLeaving(other)) return;
    // A waiting jump subscription is dropped along with the latch, so a jump made elsewhere does
    // not launch the ball.
    m_latch.Free();
    m_jump.Clear();
}

ENGINE_REGISTER(ObjectSheepCloud)
} // namespace game
