/*
 * Throws a spore on a jump tween to a landing point worked out once in Init, and ends it on
 * contact or out of bounds. The tween moves the object, so Update only watches the bounds, and
 * each ending kills the tween. m_start admits contacts while it flies, and m_burst lets the burst
 * run once.
 */
#include "monsters/base/ObjectBulletMushroom.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/anim/Ease.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectBulletMushroom::Init(eng::Transform* shotPoint, eng::Transform* parent) {
    if (!shotPoint) return;
    m_start = true;
    m_shooter = parent;
    const eng::Vec3 from = shotPoint->position();
    transform().setPosition(from);
    // A shot point with local y above 1 gets the far range. With the boss at x 0, the point at x 2
    // and local y 0.5, and the holder at y 5, the default range of 6 lands the spore at (8, 3).
    // Without a parent it goes left.
    const float range = shotPoint->localPosition().y > 1 ? m_maxRange : m_minXRange;
    const bool right = parent && from.x > parent->position().x;
    const eng::Transform* holder = shotPoint->parent();
    const float y = (holder ? holder->position().y : from.y) - 2;
    m_landing = {right ? from.x + range : from.x - range, y, 0};
    m_bounds.Take(transform());
    m_jump.Kill();
    m_jump = eng::DOJump(transform(), m_landing, kJumpHeight, 1, m_flyTime).SetEase(eng::Ease::Linear).SetTarget(this);
}

void ObjectBulletMushroom::Update() {
    if (m_start && m_bounds.Outside(transform().position().xy())) {
        m_start = false;
        m_jump.Kill();
        eng::Destroy(&gameObject());
    }
}

void ObjectBulletMushroom::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_start) return;
    // A spore leaves from inside its boss: the boss's own colliders and sensors, and any other
    // sensor on its way, are not what it lands on.
    const bool ball = other.gameObject().CompareTag("Player");
    if (eng::Transform* boss = m_shooter.get(); boss && other.transform().IsChildOf(boss)) return;
    if (other.isTrigger && !ball) return;
    m_start = false;
    if (ball) GameController::UpdateHealth(-1);
    Burst();
}

void ObjectBulletMushroom::Burst() {
    if (m_burst) return;
    m_burst = true;
    m_jump.Kill();
    if (eng::GameObject* icon = m_bulletIcon.get()) icon->SetActive(false);
    if (eng::GameObject* fx = m_fxExplode.get()) fx->SetActive(true);
    if (AudioHelper* s = m_soundExplode.get()) s->Stop();
    m_soundExplode = m_audioExplode.clip ? SoundManager::PlaySound(m_audioExplode.clip, false, false, false) : nullptr;
    // The object stays for kBurstTime so that the burst can be seen; OnDestroy then stops the
    // sound, cutting a clip that is still playing.
    eng::Destroy(&gameObject(), kBurstTime);
}

void ObjectBulletMushroom::OnDestroy() {
    m_jump.Kill();
    if (AudioHelper* s = m_soundExplode.get()) s->Stop();
}

ENGINE_REGISTER(ObjectBulletMushroom)
} // namespace game
