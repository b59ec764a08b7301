/*
 * Turns levers and pressure plates into keyed triggers sent through GameController. A lever reads
 * its angle each frame; the one the player touched last is the master, which alone sends triggers
 * and passes its pose to levers with the same sync key. A pressure plate lists the colliders on it
 * and triggers when the first arrives and when the last leaves. Group plates share a turn counter:
 * the plate whose priority equals it is shown, and a finished press moves the turn on.
 */
#include "level/ObjectSwitch.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Plays an animation once on track 0; `done` runs when it completes (not when it is replaced).
void PlayOnce(eng::SkeletonAnimation* sk, const std::string& name, eng::Subscriptions& subs, std::function<void()> done = {}) {
    // With nothing to play, done runs at once; otherwise a group plate without a skeleton would
    // never become ready or pass the turn on.
    if (!sk || !sk->valid()) {
        if (done) done();
        return;
    }
    eng::TrackEntryPtr e = sk->state().SetAnimation(0, name, false);
    if (!e) {
        if (done) done();
        return;
    }
    if (done)
        subs.Add(e->Complete, [done, name](eng::TrackEntry& entry) {
            if (entry.animation() && entry.animation()->name != name) return;
            done();
        });
}
} // namespace

// Takes the limits in either order: 0 and -80 become min -80 and max 0.
void SetHingeLimits(eng::HingeJoint2D& hinge, float lower, float upper) {
    if (lower > upper) std::swap(lower, upper);
    hinge.limits.min = lower;
    hinge.limits.max = upper;
}

// ---- lever switch

const eng::MessageTable* ObjectSwitch::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectSwitch>({{"ResetState", &ObjectSwitch::ResetState}});
    return &t;
}

void ObjectSwitch::Awake() {
    // Authored limits the wrong way round would reach the physics as they are.
    if (auto* lever = m_switchJoin.get())
        if (auto* hinge = lever->GetComponent<eng::HingeJoint2D>()) SetHingeLimits(*hinge, hinge->limits.min, hinge->limits.max);
}

void ObjectSwitch::Start() {
    m_on = false;
    m_subs.Add(s_syncTransformEvent, this, &ObjectSwitch::OnSyncTransform);
    m_subs.Add(s_masterEvent, this, &ObjectSwitch::OnMaster);
}

void ObjectSwitch::OnDestroy() { m_subs.Clear(); }

void ObjectSwitch::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || m_master || !other.gameObject().CompareTag("Player")) return;
    s_masterEvent.Raise(&gameObject());
}

// Each lever compares itself with the one announced, so a new master takes the role from the old
// one.
void ObjectSwitch::OnMaster(eng::GameObject* master) { m_master = master == &gameObject(); }

float ObjectSwitch::LeverAngle() const {
    auto* lever = m_switchJoin.get();
    if (!lever) return 0;
    // fmod keeps the sign, so -40 stays -40 here and is raised to 320 below.
    float a = std::fmod(lever->transform().localRotation(), 360.0f);
    return a < 0 ? a + 360 : a;
}

void ObjectSwitch::Update() {
    const float a = LeverAngle();
    const bool was = m_on;
    // Which threshold applies depends on the present state. Without m_invert, an angle of at least
    // kOffBelow switches off and one of at most kOnAbove switches on; m_invert swaps the two
    // results.
    if (m_on != m_invert && a >= kOffBelow) m_on = m_invert;
    else if (m_on == m_invert && a <= kOnAbove) m_on = !m_invert;
    // Linked levers change state too but stay silent; otherwise one pull would send its keys once
    // for each of them.
    if (m_on != was && m_master) {
        for (const std::string& key : m_keys) {
            SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
            GameController::DoTrigger(key, m_on, &gameObject());
        }
    }
    // Sent every frame once the state is settled, so the linked levers get pose and state
    // together.
    if (auto* lever = m_switchJoin.get(); lever && m_master)
        s_syncTransformEvent.Raise(lever->transform().localPosition(), lever->transform().localRotation(), m_syncKey, m_on);
}

void ObjectSwitch::OnSyncTransform(eng::Vec3 position, float rotation, std::string key, bool state) {
    auto* lever = m_switchJoin.get();
    // The master skips its own broadcast and keeps the pose it already has.
    if (!lever || m_master || key != m_syncKey) return;
    lever->transform().setLocalPosition(position);
    lever->transform().setLocalRotation(rotation);
    m_on = state;
}

void ObjectSwitch::ResetState() {
    // Set directly, so a reset sends no trigger.
    m_on = false;
    InitDirection();
}

void ObjectSwitch::InitDirection() {
    auto* lever = m_switchJoin.get();
    if (!lever) return;
    // Rest angle and hinge range go together: 42 with 0 to 80, or 320, which is -40, with -80 to
    // 0.
    lever->transform().setLocalRotation(m_invert ? 42.0f : 320.0f);
    // Without this the lever would swing on from the rest angle at its old speed.
    if (auto* rb = lever->GetComponent<eng::Rigidbody2D>()) rb->setAngularVelocity(0);
    if (auto* hinge = lever->GetComponent<eng::HingeJoint2D>()) {
        SetHingeLimits(*hinge, 0, m_invert ? 80.0f : -80.0f);
        hinge->Refresh();
    }
}

// ---- pressure plate

const eng::MessageTable* ObjectSwitchPress::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectSwitchPress>({{"ResetState", &ObjectSwitchPress::ResetState}});
    return &t;
}

void ObjectSwitchPress::Start() {
    m_on = false;
    m_colliders.clear();
}

bool ObjectSwitchPress::Accepts(eng::Collider2D& other) const {
    if (other.destroyed() || other.gameObject().destroyMarked()) return false;
    // A one-way plate takes only objects whose position is level with its own or higher.
    if (m_oneWayOnly && other.transform().position().y < transform().position().y) return false;
    const eng::GameObject& go = other.gameObject();
    if (m_playerAcceptOnly) return go.CompareTag("Player");
    return go.CompareTag("Player") || go.CompareTag("object-box") || go.CompareTag("monster-move-ground");
}

void ObjectSwitchPress::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!Accepts(other)) return;
    // Recorded even when the plate is already down, since it rises only after the last entry is
    // gone.
    m_colliders.emplace_back(&other);
    if (m_on) return;
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    m_on = true;
    PlayOnce(m_button.get(), "down", m_subs);
    GameController::DoTrigger(m_key, true, &gameObject());
}

void ObjectSwitchPress::OnTriggerExit2D(eng::Collider2D& other) {
    if (!Accepts(other)) return;
    auto it = std::find_if(m_colliders.begin(), m_colliders.end(), [&](const eng::Ref<eng::Collider2D>& c) { return c.get() == &other; });
    if (it != m_colliders.end()) m_colliders.erase(it);
    // Entries whose collider is gone weigh nothing any more.
    std::erase_if(m_colliders, [](const eng::Ref<eng::Collider2D>& c) { return !c.get() || c->destroyed(); });
    // With a ball and a box on the plate, the ball's exit leaves one entry and the plate stays
    // down.
    if (!m_on || !m_colliders.empty()) return;
    m_on = false;
    PlayOnce(m_button.get(), "up", m_subs);
    GameController::DoTrigger(m_key, false, &gameObject());
}

void ObjectSwitchPress::ResetState() {
    m_on = false;
    m_colliders.clear();
}

// ---- press group

void ObjectPressGroup::Awake() {
    // The plate with priority 0 resets the turn and counts the plates on behalf of the whole
    // group.
    if (m_priority == 0) {
        m_turn = 0;
        m_total = static_cast<int>(eng::Scene::FindObjectsOfType<ObjectPressGroup>().size());
    }
    m_subs.Add(updateEvt, this, &ObjectPressGroup::OnUpdate);
}

void ObjectPressGroup::OnDestroy() { m_subs.Clear(); }

void ObjectPressGroup::Start() {
    if (m_priority != m_turn) gameObject().SetActive(false);
}

void ObjectPressGroup::OnEnable() { BeginReady(); }

void ObjectPressGroup::BeginReady() {
    // Blocks presses until the "up" animation completes and the callback in IReady clears it.
    m_on = true;
    StartRoutine(IReady());
}

eng::Routine ObjectPressGroup::IReady() {
    co_await eng::Wait::NextFrame();
    PlayOnce(m_button.get(), "up", m_subs, [this] { m_on = false; });
}

void ObjectPressGroup::OnUpdate() {
    const bool mine = m_priority == m_turn;
    // Read before SetActive, which would hide whether the plate was already shown.
    const bool wasActive = gameObject().activeSelf();
    gameObject().SetActive(mine);
    // Activation starts the ready routine itself; a plate shown already starts it again.
    if (mine && wasActive) BeginReady();
}

void ObjectPressGroup::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_priority != m_turn || other.destroyed() || !other.gameObject().CompareTag("Player") || m_on) return;
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    m_on = true;
    GameController::DoTrigger(m_key, true, nullptr);
    // The turn moves on only once "down" has played out, so the plate stays visible while it
    // sinks.
    PlayOnce(m_button.get(), "down", m_subs, [this] { Pressed(); });
}

void ObjectPressGroup::Pressed() {
    // With three plates the turn goes 0, 1, 2 and back to 0. The check avoids a modulo by zero.
    m_turn = m_total > 0 ? (m_turn + 1) % m_total : 0;
    // With m_delayExcute the turn has moved, but the plates swap only when updateEvt is next
    // raised.
    if (!m_delayExcute) updateEvt.Raise();
}

ENGINE_REGISTER(ObjectSwitchChild)
ENGINE_REGISTER(ObjectSwitch)
ENGINE_REGISTER(ObjectSwitchPress)
ENGINE_REGISTER(ObjectPressGroup)
} // namespace game
