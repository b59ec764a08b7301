#include "popups/PopupManager.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/WallClock.h"

#include <cstdio>

namespace game {


void PopupManager::OnEnable() {
    m_subs.Add(MainController::openPopupEvent, this, &PopupManager::OnOpenPopup);
    m_subs.Add(MainController::closePopupEvent, this, &PopupManager::OnClosePopup);
}

void PopupManager::OnDisable() { m_subs.Clear(); }

const eng::TemplateRef* PopupManager::TemplateOf(PopupType type) const {
    for (const auto& e : popups)
        if (e.type == static_cast<int>(type)) return &e.panel;
    return nullptr;
}

void PopupManager::OnOpenPopup(PopupType type, bool playAnim) {
    if (type == PopupType::Pause && MainModel::gameInfo && MainModel::gameInfo->health <= 0) return;
    if (current_) {
        queue_.emplace_back(type, playAnim);
        return;
    }
    Show(type, playAnim);
}

void PopupManager::Show(PopupType type, bool playAnim) {
    current_ = type;
    const eng::TemplateRef* tpl = TemplateOf(type);
    eng::GameObject* panel = tpl && !tpl->empty() ? eng::Templates::Instantiate(tpl->key, {.parent = &transform()}) : nullptr;
    if (!panel) {
        // Nothing on screen could close it, so it must not hold back the popups after it.
        eng::Log::Error("PopupManager: no panel for popup {}", static_cast<int>(type));
        current_.reset();
        ShowNext();
        return;
    }
    panel_ = eng::Ref<eng::GameObject>(panel);
    if (playAnim) {
        panel->transform().setLocalScale({0, 0, 1});
        eng::DOScale(panel->transform(), eng::Vec3{1, 1, 1}, kScaleTime).SetUpdate(true);
    }
}

void PopupManager::OnClosePopup(PopupType type) {
    if (!current_ || *current_ != type) {
        // A queued request that is closed before it was shown is dropped.
        for (auto it = queue_.begin(); it != queue_.end(); ++it)
            if (it->first == type) {
                queue_.erase(it);
                break;
            }
        return;
    }
    if (eng::GameObject* panel = panel_.get()) {
        eng::Ref<eng::GameObject> closing = panel_;
        eng::DOScale(panel->transform(), eng::Vec3{0, 0, 1}, kScaleTime).SetUpdate(true).OnComplete([closing] {
            if (eng::GameObject* p = closing.get()) eng::Destroy(p);
        });
    }
    panel_.reset();
    current_.reset();
    ShowNext();
}

void PopupManager::ShowNext() {
    if (queue_.empty()) return;
    auto [type, anim] = queue_.front();
    queue_.pop_front();
    OnOpenPopup(type, anim);
}

bool PopupDailyReward::hasDailyReward() {
    if (eng::PrefStore::GetInt("daily-rewards-count", 0) > 5) return false;
    std::string text = eng::PrefStore::GetString("daily-rewards-time", "");
    if (text.empty()) return true;
    int month = 0, day = 0, year = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d/%d/%d%c", &month, &day, &year, &tail) != 3 || month < 1 || month > 12 || day < 1 || day > 31) {
        eng::Log::Warning("PopupDailyReward: unreadable date \"{}\" removed", text);
        eng::PrefStore::DeleteKey("daily-rewards-time");
        return false;  // counts as today
    }
    auto today = eng::WallClock::NowLocal();
    return today.year != year || today.month != month || today.day != day;
}

} // namespace game
