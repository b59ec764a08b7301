#include "level/ObjectTrigger.h"

#include "core/SoundManager.h"
#include "play/hub/GameController.h"

#include <algorithm>

namespace game {


void ObjectTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !other.gameObject().CompareTag("Player")) return;
    m_stop = true;
    // Delivery is synchronous: every receiver has reacted before the zone goes away.
    GameController::DoTrigger(m_key, m_value, nullptr);
    if (!m_persistent) {
        eng::Destroy(&gameObject());
        return;
    }
    gameObject().SetActive(false);
    m_stop = false;
}

void ObjectTriggerByChild::Awake() { m_subs.Add(GameController::objectDestroyedEvent, this, &ObjectTriggerByChild::OnObjectDestroyed); }

void ObjectTriggerByChild::OnDestroy() { m_subs.Clear(); }

void ObjectTriggerByChild::Start() { hadChilds_ = !m_childs.empty(); }

void ObjectTriggerByChild::OnObjectDestroyed(eng::GameObject* obj) {
    if (!obj || fired_) return;
    auto it = std::find_if(m_childs.begin(), m_childs.end(), [obj](const eng::Ref<eng::GameObject>& r) { return r.get() == obj; });
    if (it == m_childs.end()) return;
    m_childs.erase(it);
    hadChilds_ = true;
    DropVanished();
}

void ObjectTriggerByChild::Update() {
    if (!fired_ && hadChilds_) DropVanished();
}

void ObjectTriggerByChild::DropVanished() {
    // A member gone without reporting (destroyed by something other than its collection) no
    // longer holds the group open.
    std::erase_if(m_childs, [](const eng::Ref<eng::GameObject>& r) { return !r.get() || r.get()->destroyMarked(); });
    if (!m_childs.empty()) return;
    fired_ = true;
    if (!m_key.empty()) GameController::DoTrigger(m_key, true, nullptr);
}

void ObjectOnOff::Awake() { m_subs.Add(GameController::triggerEvent, this, &ObjectOnOff::OnTrigger); }

// The marker starts off at its first frame: a key heard between its creation and then does not
// arm it.
void ObjectOnOff::Start() {
    m_saved = false;
    m_activeKey = m_keyTrigger.empty();
    if (auto* off = m_off.get()) off->SetActive(true);
    if (auto* on = m_on.get()) on->SetActive(false);
}

void ObjectOnOff::OnDestroy() { m_subs.Clear(); }

void ObjectOnOff::OnTrigger(std::string key, bool, eng::GameObject*) {
    if (!m_keyTrigger.empty() && key == m_keyTrigger && !m_activeKey) m_activeKey = true;
}

void ObjectOnOff::OnTriggerStay2D(eng::Collider2D& other) {
    if (other.destroyed() || other.gameObject().destroyMarked()) return;
    if (!m_activeKey || m_saved || !other.gameObject().CompareTag("Player")) return;
    m_saved = true;
    if (m_isSound) SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    if (auto* off = m_off.get()) off->SetActive(false);
    if (auto* on = m_on.get()) on->SetActive(true);
}

ENGINE_REGISTER(ObjectTrigger)
ENGINE_REGISTER(ObjectTriggerByChild)
ENGINE_REGISTER(ObjectOnOff)
} // namespace game
