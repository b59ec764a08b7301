#pragma once
// The revive panels: a rewarded video brings the ball back (or replays a Run/Fly level), the close
// button ends the level as failed. The normal and two-ball panels give the player 10 seconds.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace game {

// The countdown and the two buttons the normal and the two-ball panels share.
class RevivePanelCountdown : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(RevivePanelCountdown, eng::Behaviour)
    static constexpr int kCountdown = 10;
    static constexpr const char* kPlacement = "WATCH_AD_REVIVE";

    eng::Ref<eng::GameObject> m_textTime;
    eng::Ref<eng::Button> m_buttonRevive, m_buttonClose;
    std::string timeText;  // what the countdown shows
    static void DeclareFields(eng::FieldSet<RevivePanelCountdown>& f);

    void OnDestroy() override;

    void RiviveOnclick();
    void CloseOnclick();
    bool counting() const { return countdown_.Running(); }

protected:
    explicit RevivePanelCountdown(PopupType popup) : popup_(popup) {}
    // Binds the buttons (references are resolved by now) and starts counting.
    void StartCountdown();
    void BindButtons();

private:
    eng::Routine ICountdown();
    PopupType popup_;
    eng::RoutineHandle countdown_;
    eng::Subscriptions m_subs;
};

class PanelRivive : public RevivePanelCountdown {
public:
    ENGINE_COMPONENT(PanelRivive, RevivePanelCountdown)
    PanelRivive() : RevivePanelCountdown(PopupType::Revive) {}

    eng::Ref<eng::GameObject> m_ball;
    eng::Ref<eng::GameObject> m_revive;
    eng::Ref<eng::GameObject> m_pubScale;
    eng::Ref<eng::GameObject> m_nativeAdHolderPubscale;
    std::string ballSkin;

    static void DeclareFields(eng::FieldSet<PanelRivive>& f);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    // The native ad's click.
    void OnAdClicked();
};

class PanelReviveRedBlue : public RevivePanelCountdown {
public:
    ENGINE_COMPONENT(PanelReviveRedBlue, RevivePanelCountdown)
    PanelReviveRedBlue() : RevivePanelCountdown(PopupType::ReviveRedBlue) {}
    void Start() override { StartCountdown(); }
};

class PanelRiviveRunFly : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PanelRiviveRunFly, eng::Behaviour)

    static constexpr const char* M_FORMAT_PERCENT = "{0}%";
    static constexpr int M_MAX_AROUND_BALL = 10;
    static constexpr int M_MAX_ROTATION_BALL = 360;
    static constexpr float M_MAX_DURATION = 5;

    eng::Ref<eng::GameObject> m_ball;
    eng::Ref<eng::GameObject> m_process;
    eng::Ref<eng::GameObject> m_rectBox;
    eng::Ref<eng::GameObject> m_textPercent;
    eng::Ref<eng::GameObject> m_rectBall;
    float m_maxSize = 0;  // the bar's width
    eng::Ref<eng::Button> m_buttonReplay, m_buttonClose;

    // What the panel shows.
    std::string percentText;
    float fillAmount = 0;
    std::string ballSkin;

    static void DeclareFields(eng::FieldSet<PanelRiviveRunFly>& f);

    void Start() override;
    void OnDestroy() override;
    void UpdateProcess(float maxTime);
    void ReplayOnclick();
    void CloseOnclick();
    static std::string GetPlacementName();

private:
    void StopAnimations();
    void BindButtons();
    void ShowPercent(int value);
    void ShowFill(float amount);
    eng::Tween fill_, count_, move_, turn_, finalTurn_;
    eng::Subscriptions m_subs;
};

} // namespace game
