/*
 * Moves a flower that hides underground, rises to patrol between two borders or chase the ball,
 * and goes home to bury itself when the ball escapes. Zone messages start coroutines, their
 * animations' callbacks enter the moving states, and FixedUpdate turns those states into velocity.
 * The walk and run zones are switched off once used and come back after the return home, so each
 * path that gives up a chase has to restore them. A stomp that kills leaves a second object, the
 * dead flower, which pays the coins when collected; a direct kill pays them at once.
 */
#include "monsters/ObjectMonsterGroundFlower.h"

#include "engine/assets/Template.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using F = ObjectMonsterGroundFlower;

void F::DeclareFields(eng::FieldSet<F>& f) {
    ENGINE_FIELDS(f, m_walkSpeed, m_runSpeedRatio, m_timeDelayRise, m_timeDelayCheckWalk, m_borderLenght,
        m_borderOffset, m_collider, m_deadFlower, m_ballToSave, m_goldForm, m_audioDead, m_audioDeadCoin, m_isGold,
        m_coinExplode, m_friction1, m_colliderWalk, m_colliderRun, m_colliderEscape, m_animDead, m_animDown,
        m_animDownIdle, m_animUp, m_animDeadIdle, m_animWalk, m_animRun);
}

const eng::MessageTable* F::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<F>({{"OnWalk", &F::OnWalk},
                                               {"OnRun", &F::OnRun},
                                               {"OnEscape", &F::OnEscape},
                                               {"OnJumpZoneTriggerEnter2D", &F::OnJumpZoneTriggerEnter2D},
                                               {"OnJumpZoneTriggerExit2D", &F::OnJumpZoneTriggerExit2D},
                                               {"OnEnableBodyCollider", &F::OnEnableBodyCollider}});
        // The base's messages are kept, so the flower answers those besides its own zones.
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void F::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_player = FindPlayer();
    m_triggerController = GetComponent<TriggerController>();
    m_subs.Add(GameController::activeDezEzurEvent, this, &F::OnPlayerActiveDezEzur);
    m_subs.Add(InputController::jumpAction, this, &F::OnJump);
}

void F::OnDestroy() {
    ObjectBase::OnDestroy();
    StopSoundDead();
    m_moveHome.Kill();
    m_zonesBack.Kill();
}

void F::Start() {
    // Detached with its world position kept, so the escape zone does not travel with the flower;
    // the death callbacks destroy it separately.
    if (eng::Collider2D* esc = m_colliderEscape.get()) {
        esc->transform().SetParent(transform().parent(), true);
        esc->transform().setLocalScale({1, 1, 1});
    }
    m_basePos = transform().position();
    // Must come before Hide, which sets m_walkSpeed to zero; walking and running take their speed
    // from this copy.
    m_baseSpeed = m_walkSpeed;
    // The patrol is m_borderLenght wide, centred on home plus the offset: home at 10, length 6 and
    // offset 1 give borders at 8 and 14.
    m_leftBorder = m_basePos.x + m_borderOffset - m_borderLenght / 2;
    m_righBorder = m_basePos.x + m_borderLenght / 2 + m_borderOffset;
    Hide();
    if (m_isGold) {
        // Hide does nothing for a gold flower, so its collision is set here: solid, except to a
        // giant ball.
        UpdateCollision(IsGiant(m_player.get()));
        if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        m_walkSpeed = 0;
        if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
    }
}

void F::UpdateCollision(bool passThrough) {
    BodyEffector(!passThrough);
    IgnoreBall(m_collider.get(), passThrough);
    // A buried flower lets the ball roll over it: its body part must not tell that as a touch.
    if (eng::Transform* part = transform().Find("body"))
        if (auto* c = part->gameObject().GetComponent<eng::Collider2D>()) c->setEnabled(!passThrough);
}

// Common gate of the zone handlers: a dead flower or a collider other than the ball's changes
// nothing.
bool F::ZoneMessage(eng::Collider2D* other) const {
    return other && !isDead() && other->gameObject().CompareTag("Player");
}

void F::StopRoutines() {
    m_routineWalk.Stop();
    m_routineRun.Stop();
    m_routineRise.Stop();
}

void F::Hide() {
    if (m_isGold || isDead() || m_state == State::Hide) return;
    m_state = State::Hide;
    m_walkSpeed = 0;
    PlayOnce(m_animDown, [this] {
        // The flower may have left Hide while going down, and must not then drop into the buried
        // loop.
        if (m_state == State::Hide) PlayLoop(m_animDownIdle);
    });
    // Stops a pending rise too, so a caller that wants the flower up again has to start IRise
    // after Hide.
    StopRoutines();
    UpdateCollision(true);
}

void F::FaceBall() {
    PlayerView* p = m_player.get();
    if (p) m_direction = p->transform().position().x - transform().position().x <= 0 ? -1 : 1;
}

void F::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (isDead()) return;
    const float x = transform().position().x;
    if (m_state == State::Run) {
        if (PlayerView* p = m_player.get()) {
            const float bx = p->transform().position().x;
            // While chasing it turns only after passing the ball.
            if (m_direction == 1 && x >= bx) m_direction = -1;
            else if (m_direction == -1 && x <= bx) m_direction = 1;
        }
    } else if (m_state == State::Walk) {
        // On patrol it turns at whichever border it is heading for.
        if (m_direction == 1 && x >= m_righBorder) m_direction = -1;
        else if (m_direction == -1 && x <= m_leftBorder) m_direction = 1;
    } else {
        // Hidden or returning, the flower is left to its animation or tween.
        return;
    }
    // GoHome re-reads m_baseScale from a transform that may be mirrored; the absolute value keeps
    // the facing dependent on m_direction alone, so -1 with direction 1 gives 1.
    transform().setLocalScale({std::fabs(m_baseScale.x) * static_cast<float>(m_direction), m_baseScale.y, m_baseScale.z});
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity(transform().right() * (m_walkSpeed * static_cast<float>(m_direction)));
}

void F::OnWalk(eng::Collider2D* other) {
    // m_isRun, set by OnRun, keeps a slower walk from replacing a run already ordered.
    if (!ZoneMessage(other) || m_isRun || m_state == State::Walk || m_state == State::Run) return;
    FaceBall();
    m_isEscaped = false;
    m_routineWalk.Stop();
    m_routineWalk = StartRoutine(IWalk());
    Enable(m_colliderWalk, false);
}

eng::Routine F::IWalk() {
    // The one frame pause lets OnRun cancel the walk when both zones are entered together.
    co_await eng::Wait::NextFrame{};
    if (isDead() || m_state == State::Run) co_return;
    if (!m_isGold) UpdateCollision(false);
    // The state changes only when the rising animation ends, so FixedUpdate keeps the flower in
    // place until then.
    PlayOnce(m_animUp, [this] {
        if (isDead() || m_state == State::Run) return;
        m_state = State::Walk;
        m_walkSpeed = m_baseSpeed;
        PlayLoop(m_animWalk);
    });
}

void F::OnRun(eng::Collider2D* other) {
    if (!ZoneMessage(other) || m_state == State::Run) return;
    m_isEscaped = false;
    m_isRun = true;
    m_routineWalk.Stop();
    m_routineRun.Stop();
    m_routineRun = StartRoutine(IRun());
    Enable(m_colliderRun, false);
    Enable(m_colliderWalk, false);
}

// The speed is derived from m_baseSpeed, not from the current walk speed, so entering again does
// not multiply it twice.
void F::EnterRun() {
    m_state = State::Run;
    m_walkSpeed = m_baseSpeed * m_runSpeedRatio;
    PlayLoop(m_animRun);
}

// A flower already walking switches to the run after one frame; one that is not moving about has
// to become solid and play the rising animation first.
eng::Routine F::IRun() {
    if (m_state == State::Walk || m_state == State::Run) {
        co_await eng::Wait::NextFrame{};
        if (isDead()) co_return;
        // The ball may have escaped during that frame. Then the chase is dropped and the zones
        // OnRun switched off are restored, or they could not fire again.
        if (!m_isEscaped) EnterRun();
        else {
            Enable(m_colliderWalk, true);
            Enable(m_colliderRun, true);
        }
        co_return;
    }
    if (!m_isGold) UpdateCollision(false);
    if (isDead()) co_return;
    if (!m_isEscaped) {
        PlayOnce(m_animUp, [this] {
            if (!isDead()) EnterRun();
        });
    } else {
        Enable(m_colliderWalk, true);
        Enable(m_colliderRun, true);
    }
}

void F::OnEscape(eng::Collider2D* other) {
    if (!ZoneMessage(other) || m_state == State::Return) return;
    m_isEscaped = true;
    // A buried flower is already home and only notes the escape; IRise reads that note when its
    // delay is over.
    if (m_state != State::Hide) GoHome();
}

// Coroutines stop first so none of them can start a walk or run during the return. Both zones stay
// off until the flower is home, buried, and m_timeDelayCheckWalk has passed.
void F::GoHome() {
    StopRoutines();
    Enable(m_colliderWalk, false);
    Enable(m_colliderRun, false);
    PlayLoop(m_animRun);
    m_walkSpeed = m_baseSpeed;
    m_baseScale = transform().localScale();
    m_state = State::Return;
    // Half a second per unit, so 4 units take 2 seconds at an even pace.
    const float distance = eng::Vec2::Distance(transform().position().xy(), m_basePos.xy());
    m_moveHome.Kill();
    eng::Ref<F> self = this;
    m_moveHome = eng::DOMoveX(transform(), m_basePos.x, distance * 0.5f).SetEase(eng::Ease::Linear).OnComplete([self] {
        F* me = self.get();
        if (!me || me->isDead()) return;
        me->Hide();
        // Kept in m_zonesBack so OnDestroy can cancel the delay.
        me->m_zonesBack = eng::Tweens::DelayedCall(me->m_timeDelayCheckWalk, [self] {
            if (F* f = self.get()) {
                Enable(f->m_colliderWalk, true);
                Enable(f->m_colliderRun, true);
            }
        }, false);
    });
}

void F::OnJumpZoneTriggerEnter2D(eng::Collider2D* other) {
    if (ZoneMessage(other)) m_playerInJumpZone = true;
}

void F::OnJumpZoneTriggerExit2D(eng::Collider2D* other) {
    if (ZoneMessage(other)) m_playerInJumpZone = false;
}

// Answers the ball's jump, not a touch: inside the jump zone the flower ducks and comes up again
// after m_timeDelayRise.
void F::OnJump() {
    if (!m_playerInJumpZone || m_state == State::Hide || isDead()) return;
    // Must precede the rise, because Hide stops m_routineRise along with the other coroutines.
    Hide();
    m_routineRise.Stop();
    m_routineRise = StartRoutine(IRise());
}

eng::Routine F::IRise() {
    co_await eng::Wait::Seconds(m_timeDelayRise);
    if (isDead()) co_return;
    // If the ball left during the delay the flower takes the way home, which also brings its zones
    // back; otherwise it comes up running.
    if (m_isEscaped) {
        GoHome();
    } else {
        m_routineWalk.Stop();
        m_routineRun.Stop();
        m_routineRun = StartRoutine(IRun());
    }
}

void F::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead() || !gameObject().activeInHierarchy()) return;
    if (m_isGold) UpdateCollision(isActive);
    else IgnoreBall(m_collider.get(), isActive);
}

void F::StartBehaviour() {
    ObjectBase::StartBehaviour();
    // Makes up for a giant ball event that arrived while the flower was inactive and was ignored.
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, {}, {});
    m_baseScale = transform().localScale();
    eng::Tweens::Kill(&transform());
}

// A giant ball kills outright through OnKilled. Another hit takes one point, and the callback at
// the end of the animation either settles into the idle loop or completes the death. A buried
// flower cannot be hit.
void F::OnHit(eng::Collider2D* other) {
    if (isDead() || m_state == State::Hide || !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        KnockAway(other->transform().position().xy());
        OnKilled();
        return;
    }
    StopRoutines();
    Hurt(1, m_animDead);
    // Captured by value, so the callback acts on the result of this hit and not on what happens
    // during the animation.
    const bool killed = isDead();
    if (killed) {
        // The body part goes at once, while the object itself lives on until the death animation
        // is over.
        if (eng::Transform* part = transform().Find("body")) part->gameObject().SetActive(false);
        if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
        StopSoundDead();
        PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
        // A walk home still under way would drag the dying flower along.
        m_moveHome.Kill();
        eng::Tweens::Kill(&transform());
    }
    PlayOnce(m_animDead, [this, killed] {
        if (!killed) {
            if (!isDead()) PlayLoop(m_animDeadIdle);
            return;
        }
        if (destroying()) return;
        InitEffectDead();
        if (!m_deadFlower.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = transform().parent();
            if (eng::GameObject* d = eng::Templates::Instantiate(m_deadFlower.key, opt)) {
                // The coin value travels with the dead flower, so nothing is paid here; OnKilled,
                // which leaves no dead flower, calls PayCoins instead.
                if (auto* dead = d->GetComponent<ObjectMonsterGroundFlowerDead>()) dead->m_coin = coin;
                d->transform().setPosition(center.get() ? center->position() : transform().position());
                d->transform().setLocalScale({1, 1, 1});
            }
        }
        if (eng::Collider2D* esc = m_colliderEscape.get()) eng::Destroy(&esc->gameObject());
        DestroySelf();
        DropItems();
        Rescue(m_ballToSave.get());
    });
}

void F::OnKilled() {
    if (isDead()) return;
    // Takes all the remaining health in one hit; the check after it stops the death steps if the
    // flower still survived.
    Hurt(m_currentHp, "hit");
    if (!isDead()) return;
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    StopSoundDead();
    PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
    PlayOnce(m_animDead, [this] {
        // The object may already be on its way out when the animation ends; without this the drops
        // and coins would be given during its destruction.
        if (destroying()) return;
        DropItems();
        Rescue(m_ballToSave.get());
        PayCoins();
        CoinBurst(m_coinExplode);
        InitEffectDead();
        if (eng::Collider2D* esc = m_colliderEscape.get()) eng::Destroy(&esc->gameObject());
        DestroySelf();
    });
}

bool F::Transform() {
    // On a failed spawn the effect is skipped too, so the caller's false means nothing was shown.
    if (!SpawnGoldForm(m_goldForm, 1)) return false;
    InitEffectDead();
    return true;
}

void ObjectMonsterGroundFlowerDead::DeclareFields(eng::FieldSet<ObjectMonsterGroundFlowerDead>& f) {
    ENGINE_FIELDS(f, m_audioDeadCoin, m_coinExplode, m_effectDead, center, m_coin, m_timeCoinSpawn);
}

const eng::MessageTable* ObjectMonsterGroundFlowerDead::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectMonsterGroundFlowerDead>(
        {{"OnCollectedDeadFlower", &ObjectMonsterGroundFlowerDead::OnCollectedDeadFlower}});
    return &t;
}

// Turns one touch of the ball into the coins and effects, then removes the dead flower.
void ObjectMonsterGroundFlowerDead::OnCollectedDeadFlower(eng::Collider2D* other) {
    if (m_collected || !other || !other->gameObject().CompareTag("Player")) return;
    // Set before anything is paid, so further contacts cannot collect the same flower twice.
    m_collected = true;
    if (eng::Transform* part = transform().Find("body")) part->gameObject().SetActive(false);
    ObjectBase::Play2D(m_audioDeadCoin);
    const eng::Vec3 at = center.get() ? center->position() : transform().position();
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = at;
    // The burst needs a positive amount, while the payment below is called for zero as well.
    if (!m_coinExplode.empty() && m_coin > 0) eng::Templates::Instantiate(m_coinExplode.key, opt);
    GameController::GetCoinIngame(m_coin, transform().position(), m_timeCoinSpawn);
    if (!m_effectDead.empty())
        if (eng::GameObject* fx = eng::Templates::Instantiate(m_effectDead.key, opt)) fx->transform().setLocalScale({1, 1, 1});
    eng::Destroy(&gameObject());
    gameObject().SendMessage("Drop", transform().position(), eng::SendMessageOptions::DontRequireReceiver);
}

ENGINE_REGISTER(ObjectMonsterGroundFlower)
ENGINE_REGISTER(ObjectMonsterGroundFlowerDead)
} // namespace game
