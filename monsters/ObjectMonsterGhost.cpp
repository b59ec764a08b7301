/*
 * Runs the ghost as a small state machine: a message from its range starts the chase, Update moves
 * it until the ball is far enough away, and light switches it to crying and back after a delay.
 * The state also decides what a touch means: while following it hurts the ball, while crying it
 * hurts the ghost. The range collider is switched along with the state, so changes to one must
 * keep the other in step. Death slides and fades the ghost before destroying it.
 */
#include "monsters/ObjectMonsterGhost.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using Ghost = ObjectMonsterGhost;

void Ghost::DeclareFields(eng::FieldSet<Ghost>& f) {
    ENGINE_FIELDS(f, m_movementSpeed, m_followRange, m_unfollowRange, m_explosion, m_deadMoveRange, m_fadeOutTime,
        m_resumeDelayTime, m_activeRangeCollider, m_light, m_audioFollow, m_audioDead);
}

const eng::MessageTable* Ghost::Messages() const {
    static const eng::MessageTable t = [] {
        // The light areas reach the ghost by message: "Cry" on entry, "Resume" on leaving.
        auto table = eng::MessageTable::Of<Ghost>(
            {{"FollowPlayer", &Ghost::FollowPlayer}, {"Cry", &Ghost::Cry}, {"Resume", &Ghost::Resume}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Ghost::Awake() {
    ObjectBase::Awake();
    ignoreHit = true;
    m_player = FindPlayer();
    // The collider's own radius is overwritten, so m_followRange is the value to tune.
    if (eng::CircleCollider2D* range = m_activeRangeCollider.get()) range->radius = m_followRange;
    m_monsterScale = transform().localScale();
}

void Ghost::Start() {
    StartBehaviour();
    PlayLoop(ANIM_IDLE);
}

void Ghost::OnDestroy() {
    ObjectBase::OnDestroy();
    // The death tweens act on this object's transform and skeleton, so they must not outlive it.
    m_deathMove.Kill();
    m_deathFade.Kill();
    if (AudioHelper* s = m_soundFollow.get()) s->Stop();
}

void Ghost::SetTimeScale(float s) {
    if (eng::SkeletonAnimation* sk = skeleton.get(); sk && sk->valid()) sk->animationState().timeScale = s;
}

static void EnableRange(const eng::Ref<eng::CircleCollider2D>& c, bool on) {
    if (eng::CircleCollider2D* r = c.get()) r->setEnabled(on);
}

void Ghost::Update() {
    // Runs before the early return below, so the light stays on the bone while the ghost idles or
    // cries too.
    if (eng::GameObject* light = m_light.get())
        if (eng::SkeletonAnimation* sk = skeleton.get(); sk && sk->valid()) light->transform().setPosition(sk->BonePosition("bone"));
    PlayerView* p = m_player.get();
    if (m_state != BodyState::Following || isDead() || !p) return;
    const eng::Vec3 to = p->transform().position() - transform().position();
    const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    // Wider than the follow range by default (6 against 3), so a ball hovering at the edge does
    // not make the chase flicker: at distance 5 it goes on, at 6 it ends.
    if (d >= m_unfollowRange) {
        m_state = BodyState::Idle;
        SetTimeScale(1);
        PlayLoop(ANIM_IDLE);
        // FollowPlayer switched the range off; without this no later approach could start a chase.
        EnableRange(m_activeRangeCollider, true);
        return;
    }
    // Closer than half a unit the ghost stays put, which also keeps the division by d away from
    // zero. With an offset of (3, 4, 0), d is 5 and u is (0.6, 0.8, 0); at speed 3 a frame of 0.02
    // s moves it 0.06 units.
    if (d >= 0.5f) {
        const eng::Vec3 u = to * (1.0f / d);
        transform().setLocalScale({u.x > 0 ? 1.0f : -1.0f, 1, 1});
        transform().Translate(u * (m_movementSpeed * eng::Time::deltaTime()));
    }
    if (AudioHelper* s = m_soundFollow.get()) s->transform().setPosition(transform().position());
}

void Ghost::FollowPlayer(eng::Collider2D* other) {
    // IResume leaves the range on while following, so a repeated entry has to be ignored here or
    // the sound would restart.
    if (!other || !other->gameObject().CompareTag("Player") || isDead() || m_state == BodyState::Following) return;
    m_state = BodyState::Following;
    if (AudioHelper* s = m_soundFollow.get()) s->Stop();
    m_soundFollow = m_audioFollow.clip ? SoundManager::PlaySound(m_audioFollow.clip, false, false, false) : nullptr;
    EnableRange(m_activeRangeCollider, false);
    SetTimeScale(1);
    PlayLoop(ANIM_IDLE);
    const float dir = other->transform().position().x > transform().position().x ? 1.0f : -1.0f;
    transform().setLocalScale({m_monsterScale.x * dir, m_monsterScale.y, 1});
}

// Stops a pending resume first, so returning to the light during the delay keeps the ghost crying.
// Time scale zero holds the cry animation still, and autoResume starts the countdown back at once.
void Ghost::Cry(bool autoResume) {
    m_resumeRoutine.Stop();
    if (AudioHelper* s = m_soundFollow.get()) s->Stop();
    m_soundFollow = nullptr;
    m_state = BodyState::Cry;
    SetTimeScale(0);
    PlayLoop(ANIM_IDLE_CRY);
    EnableRange(m_activeRangeCollider, false);
    if (autoResume) Resume();
}

void Ghost::Resume() {
    if (m_state != BodyState::Cry) return;
    m_resumeRoutine.Stop();
    m_resumeRoutine = StartRoutine(IResume());
}

eng::Routine Ghost::IResume() {
    co_await eng::Wait::Seconds(m_resumeDelayTime);
    // The ball may be gone or the ghost dead after the wait, in which case it stays as it is.
    if (!m_player.get() || isDead()) co_return;
    // Goes straight back to the chase; if the ball is already beyond m_unfollowRange, the next
    // Update drops to Idle.
    m_state = BodyState::Following;
    SetTimeScale(1);
    PlayLoop(ANIM_IDLE);
    EnableRange(m_activeRangeCollider, true);
}

void Ghost::OnTriggerEnter2D(eng::Collider2D& other) {
    if (isDead() || !other.gameObject().CompareTag("Player")) return;
    m_touchedPlayer = true;
    if (m_state == BodyState::Following) {
        // Every touch starts its own chain (the ball's immortal window spaces the hurts).
        m_damageChain = StartRoutine(IDamageChain());
    } else if (m_state == BodyState::Cry) {
        // Stored before Hurt because Dead slides the ghost along this direction.
        m_collisionDir = eng::Vec3(ObjectBase::AwayFrom(other.transform().position().xy(), transform().position().xy()));
        Hurt(1, "hit");
    }
}

// Hurts first and waits afterwards: a single touch lasting 2.5 seconds costs health at 0, 1 and 2
// seconds, and the check at 3 ends the chain.
eng::Routine Ghost::IDamageChain() {
    do {
        GameController::UpdateHealth(-1);
        co_await eng::Wait::Seconds(1);
    } while (m_state == BodyState::Following && m_touchedPlayer && !isDead());
}

void Ghost::OnTriggerExit2D(eng::Collider2D& other) {
    if (isDead() || !m_touchedPlayer || !other.gameObject().CompareTag("Player")) return;
    m_touchedPlayer = false;
}

void Ghost::Dead() {
    Play2D(m_audioDead);
    if (!m_explosion.empty()) {
        eng::InstantiateOptions opt;
        // Parented beside the ghost, not under it, so the explosion survives the ghost's
        // destruction.
        opt.parent = transform().parent();
        opt.position = transform().position();
        opt.rotation = 0;
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_explosion.key, opt)) fx->SetActive(true);
    }
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    // With the defaults a direction of (1, 0) carries it 10 units to the right in 3 seconds.
    m_deathMove = eng::DOMove(transform(), transform().position() + m_collisionDir * m_deadMoveRange, m_fadeOutTime);
    // The callback goes through a reference it can test, since the ghost may be destroyed before
    // the fade ends.
    eng::Ref<Ghost> self = this;
    if (eng::SkeletonAnimation* sk = skeleton.get()) {
        m_deathFade = eng::DOFade(*sk, 0, m_fadeOutTime, &gameObject()).OnComplete([self] {
            if (Ghost* me = self.get()) me->DestroySelf();
        });
    } else {
        // With no skeleton there is no fade to finish, so the destruction is timed to the same
        // length.
        DestroySelf(m_fadeOutTime);
    }
}

ENGINE_REGISTER(ObjectMonsterGhost)
} // namespace game
