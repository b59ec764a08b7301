/*
 * Declares the components through which a cutscene puts a question to the player, lets itself be
 * skipped and receives timeline signals. CutSceneBoardTrigger carries the texts and settings of a
 * question and takes the answer back through OnBoardResult, while CutSceneUI holds the board's
 * objects and its OK and Cancel handlers. CutSceneRescue and CutSceneSkin hold plain settings and
 * are reached through their message tables, so unlike the others they keep no subscriptions.
 */
#pragma once
// The interactive moments of cutscenes: the answer board and its timeline-side trigger, the
// cutscene's hold-to-skip button, the ball's stand-in figure, and the rescue and skin signals.
#include "engine/anim/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/ui/Selectable.h"
#include "scene/hud/CutSceneOverlays.h"

#include <string>
#include <vector>

namespace game {

class CutSceneUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CutSceneUI, eng::Behaviour)

    static constexpr const char* kPlacement = "WATCH_AD_CUTSCENE_BOARD_BUTTON_ADS";

    eng::Ref<eng::GameObject> m_board;
    eng::Ref<eng::GameObject> m_textMessage, m_textOk, m_textCancel;
    eng::Ref<eng::GameObject> m_iconAds;
    eng::Ref<eng::GameObject> m_timeProgress;  // its parent is the bar's frame
    eng::Ref<eng::GameObject> m_buttonCancel, m_buttonOk;
    eng::Ref<eng::GameObject> m_messageBox;
    eng::Ref<eng::Animator> m_animator;
    bool m_showAds = false;
    bool m_isAnimShake = false;

    // What the board wears (the picture names of the chosen style).
    std::string okSprite, progressSprite;
    float progressFill = 0;

    static void DeclareFields(eng::FieldSet<CutSceneUI>& f);

    void Awake() override;
    void OnDestroy() override;
    // The parameters match the settings of CutSceneBoardTrigger in type and order: mesage, textOk,
    // textCancel, m_showAds, m_timeWaiting, m_hasToPause. A change to one list has to be carried
    // over to the other.
    void OnBoard(const std::string& message, const std::string& textOk, const std::string& textCancel, bool showAds, int timeWait, bool cutscenePaused);
    void OnBoardOk();
    void OnBoardCancel();
    static eng::Button* ButtonOf(const eng::Ref<eng::GameObject>& go);
    // A board reference that is empty counts as not shown, so this can be asked before the board
    // is wired up.
    bool boardShown() const { return m_board.get() && m_board->activeSelf(); }

private:
    eng::Routine IShake();
    eng::Routine ICountdown(int timeWait);
    void HideBoard();
    void SetProgress(float v);
    eng::Subscriptions m_subs;
};

// What follows an answer, chosen separately for OK and Cancel. By default OK maps to Continue and
// Cancel to Stop.
enum class ActionType { Continue = 0, ActiveGroup = 1, Stop = 2 };

class CutSceneBoardTrigger : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CutSceneBoardTrigger, eng::Behaviour)

    std::string mesage;
    std::string textOk = "OK";
    std::string textCancel = "CANCEL";
    ActionType m_okAction = ActionType::Continue;
    ActionType m_cancelAction = ActionType::Stop;
    bool m_showAds = false;
    int m_timeWaiting = -1;
    bool m_hasToPause = true;
    std::vector<std::string> okGroups, cancelGroup;
    bool m_trigger = false;
    bool m_result = false;

    static void DeclareFields(eng::FieldSet<CutSceneBoardTrigger>& f);

    void Awake() override;
    void OnDestroy() override;
    void OnTrigger();
    void OnFastEnd();
    void OnBoardResult(bool isOk);
    // The timeline's signal markers reach these by name.
    const eng::MessageTable* Messages() const override;

private:
    eng::Routine IMuteBranches();
    eng::Subscriptions m_subs;
};

class CutsceneFastForward : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CutsceneFastForward, eng::Behaviour)

    float m_condition = 10;
    eng::Ref<eng::GameObject> m_process;
    eng::Ref<eng::GameObject> m_arrow;
    // Held by value, so the progress of a hold belongs to this one button and ends with it.
    HoldToSkip hold;

    static void DeclareFields(eng::FieldSet<CutsceneFastForward>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Press and release must reach the same hold object, because the state between the two calls
    // lives there and not in this component.
    void OnHoldDown() { hold.Press(this); }
    void OnHoldUp() { hold.Release(); }

private:
    void Prepare();
    eng::Subscriptions m_subs;
};

class PlayerDummy : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PlayerDummy, eng::Behaviour)

    bool m_syncSkin = true;
    // Typed as the base class so that any skeleton renderer derived from it can be assigned.
    eng::Ref<eng::SkeletonRendererBase> m_skeleton;
    std::string appliedSkin;  // the skin last put on the figure

    static void DeclareFields(eng::FieldSet<PlayerDummy>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ChangeSkin(const std::string& skin);
    // The skin is taken by value on purpose: a coroutine keeps its parameters across suspensions,
    // and a reference could outlive the caller's string. ChangeSkin can take a reference because
    // it is an ordinary call.
    eng::Routine IApply(std::string skin);
    // Handle to a routine of this component, kept so that it can still be stopped after it was
    // started.
    eng::RoutineHandle pending_;
    eng::Subscriptions m_subs;
};

class CutSceneRescue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CutSceneRescue, eng::Behaviour)
    int m_skin = 0;
    // A setting added to this class has to be named in this list too, or it is not declared as a
    // field.
    static void DeclareFields(eng::FieldSet<CutSceneRescue>& f) { ENGINE_FIELDS(f, m_skin); }
    void OnRescue();
    const eng::MessageTable* Messages() const override;
};

class CutSceneSkin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CutSceneSkin, eng::Behaviour)
    int m_skin = 1;
    // Separate from the skin number, so the same m_skin can be signalled with or without it.
    bool m_isTry = false;
    static void DeclareFields(eng::FieldSet<CutSceneSkin>& f) { ENGINE_FIELDS(f, m_skin, m_isTry); }
    void OnSkin();
    const eng::MessageTable* Messages() const override;
};

} // namespace game
