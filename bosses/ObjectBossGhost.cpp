/*
 * Drives a floating boss that is hurt through the deaths of the children it spawns, not by direct
 * hits. FixedUpdate moves it between walls and keeps a pair of children coming; OnMonsterDead
 * turns the death of a listed child into one lost point and a smaller body. The Cry and Resume
 * messages switch m_state between Stun and Moving, and a stunned ghost gets no new children. Apart
 * from that, the lamp is hung at the next holder some time after it has gone out. Nothing moves or
 * spawns until StartBoss sets m_start.
 */
#include "bosses/ObjectBossGhost.h"

#include "bosses/base/BossLamp.h"
#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Random.h"
#include "objects/base/LampSignals.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectBossGhost::DeclareFields(eng::FieldSet<ObjectBossGhost>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_activeLampDuration, m_reduceSizePercentage, m_audioLaugh, m_auidoShy,
        m_virtualCamera, m_collider, m_lamp, m_child, m_lampHolder, m_spawnEff, m_smoke);
}

// Lets Cry and Resume be called by name, on top of the messages every boss takes. The table is
// built once and shared by all ghosts.
const eng::MessageTable* ObjectBossGhost::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectBossGhost>({{"Cry", &ObjectBossGhost::Cry}, {"Resume", &ObjectBossGhost::Resume}})
            .Inherit(BossMessages());
    return &t;
}


void ObjectBossGhost::Init() {
    m_aliveChilds.clear();
    m_start = false;
    // The root's scale is kept as it was placed; its sign gives the first direction, and turns
    // reuse its size.
    m_baseScale = transform().localScale();
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->radius = visibleRange;
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    // Still until its entry.
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    if (m_lampHolder.size() < 2)
        eng::Log::Warning("ghost boss '{}': {} lamp holder(s), it needs two to move the lamp between; {}", gameObject().name(),
                          m_lampHolder.size(), m_lampHolder.empty() ? "the lamp is not hung" : "the lamp comes back to the one");
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<ObjectBossGhost> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (auto* me = self.get()) me->OnAnimComplete(e);
        });
    }
    m_subs.Add(GameController::monsterDeadEvent, [this](eng::GameObject* m) { OnMonsterDead(m); });
    m_subs.Add(LampSignals::spreadOutComplete, [this] { OnLampOut(); });
}

void ObjectBossGhost::OnDestroy() {
    // The laugh started by the intro may still be playing when the ghost goes.
    if (AudioHelper* a = m_soundLaugh.get()) a->Stop();
    m_activeLampRoutine.Stop();
    ObjectBoss::OnDestroy();
}

void ObjectBossGhost::OnAppear() {
    // The wide sensor only wakes the ghost: left on, its edge would meet a lamp's light far from
    // the body and hold the ghost hiding with no way out of the light.
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->setEnabled(false);
    StartRoutine(IGhostIntro(m_virtualCamera, m_audioLaugh, &m_soundLaugh));
}

void ObjectBossGhost::StartBoss() {
    // The ready signal is the hub's and may come more than once: one fight, one pair.
    if (m_start) return;
    ActiveLamp(0);
    m_start = true;
    Move();
    // The first pair comes at once; later pairs come only when the list is empty.
    SpawnChild(2);
}

void ObjectBossGhost::Move() {
    m_state = BodyState::Moving;
    PlayLoop(ANIM_IDLE);
}

void ObjectBossGhost::FixedUpdate() {
    // No crush check: the ghost floats.
    if (isDead() || m_state != BodyState::Moving || !m_start) return;
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    // Looks half a unit past the body's edge. The radius shrinks with each hurt, so a smaller
    // ghost also turns closer to the wall.
    const float sight = (m_collider.get() ? m_collider->radius.get() : 0.5f) + 0.5f;
    if (eng::Physics2D::Raycast(rb->position(), {static_cast<float>(m_direction), 0}, sight, m_wallLayer)) {
        m_direction = -m_direction;
        // Uses the saved root scale. ReduceSize shrinks the skeleton's transform instead, so a
        // turn does not undo it.
        transform().setLocalScale({std::fabs(m_baseScale.x) * static_cast<float>(m_direction), m_baseScale.y, 1});
    }
    // The y speed is set to zero on each step, which keeps the ghost at its height. After a turn
    // this already uses the new direction.
    rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), 0});
    // A child gone without its death announced counts no more: a new pair comes in its place.
    DropGoneChildren();
    if (m_aliveChilds.empty()) SpawnChild(2);
}

void ObjectBossGhost::DropGoneChildren() {
    m_aliveChilds.erase(std::remove_if(m_aliveChilds.begin(), m_aliveChilds.end(),
                                       [](const eng::Ref<eng::GameObject>& c) {
                                           const eng::GameObject* g = c.get();
                                           // An object marked for destruction can still be reached
                                           // through its reference, so the mark is tested too.
                                           return !g || g->destroyMarked();
                                       }),
                        m_aliveChilds.end());
}

int ObjectBossGhost::AliveChildren() {
    DropGoneChildren();
    return static_cast<int>(m_aliveChilds.size());
}

// Children appear in turn below left and above right: a ghost at (4, 3) puts them at (3, 2) and
// (5, 4). Without a child template nothing is spawned and the list stays empty.
void ObjectBossGhost::SpawnChild(int n) {
    if (m_child.empty()) return;
    const eng::Vec3 at = transform().position();
    for (int i = 0; i < n; ++i) {
        const float d = i % 2 == 0 ? -1.0f : 1.0f;
        eng::GameObject* child = BossLamp::Make(m_child, {at.x + d, at.y + d, 0}, transform().parent());
        if (!child) {
            eng::Log::Warning("ghost boss '{}': its child template '{}' made nothing", gameObject().name(), m_child.key);
            return;
        }
        BossLamp::Make(m_spawnEff, child->transform().position(), transform().parent());
        child->SetActive(true);
        // Only listed children count as hits, so each one made must be added here.
        m_aliveChilds.emplace_back(child);
    }
}

void ObjectBossGhost::OnMonsterDead(eng::GameObject* monster) {
    if (!monster || isDead()) return;
    auto it = std::find_if(m_aliveChilds.begin(), m_aliveChilds.end(),
                           [monster](const eng::Ref<eng::GameObject>& c) { return c.get() == monster; });
    // The event reports monsters in general; those that are not this ghost's children are ignored.
    if (it == m_aliveChilds.end()) return;
    // Removed before the hurt, so the same child reported twice costs only one point.
    m_aliveChilds.erase(it);
    PlayOnce(ANIM_HIT);
    Hurt(1, ANIM_HIT);
    if (isDead()) {
        StopAllRoutines();
        m_activeLampRoutine.Stop();
        Dead();
        return;
    }
    ReduceSize();
    // While stunned no pair is spawned here; Resume makes up for it.
    if (AliveChildren() == 0 && m_state != BodyState::Stun) SpawnChild(2);
}

void ObjectBossGhost::ReduceSize() {
    // Works on the current size, so hurts multiply: at 20 percent a radius of 1 becomes 0.8 and
    // then 0.64.
    const float k = 1.0f - static_cast<float>(m_reduceSizePercentage) / 100.0f;
    if (eng::CircleCollider2D* c = m_collider.get()) c->radius = c->radius * k;
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(s->transform().localScale() * k);
}

void ObjectBossGhost::OnAnimComplete(eng::TrackEntry& entry) {
    const std::string anim = entry.animationName();
    if (anim == ANIM_DIE) {
        // The reward waits for the end of the death animation, and the ghost is removed right
        // after it.
        OnDeadFinish(true);
        DestroySelf();
        return;
    }
    if (anim != ANIM_HIT || isDead()) return;
    // The hit animation plays once, so the loop that fits the current state has to be started
    // again.
    if (m_state == BodyState::Stun) PlayLoop(ANIM_IDLE_CRY);
    else if (m_state == BodyState::Moving) PlayLoop(ANIM_IDLE);
}

// The argument is not used: the ghost stays stunned until Resume is called. A second Cry meanwhile
// changes nothing.
void ObjectBossGhost::Cry(bool autoResume) {
    (void)autoResume;
    if (isDead() || m_state == BodyState::Stun) return;
    Stun();
}

void ObjectBossGhost::Stun() {
    m_state = BodyState::Stun;
    // Stopping once is enough, since FixedUpdate sets no speed outside the Moving state.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    PlayLoop(ANIM_IDLE_CRY);
}

void ObjectBossGhost::Resume() {
    if (isDead() || m_state != BodyState::Stun) return;
    PlayLoop(ANIM_IDLE);
    // Children killed during the stun were not replaced, so a new pair comes now if none is left.
    if (AliveChildren() == 0) SpawnChild(2);
    Move();
}

int ObjectBossGhost::NextLampHolder() const { return BossLamp::NextHolder(m_lampHolder, m_lamp.get()); }

void ObjectBossGhost::ActiveLamp(int index) { BossLamp::Hang(m_lamp.get(), m_lampHolder, index, m_smoke, nullptr); }

void ObjectBossGhost::OnLampOut() {
    if (isDead()) return;
    // A new signal restarts the wait, so no more than one return of the lamp is pending.
    m_activeLampRoutine.Stop();
    m_activeLampRoutine = StartRoutine(IDelayActiveLamp());
    if (eng::GameObject* lamp = m_lamp.get()) BossLamp::Make(m_smoke, lamp->transform().position(), transform().parent());
}

eng::Routine ObjectBossGhost::IDelayActiveLamp() {
    co_await eng::Wait::Seconds(m_activeLampDuration);
    // The holder is chosen after the wait, from where the lamp is at that moment.
    ActiveLamp(NextLampHolder());
}

void ObjectBossGhost::Dead() {
    // Runs once, even if a death is reported from more than one place.
    if (m_dying) return;
    m_dying = true;
    StopAllRoutines();
    m_activeLampRoutine.Stop();
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    // The rest of the death happens in OnAnimComplete, when this animation ends.
    PlayOnce(ANIM_DIE);
    Play2D(m_auidoShy);
}

ENGINE_REGISTER(ObjectBossGhost)
} // namespace game
