/*
 * Drives the boss as a cycle in which animations and movement hand control to each other: a timed
 * routine starts the aimed attack, animation events fire its bullets, and animation completions
 * choose the next attack or run. FixedUpdate carries out the runs and, on arrival, starts what the
 * run's goal calls for. Nothing moves before StartBoss sets m_start. A head hit cuts in from
 * outside: it cancels the pending timer, and the end of "idle2" sends the boss home to start over.
 */
#include "bosses/ObjectBossUnderground.h"

#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

ENGINE_REGISTER(ObjectBossUnderground)

void ObjectBossUnderground::DeclareFields(eng::FieldSet<ObjectBossUnderground>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_bulletSpeed, m_circularBulletRadius, m_firstSkillDuration, m_wallCheckDistance,
        m_virtualCamera, m_portal, m_bullet, m_bulletIgnoreGround, m_head, m_body, m_shotPoint, m_objectRotate,
        m_audioShot, m_audioDead, m_audioEnergyCharge);
}

const eng::MessageTable* ObjectBossUnderground::Messages() const {
    // Built once on first use and shared by all instances, so the returned pointer stays valid.
    // The strings must match the message names the template's relays send.
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectBossUnderground>(
            {{"HeadOnHit", &ObjectBossUnderground::HeadOnHit}, {"BodyOnHit", &ObjectBossUnderground::BodyOnHit}});
        table.Inherit(BossMessages());
        return table;
    }();
    return &t;
}

void ObjectBossUnderground::Init() {
    m_baseScale = transform().localScale();
    HideInPortal(m_portal, m_portalScale, m_monsterScale);
    // A positive x scale means facing left: the horizontal run moves along -m_direction, so 1 runs
    // left and -1 runs right.
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    m_startPos = transform().position().xy();
    m_bullets.clear();
    if (eng::RaycastHit2D hit = eng::Physics2D::Raycast(m_startPos, {0, -1}, 100, m_wallLayer)) {
        m_groundPos = hit.point;
    } else {
        // Running to the world's origin would cross the level: it dives nowhere instead.
        eng::Log::Warning("underground boss '{}' finds no ground below its start; it gathers its bullets there",
                          gameObject().name());
        // With both points equal the dive has arrived on its first physics step, so the second
        // attack starts on the spot.
        m_groundPos = m_startPos;
    }
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        // The callbacks hold a Ref rather than this, so one that arrives after the boss is gone
        // does nothing.
        eng::Ref<ObjectBossUnderground> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (ObjectBossUnderground* me = self.get(); me && e.trackIndex() == 0) me->OnAnimComplete(e.animationName());
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent&) {
            if (ObjectBossUnderground* me = self.get(); me && e.trackIndex() == 0) me->OnAnimEvent(e.animationName());
        });
    }
}

void ObjectBossUnderground::OnDestroy() {
    ObjectBoss::OnDestroy();
    m_subs.Clear();
}

void ObjectBossUnderground::OnAppear() {
    if (isDead()) return;
    StartRoutine(IAppear());
}

eng::Routine ObjectBossUnderground::IAppear() {
    SetActive(m_virtualCamera, true);
    co_await eng::Wait::Seconds(1);
    if (eng::GameObject* p = m_portal.get()) eng::DOScale(p->transform(), m_portalScale, 0.5f);
    co_await eng::Wait::Seconds(1);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(m_monsterScale);
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce("idle"); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    PlayLoop("idle");
    if (eng::GameObject* p = m_portal.get()) {
        eng::Ref<eng::GameObject> portal = p;
        eng::DOScale(p->transform(), eng::Vec3{0, 0, 0}, 0.5f).OnComplete([portal] {
            if (eng::GameObject* g = portal.get()) g->SetActive(false);
        });
    }
    SetActive(m_virtualCamera, false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void ObjectBossUnderground::StartBoss() {
    m_start = true;
    ScheduleFirstSkill();
}

void ObjectBossUnderground::ScheduleFirstSkill() { StartRoutine(IScheduleFirstSkill()); }

// Makes one attack, not a loop: OnAnimComplete or the arrival in FixedUpdate has to schedule the
// next.
eng::Routine ObjectBossUnderground::IScheduleFirstSkill() {
    co_await eng::Wait::Seconds(m_firstSkillDuration);
    FirstSkill();
}

void ObjectBossUnderground::FirstSkill() {
    if (isDead()) return;
    m_moving = false;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    PlayOnce("attack1");
}

// The shot leaves at the event inside "attack1", not when the animation starts. AwayFrom points
// from its first argument towards its second, as Move also relies on, so the bullet heads for the
// ball.
void ObjectBossUnderground::OnAnimEvent(const std::string& anim) {
    if (isDead() || anim != "attack1") return;
    eng::Transform* shot = m_shotPoint.get();
    if (!shot) return;
    eng::Vec2 dir{0, 0};
    if (PlayerMovement* p = player.get()) dir = AwayFrom(shot->position().xy(), p->transform().position().xy());
    Shoot(dir);
}

void ObjectBossUnderground::Shoot(eng::Vec2 direction) {
    eng::Transform* shot = m_shotPoint.get();
    if (!shot || m_bullet.empty()) return;
    eng::InstantiateOptions opt;
    // A sibling of the boss, not a child, so a bullet in flight does not move or flip with it.
    opt.parent = transform().parent();
    opt.position = shot->position();
    opt.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!go) return;
    go->SetActive(true);
    if (auto* b = go->GetComponent<ObjectEnemyBullet>()) b->Init(direction, m_bulletSpeed, this);
    Play2D(m_audioShot);
}

void ObjectBossUnderground::OnAnimComplete(const std::string& anim) {
    // Once dead, only the end of "dead" counts; other completions are dropped and cannot restart
    // the cycle.
    if (isDead()) {
        if (anim == "dead") {
            OnDeadFinish(true);
            DestroySelf();
        }
        return;
    }
    if (anim == "attack1") {
        // The counter is tested before it is raised: at 0 the boss idles and schedules another
        // shot, at 1 it resets the counter and dives.
        if (m_firstSkillCounter++ == 1) {
            m_firstSkillCounter = 0;
            m_customMoveDestination = m_groundPos;
            Move(MoveState::Custom, Goal::Ground);
        } else {
            PlayLoop("idle");
            ScheduleFirstSkill();
        }
    } else if (anim == "attack2") {
        Move(MoveState::Horizontal);
    } else if (anim == "idle2") {
        m_customMoveDestination = m_startPos;
        Move(MoveState::Custom, Goal::Start);
        // The sign is that of the facing, not of the travel: left of the start the boss must run
        // right, which is -1.
        UpdateDirection(transform().position().x < m_startPos.x ? -1 : 1);
        m_hitting = false;
        m_secondSkillCounter = 0;
    }
}

void ObjectBossUnderground::Move(MoveState state, Goal goal) {
    m_moving = true;
    m_moveState = state;
    m_goal = goal;
    PlayLoop("run");
    // The direction is fixed here once and not corrected on the way.
    if (state == MoveState::Custom)
        m_customMoveDirection = AwayFrom(transform().position().xy(), m_customMoveDestination);
}

void ObjectBossUnderground::UpdateDirection(int value) {
    m_direction = value < 0 ? -1 : 1;
    // The absolute base width keeps repeated turns from compounding the sign: with base x -2,
    // value 1 gives 2 and value -1 gives -2.
    transform().setLocalScale({std::fabs(m_baseScale.x) * static_cast<float>(m_direction), m_baseScale.y, m_baseScale.z});
    // For a holder under the boss the two mirrorings cancel, so the carried ring is not flipped.
    if (eng::Transform* r = m_objectRotate.get()) r->setLocalScale({transform().localScale().x > 0 ? 1.0f : -1.0f, 1, 1});
}

void ObjectBossUnderground::FixedUpdate() {
    if (isDead() || !m_start || !m_moving) return;
    eng::Rigidbody2D* rb = body();
    if (m_moveState == MoveState::Horizontal) {
        const eng::Vec2 from = center.get() ? center->position().xy() : transform().position().xy();
        m_isWalled = static_cast<bool>(
            eng::Physics2D::Raycast(from, {-static_cast<float>(m_direction), 0}, m_wallCheckDistance, m_wallLayer));
        // The turn comes first, so the velocity set below already leads away from the wall: at
        // speed 5, direction 1 runs at -5 and the turn makes it +5. The first wall only turns the
        // boss; the second also bursts the bullets and sends it home from the next step on.
        if (m_isWalled) {
            UpdateDirection(-m_direction);
            if (m_secondSkillCounter++ == 1) {
                DestroyAllBullet();
                m_customMoveDestination = m_startPos;
                Move(MoveState::Custom, Goal::Start);
                m_secondSkillCounter = 0;
            }
        }
        if (rb) rb->setVelocity({-m_moveSpeed * static_cast<float>(m_direction), 0});
        return;
    }
    const eng::Vec2 at = transform().position().xy();
    // A step rarely ends exactly on the point, so coming within kArrival counts as arrival.
    if (eng::Vec2::Distance(at, m_customMoveDestination) >= kArrival) {
        const float speed = m_goal == Goal::Start ? 2 * m_moveSpeed : m_moveSpeed;
        if (rb) rb->setVelocity(m_customMoveDirection * speed);
        return;
    }
    if (rb) rb->setVelocity({0, 0});
    m_moving = false;
    if (m_goal == Goal::Ground) {
        SecondSkill();
    } else if (m_goal == Goal::Start) {
        // Brings back the head and body that a hit switched off. Facing 1 makes the next run along
        // the ground start to the left.
        SetParts(true);
        UpdateDirection(1);
        PlayLoop("idle");
        ScheduleFirstSkill();
    }
}

void ObjectBossUnderground::SecondSkill() {
    m_moving = false;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    PlayOnce("attack2");
    Play2D(m_audioEnergyCharge);
    ShootCircular();
}

void ObjectBossUnderground::ShootCircular() {
    eng::Transform* holder = m_objectRotate.get();
    if (!holder || m_bulletIgnoreGround.empty()) return;
    for (int i = 1; i <= 3; ++i) {
        eng::InstantiateOptions opt;
        opt.parent = holder;
        opt.position = holder->position();
        // Created inactive so that its position and tween are set before it is switched on.
        opt.inactive = true;
        eng::GameObject* go = eng::Templates::Instantiate(m_bulletIgnoreGround.key, opt);
        if (!go) continue;
        // The left unit vector turned by i x 120 degrees.
        const float a = static_cast<float>(i) * 120.0f * eng::kDeg2Rad;
        // With radius 3, i = 1 gives about (1.5, -2.6), i = 2 gives (1.5, 2.6) and i = 3 gives
        // (-3, 0).
        const eng::Vec3 to{-std::cos(a) * m_circularBulletRadius, -std::sin(a) * m_circularBulletRadius, 0};
        go->transform().setLocalPosition({0, 0, 0});
        eng::DOLocalMove(go->transform(), to, 1.5f);
        go->SetActive(true);
        auto* b = go->GetComponent<ObjectEnemyBullet>();
        if (b) {
            // Zero speed: the holder carries these bullets instead of their flying off.
            b->Init({0, 0}, 0, this);
            m_bullets.emplace_back(b);
        }
        Play2D(m_audioShot);
    }
}

int ObjectBossUnderground::carried() const {
    int n = 0;
    for (const auto& b : m_bullets)
        if (b.get() && !b->gameObject().destroyMarked()) ++n;
    return n;
}

void ObjectBossUnderground::DestroyAllBullet() {
    for (auto& b : m_bullets)
        if (ObjectEnemyBullet* bullet = b.get()) bullet->ExplosionEffect();
    m_bullets.clear();
}

void ObjectBossUnderground::SetParts(bool on) {
    SetActive(m_head, on);
    SetActive(m_body, on);
}

void ObjectBossUnderground::PushBall(const eng::Collider2D& other) {
    PlayerMovement* p = player.get();
    if (!p) return;
    ObjectBase::PushBall(p->playerRigidbody.get(), transform().position().xy(), m_ballForce);
    (void)other;
}

void ObjectBossUnderground::HeadOnHit(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player") || m_hitting) return;
    // Stays set until "idle2" ends, so further contacts meanwhile neither hurt the boss again nor
    // cost the ball health.
    m_hitting = true;
    PushBall(*other);
    // Cancels a waiting first attack, which would otherwise halt the run home.
    StopAllRoutines();
    Play2D(m_audioHit);
    Hurt(1, "hit");
    SetParts(false);
    DestroyAllBullet();
    m_moving = false;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    // Skipped on a fatal hit, so that "idle2" does not take the place of the death animation.
    if (!isDead()) PlayOnce("idle2");
}

void ObjectBossUnderground::BodyOnHit(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player") || m_hitting) return;
    PushBall(*other);
    GameController::UpdateHealth(-1);
}

void ObjectBossUnderground::Dead() {
    // Lets the death run once, however often it is called; the removal waits for the end of "dead"
    // in OnAnimComplete.
    if (m_dying) return;
    m_dying = true;
    StopAllRoutines();
    m_moving = false;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    DestroyAllBullet();
    Play2D(m_audioDead);
    PlayOnce("dead");
}

} // namespace game
