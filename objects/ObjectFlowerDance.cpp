/*
 * Runs an endless shot cycle once the matching key arrives. Each round of IShotCycle dances for a
 * delay, then plays a shoot animation whose "attack" event calls Fire and whose completion starts
 * the next round. Fire makes a note, tweens it to its set point and leaves its end to
 * ObjectBlockMusic, or to a timed Destroy if the note has no such component.
 */
#include "objects/ObjectFlowerDance.h"

#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "objects/base/ForcePush.h"
#include "objects/ObjectBlockMusic.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectFlowerDance::Awake() { m_subs.Add(GameController::triggerEvent, this, &ObjectFlowerDance::OnTrigger); }

void ObjectFlowerDance::Start() {
    m_isActive = false;
    if (auto* s = m_skeleton.get(); s && s->valid()) s->state().SetAnimation(0, m_animIdle, true);
}

void ObjectFlowerDance::OnDestroy() {
    StopAllRoutines();
    StopSound(m_soundShoot);
    m_subs.Clear();
}

void ObjectFlowerDance::OnTrigger(std::string key, bool state, eng::GameObject*) {
    // The flower never stops: later keys, false ones included, change nothing.
    if (key != m_keyTrigger || !state || m_isActive) return;
    m_isActive = true;
    StartRoutine(IShotCycle());
}

eng::Routine ObjectFlowerDance::IShotCycle() {
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (s && s->valid()) s->state().SetAnimation(0, m_animDance, true);
    // With the defaults the first round dances for 1 second and later ones for 2; the length of
    // the shoot animation comes on top.
    float wait = m_firstShot ? m_firstDelay : m_delayAttack;
    m_firstShot = false;
    co_await eng::Wait::Seconds{wait};
    // Fetched again, since the skeleton may have gone during the wait.
    s = m_skeleton.get();
    const std::string& anim = m_shootStyle == AttackStyle::Horizontal ? m_animShootHorizontal
                              : m_shootStyle == AttackStyle::Vertical ? m_animShootVertical
                                                                      : m_animIdle;
    eng::TrackEntryPtr e = (s && s->valid()) ? s->state().SetAnimation(0, anim, false) : nullptr;
    if (!e) {
        // Without a look there is no "attack" event to wait for: fire and go round again.
        Fire();
        // The new round begins with its own wait, which is what paces the shots on this path.
        StartRoutine(IShotCycle());
        co_return;
    }
    // Tied to this round's track entry, so each round subscribes anew. An animation with two
    // "attack" events shoots twice; one with none shoots nothing, yet its completion keeps the
    // cycle going.
    m_subs.Add(e->EventFired, [this](eng::TrackEntry&, const eng::SkeletonEvent& ev) {
        if (ev.data && ev.data->name == "attack") Fire();
    });
    m_subs.Add(e->Complete, [this](eng::TrackEntry&) { StartRoutine(IShotCycle()); });
}

void ObjectFlowerDance::Fire() {
    StopSound(m_soundShoot);
    m_soundShoot = SoundManager::PlaySound3D(m_audioShoot.clip, m_radiusSound, false, transform().position().xy());
    if (m_bullet.empty()) return;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.inactive = true;
    eng::GameObject* note = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!note) {
        eng::Log::Warning("dancing flower '{}': note template '{}' could not be made", gameObject().name(), m_bullet.key);
        return;
    }
    note->SetActive(true);
    // Counts notes really made: an empty or failed template still plays the sound but is not
    // counted.
    ++m_shots;
    eng::Vec3 from = m_head ? m_head->position() : transform().position();
    note->transform().SetPositionAndRotation(from, transform().rotation());
    // Without a set point the note's goal is its own start, so it stays at the head.
    eng::Vec3 to = m_bulletPos ? m_bulletPos->position() : from;
    eng::DOMove(note->transform(), to, m_bulletFlyTime).SetTarget(&note->transform());
    // The note lives its time from its birth whatever its flight, then fades and goes.
    if (auto* block = note->GetComponent<ObjectBlockMusic>()) {
        block->OnSelfDestroy(m_bulleExistTime, m_bulletFadedTime);
        return;
    }
    eng::Log::Warning("dancing flower '{}': note '{}' is not a music block; it is removed after its time", gameObject().name(), m_bullet.key);
    // With the defaults the note goes 2.3 seconds after its birth, the first of them spent flying.
    eng::Destroy(note, m_bulleExistTime + m_bulletFadedTime);
}

ENGINE_REGISTER(ObjectFlowerDance)
} // namespace game
