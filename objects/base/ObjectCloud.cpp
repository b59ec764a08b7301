/*
 * Runs the cloud through Idle, Awake, Hide, Show and back, alternating timed routines with
 * animation ends. A contact in Idle starts IVanish, which waits, turns the collider off and plays
 * "off"; the end of "off" starts IReturn, which waits and plays "on"; the end of "on" makes the
 * cloud solid and either repeats or rests. m_objects lists what is on top, and m_loop carries that
 * answer to the end of the cycle.
 */
#include "objects/base/ObjectCloud.h"

#include "core/SoundManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"

#include <algorithm>

namespace game {

void ObjectCloud::Start() {
    m_collider = gameObject().GetComponent<eng::BoxCollider2D>();
    m_animation = gameObject().GetComponent<eng::SkeletonAnimation>();
    m_state = State::Idle;
    m_loop = false;
    if (eng::SkeletonAnimation* a = m_animation.get(); a && a->valid()) {
        // The second half of the cycle hangs on this event: only OnComplete starts IReturn and
        // turns the collider back on.
        m_subs.Add(a->state().Complete, this, &ObjectCloud::OnComplete);
        Play("idle", true);
        // Alpha 0 hides the drawing only; the collider and the cycle work as usual.
        if (m_invisible) a->skeleton().color = eng::Color{1, 1, 1, 0};
    }
}

void ObjectCloud::OnDestroy() {
    StopAllRoutines();
    m_subs.Clear();
}

bool ObjectCloud::solid() const {
    const eng::BoxCollider2D* c = m_collider.get();
    return c && c->enabled();
}

void ObjectCloud::Play(const char* name, bool loop) {
    if (eng::SkeletonAnimation* a = m_animation.get(); a && a->valid()) a->state().SetAnimation(0, name, loop);
}

void ObjectCloud::TriggerStay(eng::GameObject& other) {
    bool accepted = false;
    if (other.CompareTag("Player")) {
        // A ball rising up through the cloud does not count, one falling onto it or standing does.
        accepted = BallStands(other);
    } else if (other.CompareTag("object-box")) {
        accepted = other.GetComponent<eng::Rigidbody2D>() != nullptr;
    }
    if (!accepted) return;
    // Stay is reported every physics step, so an object already listed must not be added again.
    bool listed = std::any_of(m_objects.begin(), m_objects.end(), [&](const auto& r) { return r.get() == &other; });
    if (!listed) m_objects.emplace_back(&other);
    // Outside Idle a contact only joins the list. If the cloud then comes to rest, the next stay
    // report starts a new cycle.
    if (m_state == State::Idle) {
        m_loop = true;
        Vanish();
    }
}

void ObjectCloud::TriggerExit(eng::GameObject& other) {
    bool accepted = (other.CompareTag("Player") && BallLeaves(other)) ||
                    (other.CompareTag("object-box") && other.GetComponent<eng::Rigidbody2D>());
    if (!accepted) return;
    // References to objects that are gone are dropped as well; otherwise the list could not empty
    // and m_loop would stay true.
    std::erase_if(m_objects, [&](const auto& r) { return !r.get() || r.get() == &other; });
    if (m_objects.empty()) m_loop = false;
}

bool ObjectCloud::BallStands(eng::GameObject& ball) const {
    auto* movement = ball.GetComponent<PlayerMovement>();
    return movement && (movement->isFalling() || movement->isGrounded());
}

bool ObjectCloud::BallLeaves(eng::GameObject& ball) const { return ball.GetComponent<PlayerView>() != nullptr; }

void ObjectCloud::Vanish() { StartRoutine(IVanish()); }

eng::Routine ObjectCloud::IVanish() {
    Play("hit", true);
    // Once the state has left Idle, further stay reports cannot start a second routine.
    m_state = State::Awake;
    co_await eng::Wait::Seconds{m_timeShow};
    SoundManager::PlaySound3D(m_audioOut.clip, 5, false, transform().position().xy());
    if (auto* c = m_collider.get()) c->setEnabled(false);
    // Must be Hide by the time "off" ends, because OnComplete ignores that end in any other state.
    m_state = State::Hide;
    Play("off", false);
}

// With the default times the cloud holds for 5 seconds, then is not solid for the length of "off",
// 2 seconds, and the length of "on".
eng::Routine ObjectCloud::IReturn() {
    co_await eng::Wait::Seconds{m_timeHide};
    SoundManager::PlaySound3D(m_audioIn.clip, 5, false, transform().position().xy());
    m_state = State::Show;
    Play("on", false);
}

void ObjectCloud::OnComplete(eng::TrackEntry& e) {
    if (!e.animation()) return;
    // Looping clips such as "idle" and "hit" also complete, once per pass, so name and state
    // together pick out the two ends that advance the cycle.
    const std::string& name = e.animation()->name;
    if (name == "off" && m_state == State::Hide) {
        StartRoutine(IReturn());
    } else if (name == "on" && m_state == State::Show) {
        if (auto* c = m_collider.get()) c->setEnabled(true);
        if (m_loop) {
            Vanish();
        } else {
            Play("idle", true);
            m_state = State::Idle;
        }
    }
}

ENGINE_REGISTER(ObjectCloud)
} // namespace game
