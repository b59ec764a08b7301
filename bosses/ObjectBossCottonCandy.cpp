/*
 * Plays a fight whose pace is set by animations: the start, event and complete callbacks choose
 * the state, the strikes and what follows. A matching trigger wakes the boss, the end of the wake
 * animation leads to the boost offer, and StartBoss begins the first attack after a delay. Each
 * finished attack takes m_damage from the boss itself, then ISchedule runs an idle, during which
 * ISummon may raise a wave's key, and plays the next attack. Death stops all routines and ends
 * either in a cutscene trigger or in the dead animation.
 */
#include "bosses/ObjectBossCottonCandy.h"

#include "core/GameUtils.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "play/ball/PlayerMovement.h"

#include <algorithm>

namespace game {

void ObjectBossCottonCandy::DeclareFields(eng::FieldSet<ObjectBossCottonCandy>& f) {
    ENGINE_FIELDS(f, m_keyWakeUp, m_keyCutscene, m_delayWakeupTime, m_idleTime1, m_idleTime2, m_idleTime3,
        m_delayDeadTime, m_bossWaves, m_effectCandy, m_virtualCamera, m_handLeft, m_handRight, m_audioGrowlWakeup,
        m_audioGrowlAttack, m_audioCandyImpact);
}

void ObjectBossCottonCandy::Awake() {
    ObjectBoss::Awake();
    // Receives each trigger raised, whatever its key, and leaves the sorting to OnWakeUp. The
    // lambda holds a bare this, so the subscription must not outlive the boss.
    m_subs.Add(GameController::triggerEvent,
               [this](std::string key, bool state, eng::GameObject*) { OnWakeUp(key, state); });
}

// ObjectBoss::Start is not called, so the player lookup and Init are done here.
void ObjectBossCottonCandy::Start() {
    // Unlike other bosses it comes out on its wake key, not on the ball's approach.
    player = eng::Scene::FindObjectOfType<PlayerMovement>();
    Init();
}

void ObjectBossCottonCandy::Init() {
    m_hasWakeUp = false;
    m_hasDead = false;
    m_skinLeft = m_skinRight = M_DEFAULT_SKIN;
    // A fifth rounded up, and at least 1, so five attacks are enough at any starting value. 10 hit
    // points give 14 / 5 = 2 and five attacks; 7 give 11 / 5 = 2 and four.
    m_damage = std::max(1, (m_currentHp + 4) / 5);
    // Waves are used up from this copy, and the configured list stays whole.
    m_waves.assign(m_bossWaves.begin(), m_bossWaves.end());
    if (m_keyWakeUp.empty()) eng::Log::Warning("cotton-candy boss '{}': no wake key, it sleeps for good", gameObject().name());
    SetActive(m_handLeft, false);
    SetActive(m_handRight, false);
    SetActive(m_effectCandy, false);
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<ObjectBossCottonCandy> self = this;
        m_subs.Add(s->animationState().Start, [self](eng::TrackEntry& e) {
            if (auto* me = self.get()) me->OnAnimStart(e);
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            if (auto* me = self.get()) me->OnAnimEvent(e, ev);
        });
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (auto* me = self.get()) me->OnAnimComplete(e);
        });
    }
    StartRoutine(ISleep());
}

eng::Routine ObjectBossCottonCandy::ISleep() {
    for (int i = 0; i < 3; ++i) co_await eng::Wait::NextFrame{};
    m_currentState = State::Sleep;
    PlayLoop(M_ANIM_SLEEP);
    StartRoutine(IDelayMixSkin(m_skinLeft, m_skinRight));
}

eng::Routine ObjectBossCottonCandy::IDelayMixSkin(int left, int right) {
    // The names are built before the wait, so a strike during that frame does not alter them. Left
    // 2 and right 1 give "L_k2" and "R_k1".
    const std::string l = SkinLeft(left), r = SkinRight(right);
    co_await eng::Wait::NextFrame{};
    GameExtension::SetMixSkin(skeleton.get(), l, r);
}

void ObjectBossCottonCandy::OnWakeUp(const std::string& key, bool state) {
    if (m_keyWakeUp.empty() || !state || key != m_keyWakeUp || m_hasWakeUp || isDead()) return;
    // Set before the call because OnAppear turns away a boss that has not been woken. It also
    // makes a repeated key harmless.
    m_hasWakeUp = true;
    GameController::BossAppear();
}

void ObjectBossCottonCandy::OnAppear() {
    // Another boss's appearance does not wake this one.
    if (!m_hasWakeUp || isDead()) return;
    StartRoutine(IVisible());
}

eng::Routine ObjectBossCottonCandy::IVisible() {
    SetActive(m_virtualCamera, true);
    co_await eng::Wait::Seconds(1);
    // The intro goes on from this animation's completion, where OnAnimComplete starts IDelayStart.
    PlayOnce(M_ANIM_WAKE_UP);
}

eng::Routine ObjectBossCottonCandy::IDelayStart() {
    PlayLoop(M_ANIM_IDLE);
    SetActive(m_virtualCamera, false);
    co_await eng::Wait::Seconds(1);
    OfferBoostItems();
}

void ObjectBossCottonCandy::StartBoss() { StartRoutine(IDelayStartBoss()); }

eng::Routine ObjectBossCottonCandy::IDelayStartBoss() {
    co_await eng::Wait::Seconds(m_delayWakeupTime);
    // The boss may have died during the wait, so this is asked again before the attack starts.
    if (isDead()) co_return;
    m_start = true;
    PlayOnce(M_ANIM_ATTACK_1);
}

void ObjectBossCottonCandy::PlayAt(const eng::AudioClipRef& clip, float distance) const {
    Play3D(clip, distance, transform().position().xy());
}

void ObjectBossCottonCandy::OnAnimStart(eng::TrackEntry& entry) {
    const std::string& anim = entry.animationName();
    if (anim == M_ANIM_ATTACK_1 || anim == M_ANIM_ATTACK_2 || anim == M_ANIM_ATTACK_3) {
        PlayAt(m_audioGrowlAttack, 30);
        // Restarting the count here makes each attack_3 open with the left hand.
        m_indexAttack = 0;
        m_currentState = State::Attack;
    } else if (anim == M_ANIM_IDLE) {
        m_currentState = State::Idle;
    }
}

void ObjectBossCottonCandy::OnAnimEvent(eng::TrackEntry& entry, const eng::SkeletonEvent& ev) {
    const std::string& anim = entry.animationName();
    if (ev.name() == M_EVENT_SHAKE && anim == M_ANIM_WAKE_UP) {
        PlayAt(m_audioGrowlWakeup, 50);
        GameController::ShakeCameraLoop(1);
        return;
    }
    // Strike events of an attack still playing after death are dropped.
    if (ev.name() != M_EVENT_ATTACK || isDead()) return;
    if (anim == M_ANIM_ATTACK_1) {
        Strike(Hand::Left);
    } else if (anim == M_ANIM_ATTACK_2) {
        Strike(Hand::Right);
    } else if (anim == M_ANIM_ATTACK_3) {
        // attack_3 strikes once per event and alternates: counts 0, 1, 2 give left, right, left.
        Strike(m_indexAttack % 2 == 0 ? Hand::Left : Hand::Right);
        ++m_indexAttack;
    }
}

// Skin numbers only go up: the first left strike takes the left half from 1 to 2 while the right
// stays at 1. Skin, sound and vibration do not depend on the hand or effect objects; only the
// candy copy does.
void ObjectBossCottonCandy::Strike(Hand hand) {
    m_handAttackState = hand;
    if (hand == Hand::Left) ++m_skinLeft;
    else ++m_skinRight;
    PlayAt(m_audioCandyImpact, 30);
    GameController::VibrateCustom({0.3f, 0.3f, 0}, 0.5f);
    StartRoutine(IDelayMixSkin(m_skinLeft, m_skinRight));
    ShowHand(hand);
    eng::GameObject* struck = (hand == Hand::Left ? m_handLeft : m_handRight).get();
    eng::GameObject* effect = m_effectCandy.get();
    if (!struck || !effect) return;
    eng::InstantiateOptions opt;
    // The copy goes under the boss's parent, so it stays visible when the hand is hidden.
    opt.parent = transform().parent();
    opt.position = struck->transform().position();
    opt.rotation = struck->transform().rotation();
    opt.inactive = true;
    if (eng::GameObject* copy = eng::Templates::Clone(effect, opt)) copy->SetActive(true);
}

// Hand::Unknown matches neither side and so hides both.
void ObjectBossCottonCandy::ShowHand(Hand hand) {
    SetActive(m_handLeft, hand == Hand::Left);
    SetActive(m_handRight, hand == Hand::Right);
}

void ObjectBossCottonCandy::OnAnimComplete(eng::TrackEntry& entry) {
    // Copied, because the calls below can start another animation while the name is still needed.
    const std::string anim = entry.animationName();
    // The looping idle completes on each round, which means nothing to the fight.
    if (anim == M_ANIM_IDLE) return;
    m_handAttackState = Hand::Unknown;
    if (anim == M_ANIM_DEAD) {
        OnDeadFinish(true);
        return;
    }
    if (anim == M_ANIM_WAKE_UP) {
        if (!isDead()) StartRoutine(IDelayStart());
        return;
    }
    if (anim != M_ANIM_ATTACK_1 && anim != M_ANIM_ATTACK_2 && anim != M_ANIM_ATTACK_3) return;
    if (isDead()) return;
    CustomHurt(m_damage);
    ShowHand(Hand::Unknown);
    // A boss that died of this attack schedules nothing more: its death has its own sequence.
    if (isDead()) return;
    if (anim == M_ANIM_ATTACK_1) {
        StartRoutine(ISchedule(m_idleTime1, M_ANIM_ATTACK_2));
    } else if (anim == M_ANIM_ATTACK_2) {
        // m_hasDead does not mark the death, which is m_dying's job. It is set at the first
        // attack_2 and lets attack_3 be scheduled from here one time.
        if (m_hasDead) return;
        m_hasDead = true;
        StartRoutine(ISchedule(m_idleTime2, M_ANIM_ATTACK_3));
    } else {
        StartRoutine(ISchedule(m_idleTime3, M_ANIM_ATTACK_1));
    }
}

// The summon runs beside the idle and does not lengthen it: with an idle of 3 seconds and a spawn
// delay of 1, the key is raised at 1 and the attack starts at 3.
eng::Routine ObjectBossCottonCandy::ISchedule(float idle, const char* next) {
    m_currentState = State::Idle;
    PlayLoop(M_ANIM_IDLE);
    StartRoutine(ISummon());
    co_await eng::Wait::Seconds(idle);
    if (isDead()) co_return;
    PlayOnce(next);
}

// Takes one wave per idle. A wave with an empty key still uses its turn, which gives an idle
// without monsters. With 10 hit points the fifth attack kills, so at most four waves are drawn.
eng::Routine ObjectBossCottonCandy::ISummon() {
    if (m_waves.empty()) co_return;
    m_currentWave = m_waves.front();
    m_waves.pop_front();
    if (m_currentWave.keySpawn.empty()) co_return;
    co_await eng::Wait::Seconds(m_currentWave.durationSpawn);
    if (isDead()) co_return;
    m_currentState = State::Summon;
    GameController::DoTrigger(m_currentWave.keySpawn, true, nullptr);
}

// No hit animation is played, so the chain of attack and idle animations is not cut short.
void ObjectBossCottonCandy::Hurt(int hpToReduce, const std::string& hurtAnim) {
    (void)hurtAnim;
    if (isDead()) return;
    m_currentHp -= hpToReduce;
    // The bar never shows less than nothing.
    if (m_currentHp < 0) m_currentHp = 0;
    if (m_currentHp <= 0) Dead();
    GameController::UpdateBossHp(health, m_currentHp);
}

void ObjectBossCottonCandy::Dead() {
    if (m_dying) return;
    m_dying = true;
    // Nothing scheduled outlives the death: no idle, summon or attack after it.
    StopAllRoutines();
    m_handAttackState = Hand::Unknown;
    ShowHand(Hand::Unknown);
    if (!m_keyCutscene.empty()) {
        GameController::DoTrigger(m_keyCutscene, true, nullptr);
        OnDeadFinish(false);
        return;
    }
    // Started after the routines were stopped, or it would be stopped with them. Without a
    // cutscene key the boss goes away only when the dead animation completes, which calls
    // OnDeadFinish.
    StartRoutine(IDelayDead());
}

eng::Routine ObjectBossCottonCandy::IDelayDead() {
    PlayLoop(M_ANIM_IDLE);
    co_await eng::Wait::Seconds(m_delayDeadTime);
    PlayOnce(M_ANIM_DEAD);
}

// Both endings meet here, the cutscene passing false and the dead animation true, so the object is
// removed either way.
void ObjectBossCottonCandy::OnDeadFinish(bool spawnCoin) {
    ObjectBoss::OnDeadFinish(spawnCoin);
    DestroySelf();
}

ENGINE_REGISTER(ObjectBossCottonCandy)
} // namespace game
