/*
 * Turns hub events into screen overlays that run on tweens. For a cutscene, two bars close, open
 * or settle as a letterbox, and their arrival calls NextCutSceneAction, so the bars set the pace
 * of the cutscene. m_isClose carries the black screen from one transition over to the next.
 * Message box and spinner stand apart from this: each restarts its own animation whenever a new
 * event comes in.
 */
#include "scene/hud/CutSceneOverlays.h"
#include "engine/ui/RectTransform.h"

#include "core/MainModel.h"
#include "core/SystemController.h"
#include "engine/scene/Transform.h"
#include "play/hub/CutSceneController.h"
#include "scene/hud/HudText.h"
#include "scene/hud/HudWidgets.h"

namespace game {


// ---- Hold to skip.

void HoldToSkip::ShowRing(bool on) {
    ringShown_ = on;
    hud::Show(arrow.get(), on);
    hud::Show(process.get(), on);
}

void HoldToSkip::SetFill(float v) {
    fill = v;
    hud::SetFill(process, v);
}

void HoldToSkip::Reset() {
    Stop();
    // Stop leaves this mark alone, so lifting the finger after a full ring doesn't arm it again.
    skiped = false;
}

void HoldToSkip::Stop() {
    tween_.Kill();
    skiping = false;
    SetFill(0);
    ShowRing(false);
}

void HoldToSkip::Press(eng::Object* owner) {
    // A press is ignored while the ring is filling and after it has completed.
    if (skiping || skiped) return;
    ShowRing(true);
    tween_.Kill();
    SetFill(0);
    skiping = true;
    // `condition` is the hold time in seconds: at 10, two seconds of holding fill the ring to 0.2.
    // The callbacks capture this object directly, so the owner must call Stop before it goes away.
    tween_ = eng::Tweens::Float(0, 1, condition, [this](float v) { SetFill(v); });
    tween_.SetEase(eng::Ease::Linear).SetTarget(owner).OnComplete([this] {
        // The state is settled before onSkip runs, so a Reset made from inside the callback isn't
        // overwritten.
        skiping = false;
        skiped = true;
        SetFill(0);
        ShowRing(false);
        if (onSkip) onSkip();
    });
}

// ---- Letterbox.

void CutSceneTransitionUI::DeclareFields(eng::FieldSet<CutSceneTransitionUI>& f) {
    ENGINE_FIELDS(f, m_condition, m_blockInput, m_top, m_bot, m_canvas, m_fastForward, m_process, m_arrow);
}

void CutSceneTransitionUI::Awake() {
    // The hold logic is a plain member without authored fields of its own, so it gets them here,
    // before a press can reach it.
    hold.condition = m_condition;
    hold.process = m_process;
    hold.arrow = m_arrow;
    hold.onSkip = [] { CutSceneController::SkipCutscene(); };
    hud::Show(m_fastForward.get(), false);
    m_isClose = false;
    hold.Reset();
    if (eng::GameObject* ff = m_fastForward.get())
        if (auto* area = ff->GetComponentInChildren<HoldTouchArea>(true)) {
            m_subs.Add(area->pressed, [this] { OnHoldDown(); });
            m_subs.Add(area->released, [this] { OnHoldUp(); });
        }
    m_subs.Add(CutSceneController::transitionEvent, [this](bool f, float d, bool fin) { OnCutSceneTransition(f, d, fin); });
    m_subs.Add(CutSceneController::finishEvent, [this] { OnCutSceneFinish(); });
    m_subs.Add(CutSceneController::activateFastForwardEvent, [this](bool on) { OnActivateFastForwardCutscene(on); });
    m_subs.Add(CutSceneController::skipCutsceneEvent, [this] { OnStartSkipCutscene(); });
}

void CutSceneTransitionUI::OnDestroy() {
    m_subs.Clear();
    // Ends the ring's tween, whose callbacks point into this component.
    hold.Stop();
    KillBars();
}

float CutSceneTransitionUI::CanvasHeight() const { return m_canvas.get() ? m_canvas->rect().height : 0; }
float CutSceneTransitionUI::topHeight() const { return m_top.get() ? m_top->sizeDelta().y : 0; }
float CutSceneTransitionUI::botHeight() const { return m_bot.get() ? m_bot->sizeDelta().y : 0; }

void CutSceneTransitionUI::KillBars() {
    top_.Kill();
    bot_.Kill();
}

// Both bars take the top bar's width, and the top bar moves linearly in every case; `bottomLinear`
// concerns the bottom one alone.
void CutSceneTransitionUI::MoveBars(float height, float time, float delay, bool bottomLinear, std::function<void()> arrived, bool onBottom) {
    float w = m_top.get() ? m_top->sizeDelta().x : 0;
    auto bar = [&](eng::RectTransform* rt, bool linear, std::function<void()> done) {
        // A missing bar counts as having arrived at once, so the cutscene still goes on without
        // it.
        if (!rt) {
            if (done) done();
            return eng::Tween{};
        }
        eng::Ref<eng::RectTransform> r = rt;
        eng::Tween t = eng::Tweens::To([r] { return r.get() ? r->sizeDelta() : eng::Vec2{}; },
                                       [r](eng::Vec2 v) {
                                           if (r.get()) r->setSizeDelta(v);
                                       },
                                       eng::Vec2{w, height}, time);
        t.SetDelay(delay).SetTarget(&gameObject());
        if (linear) t.SetEase(eng::Ease::Linear);
        if (done) t.OnComplete(std::move(done));
        return t;
    };
    // Sets the width right away and keeps the height, leaving just the height to animate.
    if (m_bot.get()) m_bot->setSizeDelta({w, m_bot->sizeDelta().y});
    top_ = bar(m_top.get(), true, onBottom ? nullptr : arrived);
    bot_ = bar(m_bot.get(), bottomLinear, onBottom ? arrived : nullptr);
}

eng::Routine CutSceneTransitionUI::IDelayedNext() {
    co_await eng::Wait::Seconds(kDelay);
    CutSceneController::NextCutSceneAction();
}

void CutSceneTransitionUI::OnCutSceneTransition(bool isFull, float duration, bool finish) {
    // Each bar movement takes a quarter of the transition: a duration of 2 gives 0.5 s.
    const float T = duration * 0.25f;
    // Two bars of H / 2 add up to the whole canvas: 540 each at a height of 1080.
    const float H = CanvasHeight();
    // A delayed step or bar movement left from the previous transition must not advance the
    // cutscene a second time.
    StopAllRoutines();
    KillBars();
    // A skip lifts its input block when its bars arrive; they may just have been killed, so the
    // block is lifted here too.
    hud::Show(m_blockInput.get(), false);
    SystemController::ActiveLoading(false);
    if (!finish) {
        if (!isFull) {
            MoveBars(kLetterbox, T, 0, false, [this] {
                CutSceneController::NextCutSceneAction();
                m_isClose = false;
            });
        } else if (!m_isClose) {
            // Black first; the cutscene starts as the letterbox opens.
            MoveBars(H / 2, T, 0, false, [this, T] {
                CutSceneController::NextCutSceneAction();
                MoveBars(kLetterbox, T, kDelay, true, nullptr);
            });
        } else {
            // The screen is already black from an earlier full finish, so the closing half is left
            // out and the next action starts while the bars wait out kDelay.
            MoveBars(kLetterbox, T, kDelay, true, nullptr);
            CutSceneController::NextCutSceneAction();
            m_isClose = false;
        }
        return;
    }
    // A finish that isn't full moves no bars and goes straight on to the next action.
    if (!isFull) {
        CutSceneController::NextCutSceneAction();
    } else if (!m_isClose) {
        MoveBars(H / 2, T, kDelay, false, [this] {
            CutSceneController::NextCutSceneAction();
            // Remembered so that the next full opening starts from black.
            m_isClose = true;
        });
    } else {
        // There is no bar movement to wait for, so the routine supplies the delay instead.
        StartRoutine(IDelayedNext());
    }
}

void CutSceneTransitionUI::OnCutSceneFinish() {
    KillBars();
    MoveBars(0, 0.5f, kDelay, true, [this] {
        CutSceneController::NextCutSceneAction();
        m_isClose = false;
        hud::Show(m_blockInput.get(), false);
    });
}

void CutSceneTransitionUI::OnStartSkipCutscene() {
    // Input stays blocked until the bottom bar has covered its half. The bars start from zero
    // height, wherever the letterbox stood.
    hud::Show(m_blockInput.get(), true);
    KillBars();
    float w = m_top.get() ? m_top->sizeDelta().x : 0;
    if (m_top.get()) m_top->setSizeDelta({w, 0});
    if (m_bot.get()) m_bot->setSizeDelta({w, 0});
    MoveBars(CanvasHeight() / 2, 1.0f, 0, true, [this] { hud::Show(m_blockInput.get(), false); }, true);
}

void CutSceneTransitionUI::OnActivateFastForwardCutscene(bool toActive) {
    hud::Show(m_fastForward.get(), toActive);
    // Activation arms the ring afresh, while deactivation only empties it and keeps the completed
    // mark.
    if (toActive) hold.Reset();
    else hold.Stop();
}

// ---- Message box.

void MessageUI::Awake() {
    m_subs.Add(SystemController::noticeEvent, [this](std::string m) { OnNotice(m); });
}

void MessageUI::OnDestroy() {
    m_subs.Clear();
    seq_.Kill();
}

void MessageUI::OnNotice(const std::string& message) {
    eng::GameObject* box = m_content.get();
    shownText = message;
    if (!box) return;
    if (!startRead_) {
        // At creation the canvas may not be sized yet, so an anchored box's place would be wrong.
        if (auto* rt = box->GetComponent<eng::RectTransform>()) rt->SyncChain();
        m_startPos = box->transform().localPosition();
        startRead_ = true;
    }
    if (eng::Transform* t = box->transform().Find("text")) hud::SetAnyText(&t->gameObject(), message);
    // A message can arrive while the previous one is still sliding, so the box goes back to its
    // rest place before the new run.
    seq_.Kill();
    eng::Tweens::Kill(&box->transform());
    box->transform().setLocalPosition(m_startPos);
    box->SetActive(true);
    float y = m_startPos.y;
    // A cutscene in a game scene pushes the box 200 further: from a rest place of 500 it goes to 0
    // instead of 200.
    float e = (MainModel::currentSceneType == SceneType::Game && MainModel::inCutscene) ? 200.0f : 0.0f;
    eng::Ref<eng::GameObject> b = box;
    seq_ = eng::Tweens::NewSequence();
    seq_.SetUpdate(true).SetTarget(box);
    seq_.Append(eng::DOLocalMoveY(box->transform(), y - 300 - e, 0.5f));
    // Half a second in, two seconds of rest and half a second out make three seconds in all.
    seq_.AppendInterval(2.0f);
    seq_.Append(eng::DOLocalMoveY(box->transform(), y, 0.5f));
    seq_.AppendCallback([b] {
        if (eng::GameObject* g = b.get()) g->SetActive(false);
    });
}

// ---- Loading spinner.

void CircleLoading::Awake() { m_subs.Add(SystemController::activeLoadingEvent, [this](bool a) { OnActive(a); }); }

void CircleLoading::OnDestroy() {
    m_subs.Clear();
    spin_.Kill();
}

eng::Routine CircleLoading::ISafety() {
    // Takes the mask away if no deactivation has come within this time.
    co_await eng::Wait::RealSeconds(kSafetySeconds);
    hud::Show(m_mask.get(), false);
    spin_.Kill();
}

void CircleLoading::OnActive(bool active) {
    hud::Show(m_mask.get(), active);
    // Each event cancels the earlier safety timer, so a repeated activation gets the full time
    // again.
    StopAllRoutines();
    if (active) StartRoutine(ISafety());
    spin_.Kill();
    eng::GameObject* icon = m_icon.get();
    if (!active || !icon) return;
    // Every spin starts upright and makes one full turn per half second without end. Without an
    // icon the mask alone is shown.
    icon->transform().setLocalRotation(0);
    spin_ = eng::DORotate(icon->transform(), -360, 0.5f, eng::RotateMode::FastBeyond360);
    spin_.SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart).SetUpdate(true).SetTarget(icon);
}

ENGINE_REGISTER(HoldTouchArea)
ENGINE_REGISTER(CutSceneTransitionUI)
ENGINE_REGISTER(MessageUI)
ENGINE_REGISTER(CircleLoading)
} // namespace game
