#pragma once
// Serves every popup of the game one at a time, at home and in a level alike: it stands in the
// main scene beside the contents and outlives their switches. A popup is created from its type's template
// when it opens and destroyed when its closing animation has ended; requests that arrive while a
// popup is open wait in a first-in, first-out queue, except WatchAds, which opens on top of the
// popup that asked for it. When the last popup of a sequence has closed, FinishPopup is raised with
// the tracking key of the popup opened last. It also holds the hidden debug taps of tester builds.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "popups/PopupDailyReward.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct PopupEntry {
    int type = 0;  // PopupType
    eng::TemplateRef panel;
    static void DeclareFields(eng::FieldSet<PopupEntry>& f) { ENGINE_FIELDS(f, type, panel); }
};

class PopupManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupManager, eng::Behaviour)

    static constexpr float kScaleTime = 0.25f;
    static constexpr float kCheatWindow = 1.0f;

    std::vector<PopupEntry> popups;  // authored: the template of each popup type
    eng::Ref<eng::Image> m_mask;     // full-screen, behind the popups (made when not authored)
    // Debug panels and their hidden tap areas (tester builds only: empty otherwise).
    eng::Ref<eng::GameObject> m_cheat, m_cheatLeaderBoard;
    std::vector<eng::Ref<eng::GameObject>> m_cheatButtons;

    static void DeclareFields(eng::FieldSet<PopupManager>& f) {
        ENGINE_FIELDS(f, popups, m_mask, m_cheat, m_cheatLeaderBoard, m_cheatButtons);
    }

    void OnEnable() override;
    void OnDisable() override;

    // The popup opened last that stands on screen, and its instance.
    bool showing() const { return current().has_value(); }
    std::optional<PopupType> current() const;
    eng::GameObject* currentPanel() const;
    eng::GameObject* instanceOf(PopupType type) const;
    std::size_t queued() const { return m_queue.size(); }
    bool maskShown() const;
    const std::vector<PopupType>& openOrder() const { return m_prev; }
    bool held() const { return m_held; }

    static const char* TrackingKey(PopupType type);
    static float PanelScale(PopupType type);
    // The mask behind a popup: dark for most stores and rewards, the world's backdrop for the rest
    // (clear for the revive of a Ramadan level).
    static eng::Color MaskColor(PopupType type, eng::Color backdrop);
    eng::Color MaskColor(PopupType type) const { return MaskColor(type, m_backdrop); }
    // The sky of a world's picture (its index in the configuration), dimmed.
    static eng::Color WorldBackdrop(int world);

    // Hidden debug taps.
    void CheatLeftOnclick();
    void CheatCenterOnclick();
    void CheatRightOnclick();
    void CheatLeaderBoardCenterOnClick();

private:
    void OnOpenPopup(PopupType type, bool playAnim);
    void OnClosePopup(PopupType type);
    void OnWorldChange(bool init);
    void OnOpenScene(SceneType type);
    void OnHoldPopups(bool hold);
    void OpenPopup(PopupType type, bool playAnim);
    void Closed(PopupType type);
    void ShowMask(bool on);
    void BuildScenery();
    // The mask's colour for `type`, and the world's picture on it when it is opaque.
    void PaintMask(PopupType type);
    const eng::TemplateRef* TemplateOf(PopupType type) const;
    eng::Routine ICheatTimer(int* counter);

    std::vector<PopupType> m_prev;
    std::deque<PopupType> m_queue;
    std::map<PopupType, eng::Ref<eng::GameObject>> m_popups;
    std::string m_keyTrackingPopupFinish;
    bool m_held = false;  // a panel outside the manager stands (MainController::HoldPopups)
    eng::Color m_backdrop = WorldBackdrop(0);
    eng::Ref<eng::GameObject> m_scenery;
    std::vector<eng::Ref<eng::Image>> m_sceneryFar, m_sceneryNear;
    eng::Ref<eng::Image> m_sceneryGround, m_sceneryGrass;
    int m_cheatCounter = -1, m_cheatLeaderBoardCounter = -1;
    eng::RoutineHandle m_cheatTimer, m_cheatLeaderBoardTimer;
    eng::Subscriptions m_subs;
};

} // namespace game
