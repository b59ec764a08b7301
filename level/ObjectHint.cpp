/*
 * Hides the hint at start and lets contacts show or hide it once the delay routine has set
 * m_active.
 */
#include "level/ObjectHint.h"

#include "engine/scene/GameObject.h"

namespace game {

void ObjectHint::Start() {
    m_active = false;
    if (auto* anim = m_anim.get()) anim->SetActive(false);
    StartRoutine(IWait());
}

eng::Routine ObjectHint::IWait() {
    co_await eng::Wait::Seconds(m_time);
    m_active = true;
}

// Uses the stay event so that a ball already inside when the delay ends still gets the hint.
void ObjectHint::OnTriggerStay2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player") || !m_active) return;
    if (auto* anim = m_anim.get(); anim && !anim->activeSelf()) anim->SetActive(true);
}

void ObjectHint::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player") || !m_active) return;
    if (auto* anim = m_anim.get()) anim->SetActive(false);
}

ENGINE_REGISTER(ObjectHint)
} // namespace game
