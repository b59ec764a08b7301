/*
 * Flies a bullet along one axis from where Init places it until it touches something or leaves the
 * level. Init must run first: LateUpdate does nothing before it, and afterwards works out each
 * position from the start point and the elapsed time. Collisions and triggers both lead to Touch,
 * and m_dead stops the flight and further touches while the burst animation plays.
 */
#include "monsters/ObjectMonsterFireBullet.h"

#include "engine/time/Time.h"
#include "monsters/base/ShotHelpers.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterFireBullet::DeclareFields(eng::FieldSet<ObjectMonsterFireBullet>& f) {
    ENGINE_FIELDS(f, m_shootPoint, m_skeleton, m_audioBullet, m_audioShoot);
}

void ObjectMonsterFireBullet::Init(int damage, float bulletSpeed, int direction, const std::string&, bool soundDefault) {
    m_dead = false;
    m_started = true;
    m_startTime = eng::Time::time();
    m_damage = damage;
    m_bulletSpeed = bulletSpeed;
    m_direction = direction;
    eng::Transform* muzzle = m_shootPoint.get();
    m_startPos = muzzle ? muzzle->position() : transform().position();
    transform().setPosition(m_startPos);
    m_lastPos = m_startPos;
    m_baseScale = transform().localScale();
    // The muzzle's scale times its parent's sets the speed and side of the flight. A parent x of
    // -1 and a muzzle x of 1 give m_scale.x = -1, which turns the leftward flight to the right.
    if (muzzle) {
        const eng::Vec3 own = muzzle->localScale();
        const eng::Vec3 up = muzzle->parent() ? muzzle->parent()->localScale() : eng::Vec3{1, 1, 1};
        m_scale = {up.x * own.x, up.y * own.y, 1};
    }
    m_bounds.Take(transform());
    if (soundDefault) ObjectBase::Play3D(m_audioShoot, 10, transform().position().xy());
}

void ObjectMonsterFireBullet::Start() {
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid()) {
        eng::Ref<ObjectMonsterFireBullet> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (ObjectMonsterFireBullet* me = self.get(); me && e.animationName() == "fx_enemi") eng::Destroy(&me->gameObject());
        });
    }
}

void ObjectMonsterFireBullet::OnDestroy() { m_subs.Clear(); }

void ObjectMonsterFireBullet::LateUpdate() {
    if (m_dead || !m_started) return;
    const float elapsed = static_cast<float>(eng::Time::time() - m_startTime);
    eng::Vec3 p;
    eng::Vec3 s;
    if (m_direction == 0) {
        // Start x 10, speed 5 and scale 1 give 10 - 0.4 * 5 = 8 after 0.4 s. Working from the
        // start, not adding steps, keeps the path the same at any frame rate.
        p = {m_startPos.x - elapsed * m_bulletSpeed * m_scale.x, m_startPos.y, 0};
        // The mirroring follows the movement since the last frame; no movement counts as leftward.
        s = {p.x > m_lastPos.x ? m_baseScale.x : -m_baseScale.x, m_baseScale.y, 1};
    } else {
        // Any direction other than 0 flies vertically, downward while speed and scale are
        // positive.
        p = {m_startPos.x, m_startPos.y - elapsed * m_bulletSpeed * m_scale.y, 0};
        s = {m_baseScale.x, p.y > m_lastPos.y ? -m_baseScale.y : m_baseScale.y, 1};
    }
    transform().setPosition(p);
    transform().setLocalScale(s);
    m_lastPos = p;
    // It has no lifetime: past the level's ground it could only fly on for ever.
    if (m_bounds.Outside(p.xy())) {
        m_dead = true;
        eng::Destroy(&gameObject());
    }
}

void ObjectMonsterFireBullet::OnCollisionEnter2D(eng::Collision2D& c) { Touch(c.gameObject()); }
void ObjectMonsterFireBullet::OnTriggerEnter2D(eng::Collider2D& c) { Touch(&c.gameObject()); }

void ObjectMonsterFireBullet::Touch(eng::GameObject* other) {
    // Only the first touch counts, so meeting the ball and a wall in one step costs at most one
    // health.
    if (!other || m_dead) return;
    if (other->CompareTag("Player")) {
        StartDestroy();
        GameController::UpdateHealth(-1);
    } else if (other->CompareTag("ground") || other->CompareTag("wall") || other->CompareTag("object-box")) {
        StartDestroy();
    }
}

void ObjectMonsterFireBullet::StartDestroy() {
    ObjectBase::Play3D(m_audioBullet, 10, transform().position().xy());
    StopAllRoutines();
    m_dead = true;
    for (auto* c : GetComponents<eng::Collider2D>()) {
        c->isTrigger = true;
        c->setEnabled(false);
    }
    eng::SkeletonAnimation* s = m_skeleton.get();
    // A burst that starts is ended by the Complete handler set in Start; with no burst to wait
    // for, the bullet goes at once.
    if (!s || !s->valid() || !s->animationState().SetAnimation(0, "fx_enemi", false)) eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectMonsterFireBullet)
} // namespace game
