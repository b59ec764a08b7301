#include "monsters/base/ObjectBulletHypnosis.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBase.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectBulletHypnosis::Init(eng::Vec2 direction, float speed, eng::Transform* shooter) {
    m_direction = ObjectBase::AwayFrom({0, 0}, direction);
    m_speed = speed;
    m_shooter = shooter;
    m_framePassed = 0;
    m_start = true;
    transform().setLocalRotation(0);
    m_bounds.Take(transform());
}

void ObjectBulletHypnosis::Update() {
    if (!m_start || m_gone) return;
    // It gains a tenth of a unit per second of speed with every frame it flies.
    m_framePassed += 1;
    const eng::Vec2 step = m_direction * (eng::Time::deltaTime() * (m_speed + m_framePassed / 10.0f));
    const eng::Vec3 p = transform().position() + eng::Vec3{step.x, step.y, 0};
    transform().setPosition(p);
    if (m_bounds.Outside(p.xy())) {
        m_gone = true;
        m_start = false;
        eng::Destroy(&gameObject());
    }
}

void ObjectBulletHypnosis::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_start || m_gone) return;
    // A heart leaves from inside its shooter: the shooter's own colliders and sensors, and any
    // other sensor it flies through, are not what it hits.
    const bool ball = other.gameObject().CompareTag("Player");
    if (eng::Transform* shooter = m_shooter.get(); shooter && other.transform().IsChildOf(shooter)) return;
    if (other.isTrigger && !ball) return;
    m_start = false;
    if (ball) {
        GameController::UpdateHealth(-1);
        // A shooter that is gone draws nobody.
        if (m_impactTime > 0 && m_shooter.get())
            if (auto* movement = other.gameObject().GetComponent<PlayerMovement>()) movement->Hyposis(m_shooter.get(), m_impactTime);
    }
    Burst();
}

void ObjectBulletHypnosis::Burst() {
    m_gone = true;
    SpawnBurst(m_fxExplosion, transform());
    if (AudioHelper* s = m_soundExplode.get()) s->Stop();
    m_soundExplode = m_audioExplode.clip ? SoundManager::PlaySound(m_audioExplode.clip, false, false, false) : nullptr;
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectBulletHypnosis)
} // namespace game
