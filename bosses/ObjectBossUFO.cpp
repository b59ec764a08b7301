/*
 * Drives a flying boss through four states, with FixedUpdate steering the flight and animation
 * callbacks and timers changing the state. In State_1 it follows the ball and shoots downward;
 * State_2 halts it for a fan of bullets; State_3 takes it to centerMap, where it calls bombs;
 * State_4 takes it back up and round to State_1. A hit during State_3 cuts the summon short.
 * m_summoning keeps one arrival from summoning twice, while m_canHit decides whether a touch hurts
 * the boss or the ball.
 */
#include "bosses/ObjectBossUFO.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "objects/base/ObjectUFOBomb.h"
#include "play/ball/PlayerMovement.h"

#include <cmath>

namespace game {

void ObjectBossUFO::DeclareFields(eng::FieldSet<ObjectBossUFO>& f) {
    ENGINE_FIELDS(f, centerMap, m_keyExecute, m_maxShotAngle, m_maxShotFirstState, m_firstStateDuration, m_bulletSpeed,
        m_thirdStateTime, m_smoothTime, m_shotPoints, m_virtualCamera, m_portal, m_collider, m_bottomCollider, m_bullet,
        m_bomb, m_bombYStartPos, m_bombMoveTime, m_audioShot, m_audioSummon, m_audioDead, spawnPositions);
}

const eng::MessageTable* ObjectBossUFO::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectBossUFO>({{"BodyOnHit", &ObjectBossUFO::BodyOnHit},
                                                                              {"BottomOnHit", &ObjectBossUFO::BottomOnHit}})
                                           .Inherit(BossMessages());
    return &t;
}

void ObjectBossUFO::Init() {
    if (eng::GameObject* portal = m_portal.get()) {
        // The portal and skeleton scales are saved before being zeroed; IVisible grows and reveals
        // them from these values.
        m_portalScale = portal->transform().localScale();
        portal->transform().setLocalScale({0, 0, 0});
    }
    if (eng::SkeletonAnimation* s = skeleton.get()) {
        m_monsterScale = s->transform().localScale();
        s->transform().setLocalScale({0, 0, 0});
    }
    m_firstStateShotCounter = 0;
    // Remembers the starting height as a distance: starting at y 5 with the centre at y 1 gives 4,
    // and State_4 climbs back to 1 + 4.
    m_distanceToCenterMap = std::fabs(transform().position().y - centerMap.y);
    m_bombs.clear();
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        m_subs.Add(s->animationState().Complete, [this](eng::TrackEntry& e) { OnAnimComplete(e); });
        m_subs.Add(s->animationState().EventFired, [this](eng::TrackEntry& e, const eng::SkeletonEvent&) { OnAnimEvent(e); });
    }
}

void ObjectBossUFO::OnAppear() {
    if (isDead()) return;
    StartRoutine(IVisible());
}

eng::Routine ObjectBossUFO::IVisible() {
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(1);
    // The portal opens in half a second, well inside the one-second wait, so it stands at full
    // size when the boss shows.
    if (eng::GameObject* portal = m_portal.get()) m_portalTween = eng::DOScale(portal->transform(), m_portalScale, 0.5f);
    co_await eng::Wait::Seconds(1);
    float appear = 0;
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(m_monsterScale);
    if (eng::TrackEntryPtr e = PlayOnce(ANIM_APPEARANCE))
        if (e->animation()) appear = e->animation()->duration;
    co_await eng::Wait::Seconds(appear);
    PlayLoop(ANIM_IDLE);
    if (eng::GameObject* portal = m_portal.get()) {
        eng::Ref<eng::GameObject> p = portal;
        // The tween outlasts this step, so its callback holds a Ref to the portal and checks it.
        // The handle is kept for OnDestroy to kill.
        m_portalTween = eng::DOScale(portal->transform(), eng::Vec3{0, 0, 0}, 0.5f).OnComplete([p] {
            if (eng::GameObject* g = p.get()) g->SetActive(false);
        });
    }
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void ObjectBossUFO::StartBoss() {
    // A repeated start would throw the fight back to State_1 in the middle of another state.
    if (m_start) return;
    m_start = true;
    DoFirstState();
}

void ObjectBossUFO::DoFirstState() {
    if (isDead()) return;
    // Every change of state ends a summon sound still playing.
    StopSummonSound();
    m_state = State::State_1;
    PlayLoop(ANIM_IDLE);
    // Stopping the old timer first keeps a single shot pending, however often the state is
    // entered.
    m_shotTimer.Stop();
    m_shotTimer = StartRoutine(ScheduleShot());
}

eng::Routine ObjectBossUFO::ScheduleShot() {
    co_await eng::Wait::Seconds(m_firstStateDuration);
    // The boss may have died during the wait, and an attack must not replace its death animation.
    if (isDead()) co_return;
    PlayOnce(ANIM_ATTACK);
}

void ObjectBossUFO::DoSecondState() {
    if (isDead()) return;
    StopSummonSound();
    m_state = State::State_2;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    // Clears SmoothDamp's remembered speed too, so the flight to the centre in State_3 starts from
    // rest.
    m_velocity = {0, 0};
    // Rearms the fan: OnAnimEvent fires it on the first event of the attack and ignores further
    // ones.
    m_triangleShot = false;
    PlayOnce(ANIM_ATTACK2);
}

// playIdleAnim is false after a hit, when BodyOnHit plays the hit animation itself and
// OnAnimComplete returns to idle.
void ObjectBossUFO::DoFourthState(bool playIdleAnim) {
    if (isDead()) return;
    StopSummonSound();
    m_state = State::State_4;
    m_summoning = false;
    // A summon that runs out without a hit leaves the dome open: the next flight to the centre
    // can be hit before the bombs come.
    if (playIdleAnim) PlayLoop(ANIM_IDLE);
    RemoveBombs();
}

// Ends the bombs that have not yet hit; those that have are left to finish by themselves, and
// those already gone are skipped.
void ObjectBossUFO::RemoveBombs() {
    for (auto& ref : m_bombs)
        if (ObjectUFOBomb* b = ref.get(); b && !b->Hitted()) b->Dead();
    m_bombs.clear();
}

void ObjectBossUFO::OnAnimEvent(eng::TrackEntry& e) {
    if (isDead() || !m_start) return;
    const std::string& name = e.animationName();
    // Checking the state along with the name drops late events from an attack whose state has
    // passed.
    if (name == ANIM_ATTACK && m_state == State::State_1) {
        ++m_firstStateShotCounter;
        Shoot({0, -1});
    } else if (name == ANIM_ATTACK2 && m_state == State::State_2 && !m_triangleShot) {
        m_triangleShot = true;
        ShootTriangle();
    }
}

void ObjectBossUFO::OnAnimComplete(eng::TrackEntry& e) {
    const std::string& name = e.animationName();
    if (isDead()) return;  // the death's own end is heard by Dead
    if (!m_start) return;
    if (name == ANIM_ATTACK && m_state == State::State_1) {
        // The counter rises with the shot event, so this play's shot is already included. With a
        // limit of 3 and one event per play, the third completion resets it and moves on to the
        // fan.
        if (m_firstStateShotCounter < m_maxShotFirstState) {
            DoFirstState();
        } else {
            m_firstStateShotCounter = 0;
            DoSecondState();
        }
    } else if (name == ANIM_ATTACK2 && m_state == State::State_2) {
        // Only the state changes here; the next physics step begins the flight to the centre.
        m_state = State::State_3;
    } else if (name == ANIM_HIT) {
        PlayLoop(ANIM_IDLE);
    }
}

// Five directions, a fifth of m_maxShotAngle apart: 60 gives -24, -12, 0, 12 and 24 degrees from
// straight down, so the outer shots lean by two fifths of the setting.
std::vector<eng::Vec2> ObjectBossUFO::FanDirections() const {
    std::vector<eng::Vec2> out;
    for (int i = -2; i <= 2; ++i) {
        // Straight down turned about z; a positive angle leans toward +x.
        const float a = static_cast<float>(i) * m_maxShotAngle / 5.0f * eng::kDeg2Rad;
        out.push_back({std::sin(a), -std::cos(a)});
    }
    return out;
}

void ObjectBossUFO::ShootTriangle() {
    for (eng::Vec2 d : FanDirections()) Shoot(d);
}

// Uses the first shot point alone, or the boss's own position if there is none.
eng::Vec2 ObjectBossUFO::ShotStart() const {
    if (!m_shotPoints.empty())
        if (eng::Transform* t = m_shotPoints.front().get()) return t->position().xy();
    return transform().position().xy();
}

void ObjectBossUFO::Shoot(eng::Vec2 direction) {
    if (m_bullet.empty()) return;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    eng::Vec2 at = ShotStart();
    opt.position = eng::Vec3{at.x, at.y, 0};
    opt.rotation = 0;
    if (eng::GameObject* copy = eng::Templates::Instantiate(m_bullet.key, opt))
        if (auto* bullet = copy->GetComponent<ObjectEnemyBullet>()) bullet->Init(direction, m_bulletSpeed, nullptr);
    Play3D(m_audioShot, 10, transform().position().xy());
}

// Each later bomb gets half a second less, down to the floor: with 3 seconds, index 2 gets 2,
// provided kMinBombMoveTime is not larger.
float ObjectBossUFO::BombMoveTime(int index) const {
    return std::max(kMinBombMoveTime, m_bombMoveTime - 0.5f * static_cast<float>(index));
}

void ObjectBossUFO::SummonBomb() {
    // Set at once, since FixedUpdate tests it on each step spent at the centre and would summon
    // again.
    m_summoning = true;
    m_canHit = true;
    PlayLoop(ANIM_ATTACK2_LOOP);
    if (!m_bomb.empty() && !spawnPositions.empty()) {
        // Height is taken from the first position for all the bombs, so they start in one level
        // row, each above or below its own target x.
        const float startY = spawnPositions.front().y + m_bombYStartPos;
        for (std::size_t i = 0; i < spawnPositions.size(); ++i) {
            const eng::Vec2 end = spawnPositions[i];
            eng::InstantiateOptions opt;
            opt.parent = transform().parent();
            opt.position = eng::Vec3{end.x, startY, 0};
            opt.rotation = 0;
            eng::GameObject* copy = eng::Templates::Instantiate(m_bomb.key, opt);
            if (!copy) continue;
            auto* bomb = copy->GetComponent<ObjectUFOBomb>();
            if (!bomb) {
                eng::Log::Warning("boss '{}': bomb template '{}' has no ObjectUFOBomb", gameObject().name(), m_bomb.key);
                // A copy without the component would not enter m_bombs, so RemoveBombs could not
                // clear it later.
                eng::Destroy(copy);
                continue;
            }
            bomb->Init(end, BombMoveTime(static_cast<int>(i)));
            m_bombs.emplace_back(bomb);
        }
    }
    // Both routines start even if no bomb was made, so State_3 still runs out and the boss goes
    // on.
    StartRoutine(ScheduleMusicSummon());
    StartRoutine(IResume());
}

eng::Routine ObjectBossUFO::ScheduleMusicSummon() {
    StopSummonSound();
    if (m_audioSummon.clip) m_soundSummon = SoundManager::PlaySound(m_audioSummon.clip, true, false, false);
    // The sound lasts for m_bombMoveTime, unless a change of state stops it sooner.
    co_await eng::Wait::Seconds(m_bombMoveTime);
    StopSummonSound();
}

// Ends a summon that nobody interrupts. A hit cancels this wait through StopAllRoutines; left
// running, it would force State_4 on a later state.
eng::Routine ObjectBossUFO::IResume() {
    co_await eng::Wait::Seconds(m_thirdStateTime);
    DoFourthState(true);
}

void ObjectBossUFO::StopSummonSound() {
    if (AudioHelper* s = m_soundSummon.get()) s->Stop();
    m_soundSummon = nullptr;
}

bool ObjectBossUFO::summonSoundPlaying() const {
    AudioHelper* s = m_soundSummon.get();
    return s && s->source() && s->source()->isPlaying();
}

void ObjectBossUFO::FixedUpdate() {
    // No crush check for a flier: the base's physics step is left out on purpose.
    if (isDead() || !m_start) return;
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    const float dt = eng::Time::fixedDeltaTime();
    const eng::Vec2 p = rb->position();
    const eng::Vec2 here = transform().position().xy();
    eng::Vec2 target;
    float smooth = 0;
    switch (m_state) {
    case State::State_1: {
        PlayerMovement* ball = player.get();
        if (!ball) return;
        // Follows the ball sideways only: the target keeps the body's own height. Without a ball
        // the boss gets no new move.
        target = {ball->transform().position().x, p.y};
        smooth = m_smoothTime * dt;
        break;
    }
    case State::State_2:
        return;
    case State::State_3:
        target = centerMap;
        if ((here - target).Length() < 0.3f) {
            if (!m_summoning) SummonBomb();
            return;
        }
        // A longer smoothing time means a slower flight. With m_smoothTime 20 and a step of 0.02
        // s, the chase uses 0.4 s, this flight 2 s and the climb 1.2 s.
        smooth = m_smoothTime * 5 * dt;
        break;
    case State::State_4:
        target = {centerMap.x, centerMap.y + m_distanceToCenterMap};
        if ((here - target).Length() < 0.3f) {
            // A hit switches both colliders off for the climb; they return only here, at the top,
            // before the next round begins.
            if (eng::Collider2D* c = m_collider.get()) c->setEnabled(true);
            if (eng::Collider2D* c = m_bottomCollider.get()) c->setEnabled(true);
            DoFirstState();
            return;
        }
        smooth = m_smoothTime * 3 * dt;
        break;
    }
    rb->MovePosition(eng::Mathf::SmoothDamp(p, target, m_velocity, smooth, dt));
}

void ObjectBossUFO::BodyOnHit(eng::Collider2D* other) {
    if (!other || isDead() || !other->gameObject().CompareTag("Player")) return;
    eng::Vec2 from = transform().position().xy();
    if (eng::Collider2D* c = m_collider.get()) from = c->bounds().center;
    PushBall(other->gameObject().GetComponent<eng::Rigidbody2D>(), from, m_ballForce);
    // The dome is open from a summon until the hit that closes it, on the way to the centre too.
    if (m_state != State::State_3 || !m_canHit) {
        // The ball has been pushed away in either case; it loses health only when the dome is
        // closed.
        GameController::UpdateHealth(-1);
        return;
    }
    // Cleared before the damage, so one summon allows one hit.
    m_canHit = false;
    Hurt(1, ANIM_HIT);
    if (eng::Collider2D* c = m_collider.get()) c->setEnabled(false);
    if (eng::Collider2D* c = m_bottomCollider.get()) c->setEnabled(false);
    // Cancels IResume and the summon music's timer before State_4 is entered directly below.
    StopAllRoutines();
    StopSummonSound();
    Play2D(m_audioHit);
    if (isDead()) {
        RemoveBombs();
        Dead();  // already run by the hit-point bar: a second call does nothing
        return;
    }
    // The state comes first and the animation second, with idle suppressed so that the hit
    // animation is the one left playing.
    DoFourthState(false);
    PlayOnce(ANIM_HIT);
}

// The underside costs the ball health in any state, even while the dome is open.
void ObjectBossUFO::BottomOnHit(eng::Collider2D* other) {
    if (!other || isDead() || !other->gameObject().CompareTag("Player")) return;
    eng::Vec2 from = transform().position().xy();
    if (eng::Collider2D* c = m_bottomCollider.get()) from = c->bounds().center;
    PushBall(other->gameObject().GetComponent<eng::Rigidbody2D>(), from, m_ballForce);
    GameController::UpdateHealth(-1);
}

void ObjectBossUFO::Dead() {
    // Death can be asked for twice, by the hit points running out and by BodyOnHit; the flag lets
    // the sounds, trigger and reward run once.
    if (m_dying) return;
    m_dying = true;
    ++m_deathsRun;
    StopAllRoutines();
    StopSummonSound();
    RemoveBombs();
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    Play2D(m_audioDead);
    PlayOnce(ANIM_DEAD, [this] {
        // The trigger and reward wait for the end of the death animation. DestroySelf comes last,
        // as the steps before it still use the boss.
        if (!m_keyExecute.empty()) GameController::DoTrigger(m_keyExecute, true, nullptr);
        OnDeadFinish(true);
        DestroySelf();
    });
}

void ObjectBossUFO::OnDestroy() {
    StopSummonSound();
    // A portal tween still under way is ended here, so it does not go on without its boss.
    m_portalTween.Kill();
    ObjectBoss::OnDestroy();
}

ENGINE_REGISTER(ObjectBossUFO)
} // namespace game
