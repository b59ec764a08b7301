/*
 * Runs a sleeping bat from waking to death, mostly through animation callbacks. OnAreaWakeUp
 * stores the ball and starts the wake-up animation, whose completion calls NextAction; that either
 * starts the chase or sends the bat to a point where CallAllies opens the portals. Update moves
 * the bat only while m_following is set, so the stages steer it through that flag. Dead clears the
 * flag and hands over to IAfterDead, which destroys the bat.
 */
#include "monsters/ObjectMonsterFlyBatSleep.h"

#include "engine/anim/Ease.h"
#include "engine/assets/Template.h"
#include "monsters/base/TriggerController.h"
#include "objects/base/ScatteredCoins.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Bat = ObjectMonsterFlyBatSleep;

void Bat::DeclareFields(eng::FieldSet<Bat>& f) {
    ENGINE_FIELDS(f, m_batType, m_coinEffect, m_areaWakeUp, m_monsterAlly, m_portalEffect, m_coinPhysic,
        m_ratioTimeWakeUp, m_speedIdleFly, m_transformBackScreen, m_timeMoveCallAlly, m_delayTimeCallAlly,
        m_monsterAllys, m_speedAngryCallAlly, label);
}

const eng::MessageTable* Bat::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Bat>({{"OnAreaWakeUp", &Bat::OnAreaWakeUp}});
        table.Inherit(BatMessages());
        return table;
    }();
    return &t;
}

void Bat::Awake() {
    ObjectBase::Awake();
    AwakeFlier();
}

void Bat::Start() {
    ignoreHit = true;
    m_following = m_callAlly = m_angry = m_stop = m_dying = false;
    m_speed = m_batType == BatType::Sleep ? 0 : m_batType == BatType::IdleAngry ? m_speedIdleFly : m_speedAngryCallAlly;
    eng::SkeletonAnimation* s = skeleton.get();
    const bool animated = s && s->valid();
    // Remembered because the wake-up animation changes the time scale and its completion has to
    // put it back.
    if (animated) m_baseTimeSkeleton = s->animationState().timeScale;
    if (m_batType == BatType::AngryCallAlly) {
        if (eng::GameObject* coins = m_coinPhysic.get())
            if (auto* scattered = coins->GetComponent<ScatteredCoins>()) scattered->UpdateCoin(coin);
        if (!m_monsterAllys.empty() && !m_monsterAlly.empty()) {
            // The allies are made in advance and kept disabled and inactive until IOpenPortal
            // reverses both. A record whose template gives no object is skipped, so the list can
            // be shorter than m_monsterAllys, or empty.
            for (const MonsterAlly& record : m_monsterAllys) {
                eng::InstantiateOptions opt;
                opt.parent = transform().parent();
                opt.position = record.position;
                opt.rotation = 0;
                eng::GameObject* copy = eng::Templates::Instantiate(m_monsterAlly.key, opt);
                if (!copy) continue;
                copy->setName(record.name);
                if (auto* ally = copy->GetComponent<ObjectMonsterBatSleepAlly>()) {
                    ally->InitMonsterAlly(record, m_speed);
                    ally->setEnabled(false);
                }
                copy->SetActive(false);
                m_allMonsterAllys.emplace_back(copy);
            }
        }
    }
    if (!animated) return;
    eng::Ref<Bat> self = this;
    // The ratio stretches the wake-up: with a base scale of 1 and a ratio of 2 the time scale is
    // 0.5, so it takes twice as long. A ratio of 0 or less counts as 1, which avoids the division
    // by zero. m_angry is set as the animation begins, so OnAreaWakeUp refuses further contacts
    // while it plays.
    m_subs.Add(s->animationState().Start, [self](eng::TrackEntry& e) {
        Bat* me = self.get();
        if (!me) return;
        if (e.animationName() == "ngu_day") {
            if (eng::SkeletonAnimation* sk = me->skeleton.get())
                sk->animationState().timeScale = me->m_baseTimeSkeleton / (me->m_ratioTimeWakeUp > 0 ? me->m_ratioTimeWakeUp : 1);
            me->m_angry = true;
        } else if (e.animationName() == "cutscreen_ghost") {
            me->m_following = false;
        }
    });
    // The normal time scale returns before the idle loop starts, and "tuc_gian" runs over it on
    // track 1. A bat killed while waking does not go on to NextAction.
    m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
        Bat* me = self.get();
        if (!me) return;
        eng::SkeletonAnimation* sk = me->skeleton.get();
        if (e.animationName() == "ngu_day" && !me->m_dying) {
            sk->animationState().timeScale = me->m_baseTimeSkeleton;
            sk->animationState().SetAnimation(0, "idle", true);
            sk->animationState().SetAnimation(1, "tuc_gian", true);
            me->NextAction();
        } else if (e.animationName() == "cutscreen_ghost" && me->m_dying) {
            e.Complete.Clear();
            me->StartRoutine(me->IAfterDead());
        }
    });
}

void Bat::OnDestroy() {
    // Its allies live under the parent and outlive it; only its own handlers and tweens go.
    m_subs.Clear();
    eng::Tweens::Kill(&transform());
}

void Bat::OnAreaWakeUp(eng::Collider2D* other) {
    if (!other || !other->gameObject().CompareTag("Player") || m_batType == BatType::Sleep || m_angry || m_dying) return;
    auto* move = other->gameObject().GetComponent<PlayerMovement>();
    if (!move) return;
    m_ballTransform = &move->transform();
    // Switched off so that the area reports no further contacts once the bat has its target.
    if (eng::GameObject* area = m_areaWakeUp.get()) area->SetActive(false);
    eng::SkeletonAnimation* s = skeleton.get();
    // When the animation starts, the Start and Complete handlers registered in Start carry on from
    // here.
    if (s && s->valid() && s->animationState().SetAnimation(0, "ngu_day", false)) return;
    // Without its wake-up animation the bat is angry at once.
    m_angry = true;
    NextAction();
}

void Bat::NextAction() {
    m_callAlly = m_batType == BatType::AngryCallAlly;
    m_following = m_batType == BatType::IdleAngry;
    if (!m_callAlly) return;
    eng::Transform* point = m_transformBackScreen.get();
    // Without allies or a point to fly to, the calling kind chases at once, like IdleAngry.
    if (m_allMonsterAllys.empty() || !point) {
        m_following = true;
        return;
    }
    // The point is read once, so the bat does not follow it if it moves during the flight.
    const eng::Vec3 to{point->position().x, point->position().y, 0};
    eng::Ref<Bat> self = this;
    // The transform is set as the target so that the Kill calls in Dead and OnDestroy find this
    // tween.
    eng::DOMove(transform(), to, m_timeMoveCallAlly).SetEase(eng::Ease::Linear).SetTarget(&transform()).OnComplete([self] {
        if (Bat* me = self.get(); me && !me->m_dying) me->CallAllies();
    });
}

// Each ally gets its own routine, and the bat waits the same m_delayTimeCallAlly as they do, so
// they set off together.
void Bat::CallAllies() {
    for (const auto& ally : m_allMonsterAllys) StartRoutine(IOpenPortal(ally));
    StartRoutine(IChaseAfterCall());
}

// The ally is shown at once but follows the ball only after the delay. It may be destroyed during
// the wait, so it is looked up again afterwards; the portal is removed before that check and so
// goes in either case.
eng::Routine Bat::IOpenPortal(eng::Ref<eng::GameObject> ally) {
    eng::GameObject* a = ally.get();
    if (!a) co_return;
    eng::Ref<eng::GameObject> portal;
    if (!m_portalEffect.empty()) {
        eng::InstantiateOptions opt;
        opt.parent = transform().parent();
        opt.position = a->transform().position();
        opt.rotation = 0;
        portal = eng::Templates::Instantiate(m_portalEffect.key, opt);
    }
    a->SetActive(true);
    if (auto* c = a->GetComponent<ObjectMonsterBatSleepAlly>()) c->setEnabled(true);
    co_await eng::Wait::Seconds(m_delayTimeCallAlly);
    if (eng::GameObject* p = portal.get()) eng::Destroy(p);
    eng::GameObject* live = ally.get();
    if (!live) co_return;
    if (auto* c = live->GetComponent<ObjectMonsterBatSleepAlly>()) c->ResumeFollow(m_ballTransform.get(), true);
}

eng::Routine Bat::IChaseAfterCall() {
    co_await eng::Wait::Seconds(m_delayTimeCallAlly);
    // The bat may have been killed during the wait, and must not start chasing then.
    if (!m_dying) m_following = true;
}

void Bat::Update() {
    if (isDead() || m_stop || !m_following) return;
    if (eng::Transform* t = m_ballTransform.get()) Follow(t->position().xy(), m_speed);
}

void Bat::FixedUpdate() {
    ObjectBase::FixedUpdate();
    FaceFlight(m_speed);
}

void Bat::Dead() {
    if (m_dying) return;
    m_dying = true;
    Play3D(m_audioHurt, 10, transform().position().xy());
    eng::SkeletonAnimation* s = skeleton.get();
    const bool animated = s && s->valid();
    if (animated) {
        // Empties the angry overlay on track 1 as well as track 0, so neither plays on under the
        // death animation.
        s->animationState().SetEmptyAnimation(1, 0);
        s->animationState().ClearTrack(0);
    }
    // The calling kind pays through m_coinPhysic in IAfterDead instead, so the coins are not given
    // twice.
    if (m_batType != BatType::AngryCallAlly)
        if (MonsterCoins* fx = m_coinEffect.get()) fx->Init(coin, transform().parent());
    // Also ends a flight to the calling point that is still under way.
    eng::Tweens::Kill(&transform());
    m_following = false;
    if (eng::Effector2D* e = m_bodyEffector.get()) eng::Destroy(e);
    // The Complete handler starts IAfterDead when the animation ends; without an animation it is
    // started here.
    if (!animated || !s->animationState().SetAnimation(0, "cutscreen_ghost", false)) StartRoutine(IAfterDead());
}

eng::Routine Bat::IAfterDead() {
    co_await eng::Wait::Seconds(0.5f);
    if (m_batType == BatType::AngryCallAlly)
        if (eng::GameObject* coins = m_coinPhysic.get()) {
            // The coins move to the bat's parent first, since as a child of the bat they would be
            // destroyed with it 0.2 seconds later.
            coins->transform().SetParent(transform().parent(), true);
            coins->SetActive(true);
        }
    if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
    InitEffectDead();
    co_await eng::Wait::Seconds(0.2f);
    DestroySelf();
}

ENGINE_REGISTER(ObjectMonsterFlyBatSleep)
} // namespace game
