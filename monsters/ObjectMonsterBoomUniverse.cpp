/*
 * Runs a bomb that can end in two ways. OnPlayerIn arms it once, which starts the tick, the
 * countdown routine and the drift; when the countdown has run out, the "dead" animation leads to
 * Explode. OnHit and OnKilled take hit points instead, and at zero PlayDeadEffect cancels the
 * countdown, pays coins and removes the bomb without a blast. m_killed keeps the two endings
 * apart, since both play "dead" with a callback of their own.
 */
#include "monsters/ObjectMonsterBoomUniverse.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/time/Time.h"
#include "monsters/base/MonsterBomb.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Boom = ObjectMonsterBoomUniverse;

void Boom::DeclareFields(eng::FieldSet<Boom>& f) {
    ENGINE_FIELDS(f, m_explosionTime, m_observerRange, m_ballForce, m_moveSpeed, m_collider, m_bubble,
        m_effBubbleExplode, m_effDead, m_body, m_observer, m_rotateSpeed, m_skeletonHolder, m_audioDead, m_audioTiktok,
        m_audioTiktokFast, m_audioExplode, bomb);
}

const eng::MessageTable* Boom::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Boom>({{"OnPlayerIn", &Boom::OnPlayerIn}});
        // This table is returned in place of the base's, so the base messages have to be merged in
        // to stay reachable.
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Boom::Start() {
    m_actived = false;
    PlayLoop("idle");
    if (eng::GameObject* o = m_observer.get())
        if (auto* circle = o->GetComponent<eng::CircleCollider2D>()) circle->radius = m_observerRange;
    m_player = FindPlayer();
    IgnoreBall(m_collider.get(), true);
    m_subs.Add(GameController::activeDezEzurEvent, this, &Boom::OnPlayerActiveDezEzur);
}

void Boom::OnDestroy() {
    ObjectBase::OnDestroy();
    StopAllRoutines();
    StopSounds();
    StopSoundDead();
}

// Each reference is cleared after its stop, so a second call, as from the death callback and then
// OnDestroy, finds nothing left to stop.
void Boom::StopSounds() {
    for (auto* s : {&m_soundTiktok, &m_soundTikTokFast, &m_soundExplode}) {
        if (AudioHelper* a = s->get()) a->Stop();
        *s = nullptr;
    }
}

static AudioHelper* Loop2D(const eng::AudioClipRef& clip) {
    return clip.clip ? SoundManager::PlaySound(clip.clip, true, false, false) : nullptr;
}

void Boom::OnPlayerIn(eng::Collider2D* other) {
    // m_actived is not reset when the ball leaves, so the countdown starts once and the drift
    // keeps the direction of the first entry.
    if (m_actived || !other || !other->gameObject().CompareTag("Player") || isDead()) return;
    m_actived = true;
    if (!m_soundTiktok.get()) m_soundTiktok = Loop2D(m_audioTiktok);
    if (std::fabs(m_explosionTime) < 1e-4f) return;
    m_activeRoutine = StartRoutine(ICountdown());
    m_moveDirection = AwayFrom(transform().position().xy(), other->transform().position().xy());
    m_moving = true;
}

void Boom::FixedUpdate() {
    // No crush check: it floats.
    if (isDead() || !m_moving) return;
    // With the default speed of 3, a physics step of 0.02 s and a direction of length 1, this is
    // 0.06 units a step.
    if (eng::Rigidbody2D* rb = body()) rb->MovePosition(rb->position() + m_moveDirection * (m_moveSpeed * eng::Time::fixedDeltaTime()));
    // The turn is a fixed m_rotateSpeed per physics step, not scaled by time; its sign follows the
    // side of the drift.
    if (eng::Transform* holder = m_skeletonHolder.get())
        holder->setRotation(holder->rotation() + (m_moveDirection.x > 0 ? -m_rotateSpeed : m_rotateSpeed));
}

// The warning lasts as long as the "danger" animation: 5 s of countdown and a 1.5 s animation
// start "dead" after 6.5 s. Without that animation the warning is 0.
eng::Routine Boom::ICountdown() {
    co_await eng::Wait::Seconds(m_explosionTime);
    if (AudioHelper* a = m_soundTiktok.get()) a->Stop();
    m_soundTiktok = nullptr;
    if (!m_soundTikTokFast.get()) m_soundTikTokFast = Loop2D(m_audioTiktokFast);
    float warning = 0;
    if (eng::TrackEntryPtr e = PlayOnce("danger"); e && e->animation()) warning = e->animation()->duration;
    co_await eng::Wait::Seconds(warning);
    if (AudioHelper* a = m_soundTikTokFast.get()) a->Stop();
    m_soundTikTokFast = nullptr;
    if (m_audioExplode.clip) m_soundExplode = SoundManager::PlaySound(m_audioExplode.clip, false, false, false);
    PlayOnce("dead", [this] { Explode(); });
}

void Boom::Explode() {
    // A kill can come while the countdown's own "dead" animation is playing; m_killed is then set
    // and the blast is dropped.
    if (m_killed) return;
    GameController::MonsterDead(&gameObject());
    if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
    if (MonsterBomb* b = bomb.get()) {
        b->gameObject().SetActive(true);
        // Hung under this object's parent, so that the blast outlives the DestroySelf below.
        b->transform().SetParent(transform().parent(), true);
        b->Init(2);
    }
    if (AudioHelper* a = m_soundExplode.get()) a->Stop();
    m_soundExplode = nullptr;
    m_moving = false;
    DestroySelf();
}

void Boom::HurtAndMaybeDie(int amount) {
    Hurt(amount, "hit");
    if (isDead()) PlayDeadEffect();
}

void Boom::OnHit(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player")) return;
    int amount = 1;
    if (IsGiant(m_player.get())) {
        KnockAway(other->transform().position().xy());
        // The giant ball takes all the remaining points, a normal one takes 1: with 3 points left,
        // one touch against three.
        amount = m_currentHp;
    } else if (auto* rb = other->gameObject().GetComponent<eng::Rigidbody2D>()) {
        PushBall(rb, transform().position().xy(), m_ballForce);
    }
    HurtAndMaybeDie(amount);
}

void Boom::OnKilled() {
    if (!isDead()) HurtAndMaybeDie(m_currentHp);
}

bool Boom::Transform() {
    OnKilled();
    return false;
}

void Boom::PlayDeadEffect() {
    if (m_killed) return;
    m_killed = true;
    m_moving = false;
    // Without this the countdown would go on to play "danger" and the explosion sound over the
    // death.
    m_activeRoutine.Stop();
    StopAllRoutines();
    PlaySoundDead(m_audioDead);
    if (eng::GameObject* b = m_bubble.get()) b->SetActive(false);
    if (eng::GameObject* b = m_effBubbleExplode.get()) b->SetActive(true);
    if (eng::Rigidbody2D* rb = body()) {
        // Only a dynamic body with gravity falls; a gravity scale that is already positive is
        // kept.
        rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        if (rb->gravityScale() <= 0) rb->setGravityScale(1);
    }
    PlayOnce("dead", [this] {
        StopSounds();
        if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
        PayCoins();
        InitEffectDead();
        DestroySelf();
    });
}

void Boom::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (!isDead()) IgnoreBall(m_collider.get(), isActive);
}

void Boom::StartBehaviour() {
    ObjectBase::StartBehaviour();
    // Covers a giant form that began before this bomb listened for the event.
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, "", "");
}

ENGINE_REGISTER(ObjectMonsterBoomUniverse)
} // namespace game
