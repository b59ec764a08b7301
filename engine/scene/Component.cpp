/*
 * Carries a component's shortcuts to its game object and the switches of a behaviour. Turning a
 * behaviour on or off calls its hook at once if it is awake on an active object; otherwise only
 * the flag changes, and GameObject's activation reads it later. Routines are started with the
 * behaviour as their owner, which is how they can be stopped together.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/UiChanges.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }
const std::string& Component::tag() const { return go_->tag(); }
bool Component::CompareTag(std::string_view t) const { return go_->CompareTag(t); }
bool Component::isActiveAndEnabled() const {
    return go_ && !destroyMarked_ && isEnabled() && go_->activeInHierarchy();
}
const char* Component::TypeName() const { return ""; }
void Component::FixedUpdate() {}
void Component::Update() {}
void Component::LateUpdate() {}
void Component::OnTriggerEnter2D(Collider2D&) {}
void Component::OnTriggerStay2D(Collider2D&) {}
void Component::OnTriggerExit2D(Collider2D&) {}
void Component::OnCollisionEnter2D(Collision2D&) {}
void Component::OnCollisionStay2D(Collision2D&) {}
void Component::OnCollisionExit2D(Collision2D&) {}

namespace {
std::uint64_t g_enabledChanges = 1;
}
std::uint64_t Behaviour::enabledChanges() { return g_enabledChanges; }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    ++g_enabledChanges;
    if (go_ && go_->transform().uiWatched()) UiChanges::Touch(go_->transform());
    if (!go_ || !awakened_ || destroyMarked_ || !go_->activeInHierarchy()) return;
    if (on && !enabledCalled_) {
        // Set before the hook, so that an OnEnable which switches the behaviour off again still
        // gets its matching OnDisable.
        enabledCalled_ = true;
        OnEnable();
        if (!started_) Runtime::QueueStart(this);
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

void Behaviour::setUpdating(bool on) {
    // updateOff_ holds the opposite of `on`, so being equal to `!on` means nothing changes.
    if (updateOff_ == !on) return;
    updateOff_ = !on;
    Runtime::UpdatingChanged(this);
}

RoutineHandle Behaviour::StartRoutine(Routine r) { return Routines::Start(this, std::move(r)); }

void Behaviour::StopRoutine(RoutineHandle& h) {
    h.Stop();
    h = {};
}

void Behaviour::StopAllRoutines() { Routines::StopAllOf(this); }

} // namespace eng
