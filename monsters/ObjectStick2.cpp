/*
 * Fires bursts, one bullet per attack animation. Attack loads m_bulletCount when it is used up,
 * Shoot spends one, and OnComplete calls Attack again for the rest; the last bullet starts
 * ScheduleShoot, which blocks attacks for m_timeShoot seconds and then begins a new burst if
 * m_inRange still holds.
 */
#include "monsters/ObjectStick2.h"

#include "engine/assets/Template.h"
#include "monsters/ObjectMonsterFireBullet.h"

#include <cmath>

namespace game {

void ObjectStick2::DeclareFields(eng::FieldSet<ObjectStick2>& f) {
    ENGINE_FIELDS(f, m_healthReduce, m_bulletSpeed, m_timeShoot, m_multipleBullet, m_bulletName, m_shootPoint, m_bullet,
        m_audioPistol, m_audioAk47);
}

void ObjectStick2::Start() {
    MonsterStickFighter::Start();
    m_canAttack = true;
    m_inRange = false;
}

void ObjectStick2::Attack(int direction, bool automatic) {
    if (!isDead()) {
        Face(direction);
        // Noted even when the pause blocks the attack below, so ScheduleShoot can fire once the
        // pause is over.
        if (!automatic) m_inRange = true;
    }
    if (m_state == State::Attack || !m_canAttack || isDead()) return;
    // Refilled only at zero, so the automatic calls within a burst of 3 go on with 2 and then 1.
    if (m_bulletCount <= 0) m_bulletCount = m_multipleBullet;
    PlayAttack(ANIM_ATTACK);
    Shoot();
}

eng::GameObject* ObjectStick2::Shoot() {
    eng::Transform* muzzle = m_shootPoint.get();
    Play3D(m_multipleBullet < 2 ? m_audioPistol : m_audioAk47, 10, (muzzle ? muzzle : &transform())->position().xy());
    m_bulletCount -= 1;
    eng::GameObject* copy = nullptr;
    if (!m_bullet.empty()) {
        eng::InstantiateOptions opt;
        opt.parent = transform().parent();
        // Created inactive so that scale and muzzle are in place before the bullet wakes; Init
        // follows the activation.
        opt.inactive = true;
        copy = eng::Templates::Instantiate(m_bullet.key, opt);
    }
    if (copy) {
        const eng::Vec3 s = copy->transform().localScale();
        copy->transform().setLocalScale({std::fabs(s.x), std::fabs(s.y), 1});
        auto* bullet = copy->GetComponent<ObjectMonsterFireBullet>();
        if (bullet && !bullet->m_shootPoint.get()) bullet->m_shootPoint = muzzle;
        copy->SetActive(true);
        if (bullet) bullet->Init(m_healthReduce, m_bulletSpeed, 0, m_bulletName, false);
    }
    if (m_bulletCount <= 0) StartRoutine(ScheduleShoot());
    return copy;
}

eng::Routine ObjectStick2::ScheduleShoot() {
    m_canAttack = false;
    if (eng::AnimationState* a = Anim()) a->SetAnimation(0, ANIM_IDLE, true);
    co_await eng::Wait::Seconds(m_timeShoot);
    // Both guards in Attack must be lifted before it is called again.
    m_state = State::Idle;
    m_canAttack = true;
    if (m_inRange) Attack(m_direction, false);
}

void ObjectStick2::LeaveAttack() {
    m_inRange = false;
    Idle();
}

void ObjectStick2::OnComplete(eng::TrackEntry& e) {
    if (e.animationName() == ANIM_ATTACK && !isDead()) {
        EmptyTrack1();
        if (m_bulletCount > 0) {
            m_state = State::Idle;
            Attack(m_direction, true);
        }
    } else if (e.animationName() == ANIM_HIT) {
        Idle();
    }
}

ENGINE_REGISTER(ObjectStick2)
} // namespace game
