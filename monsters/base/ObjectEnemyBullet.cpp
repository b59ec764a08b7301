/*
 * Flies a bullet in a straight line from the point and time Init records, and turns its first
 * accepted contact into one effect on what it hit. Update moves it, OnTriggerEnter2D picks the
 * effect and ExplosionEffect ends it; m_burst keeps all three from acting again before the object
 * is gone.
 */
#include "monsters/base/ObjectEnemyBullet.h"

#include "bosses/base/ObjectBoss.h"
#include "engine/time/Time.h"
#include "monsters/base/ShotHelpers.h"
#include "monsters/base/MonsterWeakPoint.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectEnemyBullet::DeclareFields(eng::FieldSet<ObjectEnemyBullet>& f) {
    ENGINE_FIELDS(f, m_fxExplosion, m_autoDestroy, m_fromMonster, m_noNeedInit, m_audioExplode);
}

void ObjectEnemyBullet::Init(eng::Vec2 direction, float speed, ObjectBoss* boss) {
    m_direction = ObjectBase::AwayFrom({0, 0}, direction);
    m_speed = speed;
    m_startTime = eng::Time::time();
    m_startPos = transform().position().xy();
    // The flag is kept beside the reference because the reference goes null with the boss: contact
    // code can then tell a bullet whose boss is gone from one that never had a boss.
    if (boss) {
        m_boss = boss;
        m_isFromBoss = true;
    }
    m_start = true;
    m_bounds.Take(transform());
    if (m_autoDestroy) eng::Destroy(&gameObject(), kLifeTime);
}

void ObjectEnemyBullet::Update() {
    if (!m_start || m_burst || m_speed == 0) return;
    const float elapsed = static_cast<float>(eng::Time::time() - m_startTime);
    // Working from the start point avoids adding up frame errors: at speed 8, half a second puts
    // the bullet 4 units along at any frame rate.
    const eng::Vec2 p = m_startPos + m_direction * (m_speed * elapsed);
    transform().setPosition(eng::Vec3{p.x, p.y, 0});
    if (m_bounds.Outside(p)) {
        m_start = false;
        m_burst = true;
        eng::Destroy(&gameObject());
    }
}

ObjectBoss* ObjectEnemyBullet::boss() const { return m_boss.get(); }

bool ObjectEnemyBullet::IsOwnBoss(const eng::GameObject& other) const {
    ObjectBoss* b = m_boss.get();
    if (!b) return false;
    for (const eng::Transform* t = &other.transform(); t; t = t->parent())
        if (t == &b->transform()) return true;
    return false;
}

void ObjectEnemyBullet::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_burst) return;
    // m_noNeedInit lets a bullet that was never fired, and so is not moved by Update, still act on
    // contact.
    if (!m_start && !m_noNeedInit) return;
    eng::GameObject& hit = other.gameObject();
    if (m_fromMonster && hit.CompareTag("monster")) return;
    if (m_isFromBoss) {
        ObjectBoss* b = m_boss.get();
        // A bullet outlives its boss, harmlessly.
        if (!b || b->isDead()) {
            ExplosionEffect();
            return;
        }
        if (IsOwnBoss(hit)) return;
    }
    m_start = false;
    if (hit.CompareTag("Player")) {
        GameController::UpdateHealth(-1);
    } else if (auto* weak = hit.GetComponent<MonsterWeakPoint>(); weak && !m_fromMonster) {
        weak->OnHit();
    } else {
        // A weak point struck by a monster's bullet also ends up here and is sent the message
        // instead of the direct hit.
        hit.SendMessage("OnHurt", {}, eng::SendMessageOptions::DontRequireReceiver);
    }
    ExplosionEffect();
}

void ObjectEnemyBullet::ExplosionEffect() {
    if (m_burst) return;
    m_burst = true;
    m_start = false;
    SpawnBurst(m_fxExplosion, transform());
    ObjectBase::Play2D(m_audioExplode);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectEnemyBullet)
} // namespace game
