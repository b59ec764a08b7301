#pragma once
// Shows one popup at a time: the panel of a popup is created from its template when the popup
// opens and removed when it closes. Requests that arrive while a popup is shown wait in a queue.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"

#include <deque>
#include <string>
#include <vector>

namespace game {

struct PopupEntry {
    int type = 0;  // PopupType
    eng::TemplateRef panel;
    static void DeclareFields(eng::FieldSet<PopupEntry>& f) { f.Field("type", &PopupEntry::type).Field("panel", &PopupEntry::panel); }
};

class PopupManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupManager, eng::Behaviour)

    static constexpr float kScaleTime = 0.25f;

    std::vector<PopupEntry> popups;  // authored: the panel template of each popup type

    static void DeclareFields(eng::FieldSet<PopupManager>& f) { f.Field("popups", &PopupManager::popups); }

    void OnEnable() override;
    void OnDisable() override;

    // The popup shown now, if any.
    bool showing() const { return current_.has_value(); }
    std::optional<PopupType> current() const { return current_; }
    eng::GameObject* currentPanel() const { return panel_.get(); }
    std::size_t queued() const { return queue_.size(); }

private:
    void OnOpenPopup(PopupType type, bool playAnim);
    void OnClosePopup(PopupType type);
    void Show(PopupType type, bool playAnim);
    void ShowNext();
    const eng::TemplateRef* TemplateOf(PopupType type) const;

    std::optional<PopupType> current_;
    eng::Ref<eng::GameObject> panel_;
    std::deque<std::pair<PopupType, bool>> queue_;
    eng::Subscriptions m_subs;
};

// Daily-reward state the level's exit reads.
struct PopupDailyReward {
    // False once all seven days are claimed; true when never claimed or last claimed on another day.
    static bool hasDailyReward();
};

} // namespace game
