/*
 * Runs a fish that patrols between walls and leaps on a timer. FixedUpdate does the patrol and
 * ILeap the leaps, with m_isJumping handing over the movement so that only one of them moves the
 * fish at a time. A normal ball hurts the fish from the top but loses a health on its body, while
 * the giant ball takes all the fish's points either way. Both paths lead to Dead, which pays out
 * when the "dead" animation ends.
 */
#include "monsters/ObjectMonsterFish.h"

#include "engine/anim/Ease.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using Fish = ObjectMonsterFish;

void Fish::DeclareFields(eng::FieldSet<Fish>& f) {
    ENGINE_FIELDS(f, m_wallCheckDistance, m_moveSpeed, m_jumpHeight, m_jumpTime, m_jumpDuration, m_alertTime,
        m_audioDead, m_impactForce, m_deadKey, m_collider, m_alert, m_top, m_body);
}

const eng::MessageTable* Fish::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Fish>({{"OnTopTrigger", &Fish::OnTopTrigger}, {"OnBodyTrigger", &Fish::OnBodyTrigger}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Fish::Awake() {
    ObjectBase::Awake();
    // OnEnable reads m_player, so it is looked up here and not left to Start.
    m_player = FindPlayer();
    m_subs.Add(GameController::activeDezEzurEvent, this, &Fish::OnPlayerActiveDezEzur);
}

void Fish::OnEnable() {
    // The event handler skips an inactive fish, so one that is enabled during the giant form
    // catches up here.
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, {}, {});
}

void Fish::Start() {
    m_isJumping = false;
    m_direction = -1;
    PlayLoop("idle");
    StartRoutine(ILeap());
    ApplyFacing();
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Fish> self = this;
        // Links the animations that follow on by themselves: "jump_1" into "jump_2", and the
        // landing "jump_4" back into the idle loop. ILeap starts the rest.
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            Fish* me = self.get();
            if (!me || me->isDead()) return;
            if (e.animationName() == "jump_1") me->PlayOnce("jump_2");
            else if (e.animationName() == "jump_4") me->PlayLoop("idle");
        });
    }
}

void Fish::OnDestroy() {
    ObjectBase::OnDestroy();
    // The tween moves this object's transform, so it must not outlive the fish.
    m_jumpTween.Kill();
    StopSoundDead();
}

// The unflipped scale goes with leftward movement, direction -1.
void Fish::ApplyFacing() { transform().setLocalScale({m_direction <= 0 ? 1.0f : -1.0f, 1, 1}); }

void Fish::FixedUpdate() {
    if (isDead() || std::fabs(m_moveSpeed) < 1e-4f || m_isJumping) return;
    eng::Collider2D* c = m_collider.get();
    eng::Rigidbody2D* rb = body();
    const eng::Vec2 from = rb ? rb->position() : transform().position().xy();
    const float half = c ? c->bounds().extents.x : 0.5f;
    const float d = m_direction == 1 ? 1.0f : -1.0f;
    // The ray starts at the body's position, so half the collider's width is added: a half width
    // of 0.5 and a check distance of 0.3 find walls within 0.8. The fish turns and steps away in
    // the same physics step.
    if (eng::Physics2D::Raycast(from, {d, 0}, half + m_wallCheckDistance, m_wallLayer)) {
        m_direction = -m_direction;
        ApplyFacing();
    }
    transform().Translate({static_cast<float>(m_direction) * m_moveSpeed * eng::Time::fixedDeltaTime(), 0, 0});
}

eng::Routine Fish::ILeap() {
    for (;;) {
        // The alert is part of the pause: a duration of 3 and an alert of 1 show it from 2 s to 3
        // s. An alert longer than the pause makes this wait 0, not negative.
        co_await eng::Wait::Seconds(std::max(0.0f, m_jumpDuration - m_alertTime));
        if (eng::GameObject* a = m_alert.get()) a->SetActive(true);
        co_await eng::Wait::Seconds(m_alertTime);
        m_isJumping = true;
        // Hidden before the death test, so a fish killed during the alert does not keep it on
        // show.
        if (eng::GameObject* a = m_alert.get()) a->SetActive(false);
        if (isDead()) co_return;
        m_jumpTween.Kill();
        m_ready = false;
        PlayOnce("ready_attack", [this] { m_ready = true; });
        // Death is part of the condition because the "dead" animation can replace "ready_attack"
        // before its callback has set m_ready.
        co_await eng::Wait::Until([this] { return m_ready || isDead(); });
        if (isDead()) co_return;
        PlayOnce("jump_1");
        // The leap both starts and ends here; the patrol is paused meanwhile, so it resumes from
        // the same spot.
        const eng::Vec3 from = transform().position();
        m_landed = false;
        m_falling = false;
        eng::Ref<Fish> self = this;
        m_jumpTween = eng::DOJump(transform(), from, m_jumpHeight, 1, m_jumpTime)
                          .SetEase(eng::Ease::Linear)
                          .OnUpdate([self, from] {
                              Fish* me = self.get();
                              if (!me || me->m_falling || me->isDead()) return;
                              if (me->transform().position().y < from.y) {
                                  me->m_falling = true;
                                  me->PlayOnce("jump_3");
                              }
                          })
                          .OnComplete([self] {
                              if (Fish* me = self.get()) me->m_landed = true;
                          });
        // Dead kills the tween, after which m_landed may not be set; the death test then ends the
        // wait.
        co_await eng::Wait::Until([this] { return m_landed || isDead(); });
        if (isDead()) co_return;
        m_isJumping = false;
        PlayOnce("jump_4");
    }
}

void Fish::PushOff(eng::Collider2D* ball) {
    // The giant ball ploughs on without being pushed.
    if (IsGiant(m_player.get()) || !ball) return;
    ObjectBase::PushBall(ball->gameObject().GetComponent<eng::Rigidbody2D>(), transform().position().xy(), m_impactForce);
}

void Fish::OnTopTrigger(eng::Collider2D* other) {
    if (!other || !other->gameObject().CompareTag("Player") || isDead()) return;
    if (IsGiant(m_player.get())) {
        Hurt(m_currentHp, "hit");
    } else {
        PushOff(other);
        Hurt(1, "hit");
    }
    if (isDead()) Dead();
}

void Fish::OnBodyTrigger(eng::Collider2D* other) {
    if (!other || !other->gameObject().CompareTag("Player") || isDead()) return;
    if (!IsGiant(m_player.get())) {
        PushOff(other);
        GameController::UpdateHealth(-1);
        return;
    }
    Hurt(m_currentHp, "hit");
    if (isDead()) Dead();
}

void Fish::Dead() {
    // A second call would start the animation again and could pay the coins and fire the key
    // twice.
    if (m_deathStarted) return;
    m_deathStarted = true;
    // Halts a leap where it is, so the death plays on the spot and not along the jump.
    m_jumpTween.Kill();
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    if (eng::GameObject* t = m_top.get()) t->SetActive(false);
    StopSoundDead();
    PlaySoundDead(m_audioDead);
    PlayOnce("dead", [this] {
        // The animation can end when the object is already on its way out; items, key and coins
        // are then skipped.
        if (destroying()) return;
        DropItems();
        if (!m_deadKey.empty()) GameController::DoTrigger(m_deadKey, true, nullptr);
        PayCoins();
        InitEffectDead();
        DestroySelf();
    });
}

void Fish::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead() || !gameObject().activeInHierarchy()) return;
    IgnoreBall(m_collider.get(), isActive);
}

ENGINE_REGISTER(ObjectMonsterFish)
} // namespace game
