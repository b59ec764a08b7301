#pragma once
// Screen overlays driven by hub events: the cutscene letterbox with its hold-to-skip button, the
// sliding message box and the loading spinner. Also the hold-to-skip logic the cutscene's own
// skip button shares.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

namespace game {

// Put on a touch area: presses and releases are passed on to whoever listens.
class HoldTouchArea : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    ENGINE_COMPONENT(HoldTouchArea, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<HoldTouchArea>&) {}
    eng::Event<> pressed, released;
    void OnPointerDown(eng::PointerEventData&) override { pressed.Raise(); }
    void OnPointerUp(eng::PointerEventData&) override { released.Raise(); }
};

// A ring that fills while held; a full ring runs `onSkip` once until Reset.
class HoldToSkip {
public:
    float condition = 10;
    eng::Ref<eng::GameObject> process;  // filled image
    eng::Ref<eng::GameObject> arrow;
    bool skiping = false, skiped = false;
    float fill = 0;
    std::function<void()> onSkip;

    void Reset();  // fresh: not held, not completed
    void Stop();   // released or hidden: not held, ring empty
    void Press(eng::Object* owner);
    void Release() { Stop(); }
    bool ringShown() const { return ringShown_; }

private:
    void ShowRing(bool on);
    void SetFill(float v);
    eng::Tween tween_;
    bool ringShown_ = false;
};

class CutSceneTransitionUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CutSceneTransitionUI, eng::Behaviour)

    static constexpr float kLetterbox = 120;
    static constexpr float kDelay = 0.1f;

    float m_condition = 10;
    eng::Ref<eng::GameObject> m_blockInput;
    eng::Ref<eng::RectTransform> m_top, m_bot, m_canvas;
    eng::Ref<eng::GameObject> m_fastForward;
    eng::Ref<eng::GameObject> m_process;
    eng::Ref<eng::GameObject> m_arrow;
    bool m_isClose = false;
    HoldToSkip hold;

    static void DeclareFields(eng::FieldSet<CutSceneTransitionUI>& f);

    void Awake() override;
    void OnDestroy() override;

    void OnCutSceneTransition(bool isFull, float duration, bool finish);
    void OnCutSceneFinish();
    void OnActivateFastForwardCutscene(bool toActive);
    void OnStartSkipCutscene();
    void OnHoldDown() { hold.Press(this); }
    void OnHoldUp() { hold.Release(); }

    float topHeight() const;
    float botHeight() const;

private:
    float CanvasHeight() const;
    void KillBars();
    // Both bars to `height` over `time` after `delay`; `arrived` runs when the top bar (or the
    // bottom bar when `onBottom`) gets there.
    void MoveBars(float height, float time, float delay, bool bottomLinear, std::function<void()> arrived, bool onBottom = false);
    eng::Routine IDelayedNext();
    eng::Tween top_, bot_;
    eng::Subscriptions m_subs;
};

class MessageUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MessageUI, eng::Behaviour)
    eng::Ref<eng::GameObject> m_content;  // child "text"
    eng::Vec3 m_startPos{};
    std::string shownText;

    static void DeclareFields(eng::FieldSet<MessageUI>& f) { ENGINE_FIELDS(f, m_content); }
    void Awake() override;
    void OnDestroy() override;
    void OnNotice(const std::string& message);

private:
    eng::Sequence seq_;
    bool startRead_ = false;  // the rest place is read once the HUD has its size
    eng::Subscriptions m_subs;
};

class CircleLoading : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CircleLoading, eng::Behaviour)
    static constexpr float kSafetySeconds = 5;
    eng::Ref<eng::GameObject> m_mask;
    eng::Ref<eng::GameObject> m_icon;

    static void DeclareFields(eng::FieldSet<CircleLoading>& f) { ENGINE_FIELDS(f, m_mask, m_icon); }
    void Awake() override;
    void OnDestroy() override;
    void OnActive(bool active);
    bool spinning() const { return spin_.IsActive(); }

private:
    eng::Routine ISafety();
    eng::Tween spin_;
    eng::Subscriptions m_subs;
};

} // namespace game
