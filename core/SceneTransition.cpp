/*
 * Moves two bars between height 0 (open) and half the canvas (closed) and runs the caller's work
 * once the screen is covered or cleared. The current tweens sit in m_topTween and m_botTween, and
 * KillBars comes before a new sequence so that the old tweens stop driving the bars. m_isClose
 * decides whether a transition has anything to animate. Ordinary transitions end in m_action,
 * cutscene ones in the static nextCutSceneAction. Tween callbacks hold a Ref to the curtain and
 * test it, since it may be gone when they fire.
 */
#include "core/SceneTransition.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/MaskVController.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace game {


void SceneTransition::DeclareFields(eng::FieldSet<SceneTransition>& f) {
    ENGINE_FIELDS(f, m_blockInput, m_top, m_bot, m_canvas, m_maskV, m_fastForward);
}

namespace {
eng::Ref<SceneTransition>& CurtainInUse() {
    static eng::Ref<SceneTransition> curtain;
    return curtain;
}
} // namespace

// On a canvas 1920 high the share is 240 / 1920 = 0.125; below a height of about 267 the cap of
// 0.9 takes over. Without a canvas Half is 0, and so is the share.
float SceneTransition::LetterboxShare() {
    SceneTransition* c = CurtainInUse().get();
    const float h = c ? 2 * c->Half() : 0;
    return h > 0 ? std::min(2 * kLetterbox / h, 0.9f) : 0;
}

void SceneTransition::Awake() {
    CurtainInUse() = eng::Ref<SceneTransition>(this);
    m_subs.Add(MainController::sceneTransitionEvent, this, &SceneTransition::OnTransition);
    if (m_fastForward) m_fastForward->SetActive(false);
    if (MaskVController* mask = m_maskV.get()) mask->gameObject().SetActive(RemoteConfig::useVMask);
    SetHeights(Half());  // the game starts behind a closed curtain
}

void SceneTransition::OnDestroy() {
    m_subs.Clear();
    KillBars();
}

float SceneTransition::Half() const { return m_canvas ? m_canvas->rect().height * 0.5f : 0.0f; }
float SceneTransition::topHeight() const { return m_top ? m_top->sizeDelta().y : 0.0f; }
float SceneTransition::botHeight() const { return m_bot ? m_bot->sizeDelta().y : 0.0f; }

void SceneTransition::SetHeights(float h) {
    for (eng::RectTransform* bar : {m_top.get(), m_bot.get()})
        if (bar) bar->setSizeDelta({bar->sizeDelta().x, h});
}

// Getter and setter test a Ref at each step, so the tween may outlast its bar. The width is read
// back each time, so only the height changes.
eng::Tween SceneTransition::TweenBar(eng::RectTransform* bar, float to, float duration, bool linear) {
    if (!bar) return {};
    eng::Ref<eng::RectTransform> ref(bar);
    eng::Tween t = eng::Tweens::To([ref] { return ref ? ref->sizeDelta().y : 0.0f; },
                                   [ref](float h) {
                                       if (ref) ref->setSizeDelta({ref->sizeDelta().x, h});
                                   },
                                   to, duration);
    t.SetTarget(bar);
    if (linear) t.SetEase(eng::Ease::Linear);
    return t;
}

void SceneTransition::KillBars() {
    m_topTween.Kill();
    m_botTween.Kill();
}

void SceneTransition::Block(bool on) {
    if (m_blockInput) m_blockInput->SetActive(on);
}

namespace {
eng::Routine IAfter(float seconds, std::function<void()> fn) {
    co_await eng::Wait::Seconds{seconds};
    fn();
}
} // namespace

// A routine of the curtain, so the next transition cancels it with the others.
void SceneTransition::ConnectivityDelay() {
    StartRoutine(IAfter(1.0f, [] { MainModel::readyToCheckInternet = true; }));
}

void SceneTransition::Next() {
    if (nextCutSceneAction) nextCutSceneAction();
}

// The action runs while input is still blocked and before m_isClose changes, so isClose() called
// from it still gives the state before the transition.
eng::Routine SceneTransition::ICompleteAfter(float seconds, bool closeAfter) {
    co_await eng::Wait::Seconds{seconds};
    Action action = m_action;
    if (action) action();
    Block(false);
    ConnectivityDelay();
    m_isClose = closeAfter;
}

// Takes one of three routes: the mask, an instant switch, or a half-second run of the bars. The
// mask route returns early and leaves m_action for MaskVCloseComplete or MaskVOpenComplete to run.
void SceneTransition::OnTransition(bool isOpen, Action action) {
    m_action = std::move(action);
    Block(true);
    MainModel::readyToCheckInternet = false;
    StopAllRoutines();  // a pending completion of an earlier transition is dropped
    KillBars();

    if (MaskVController* mask = m_maskV.get(); mask && mask->gameObject().activeSelf()) {
        SetHeights(0);
        mask->TriggerMask(isOpen ? "out" : "in");
        return;
    }
    const float half = Half();
    // Opening (true) a closed curtain (true) animates; opening an open one (true, false) does not.
    // m_isClose is already right in the second case and stays as it is.
    const bool animate = isOpen == m_isClose;  // opening a closed curtain or closing an open one
    if (!animate) {
        SetHeights(isOpen ? 0 : half);
        // A local copy is called because the action may start another transition, and assigning
        // m_action would destroy the function while it runs.
        Action a = m_action;
        if (a) a();
        Block(false);
        ConnectivityDelay();
        return;
    }
    // Bars left midway by a killed tween are put at the starting height first.
    SetHeights(isOpen ? half : 0);
    m_topTween = TweenBar(m_top.get(), isOpen ? 0 : half, 0.5f);
    m_botTween = TweenBar(m_bot.get(), isOpen ? 0 : half, 0.5f);
    // Must match the bars' 0.5 s. Until it ends m_isClose keeps the old state: a close that
    // interrupts an opening finds it still true, so the bars snap shut.
    StartRoutine(ICompleteAfter(0.5f, !isOpen));
}

// The mask's counterpart of ICompleteAfter: connectivity checks are allowed again at once, before
// the action, without the one-second delay.
void SceneTransition::MaskVCloseComplete() {
    MainModel::readyToCheckInternet = true;
    Action a = m_action;
    if (a) a();
    Block(false);
    m_isClose = true;
}

void SceneTransition::MaskVOpenComplete() {
    MainModel::readyToCheckInternet = true;
    Action a = m_action;
    if (a) a();
    Block(false);
    m_isClose = false;
}

// Leaves m_isClose and running routines alone. Callers attach their completion to m_botTween
// afterwards, because only then does it hold the new tween.
void SceneTransition::CloseBarsFromOpen() {
    Block(true);
    KillBars();
    SetHeights(0);
    const float half = Half();
    m_topTween = TweenBar(m_top.get(), half, 1.0f);
    m_botTween = TweenBar(m_bot.get(), half, 1.0f);
}

// Closes for a second, reports the destination while the bars are shut, holds for a second and
// opens for another, so input is blocked for about three seconds. The curtain ends open, and
// m_isClose is not touched.
void SceneTransition::OnTeleport(eng::Vec2 destination) {
    CloseBarsFromOpen();
    eng::Ref<SceneTransition> self(this);
    m_botTween.OnComplete([self, destination] {
        if (!self) return;
        if (maskTeleClosed) maskTeleClosed(destination);
        self->m_topTween = self->TweenBar(self->m_top.get(), 0, 1.0f);
        self->m_topTween.SetDelay(1.0f);
        self->m_botTween = self->TweenBar(self->m_bot.get(), 0, 1.0f);
        self->m_botTween.SetDelay(1.0f).OnComplete([self] {
            if (self) self->Block(false);
        });
    });
}

// The bars stay shut afterwards; OnCutSceneFinish can open them from there, as its tweens start at
// the height they find.
void SceneTransition::OnStartSkipCutscene() {
    CloseBarsFromOpen();
    eng::Ref<SceneTransition> self(this);
    m_botTween.OnComplete([self] {
        if (!self) return;
        if (maskSkipCutsceneClosed) maskSkipCutsceneClosed();
        self->Block(false);
    });
}

// Each bar movement takes a quarter of the duration: 2 s gives 0.5 s. A full start on an open
// curtain thus shuts in 0.5 s, waits 0.1 s and draws back to the letterbox in 0.5 s, with Next
// called at the moment it is shut.
void SceneTransition::OnCutSceneTransition(bool isFull, float duration, bool finish) {
    const float d = duration * 0.25f;
    const float step = 0.1f;
    const float half = Half();
    StopAllRoutines();
    KillBars();
    // The routine stopped above may have been the one that would have released the input.
    Block(false);
    eng::Ref<SceneTransition> self(this);
    auto toLetterbox = [self, d, step] {
        if (!self) return;
        self->m_topTween = self->TweenBar(self->m_top.get(), kLetterbox, d);
        self->m_topTween.SetDelay(step);
        self->m_botTween = self->TweenBar(self->m_bot.get(), kLetterbox, d);
        self->m_botTween.SetDelay(step);
    };
    if (!finish) {
        if (isFull && m_isClose) {
            toLetterbox();
            Next();
            m_isClose = false;
        } else if (isFull) {
            m_topTween = TweenBar(m_top.get(), half, d);
            m_botTween = TweenBar(m_bot.get(), half, d, false);
            m_topTween.OnComplete([self, toLetterbox] {
                // Runs before Next, so that a transition started by the next action finds these
                // tweens in the members and can kill them.
                toLetterbox();
                if (self) self->Next();
            });
        } else {
            m_topTween = TweenBar(m_top.get(), kLetterbox, d);
            m_botTween = TweenBar(m_bot.get(), kLetterbox, d, false);
            m_topTween.OnComplete([self] {
                if (!self) return;
                self->Next();
                self->m_isClose = false;
            });
        }
        return;
    }
    if (!isFull) {
        Next();
    } else if (m_isClose) {
        // Already covered, so there is no bar to wait for, only the same short step that delays
        // the closing tweens below.
        StartRoutine(IAfter(step, [self] {
            if (self) self->Next();
        }));
    } else {
        m_topTween = TweenBar(m_top.get(), half, d);
        m_topTween.SetDelay(step);
        m_botTween = TweenBar(m_bot.get(), half, d, false);
        m_botTween.SetDelay(step);
        m_topTween.OnComplete([self] {
            if (!self) return;
            self->Next();
            self->m_isClose = true;
        });
    }
}

// Opens from the present height, be it letterbox or shut; input is released only when the top bar
// has finished.
void SceneTransition::OnCutSceneFinish() {
    KillBars();
    eng::Ref<SceneTransition> self(this);
    m_topTween = TweenBar(m_top.get(), 0, 0.5f);
    m_topTween.SetDelay(0.1f);
    m_botTween = TweenBar(m_bot.get(), 0, 0.5f);
    m_botTween.SetDelay(0.1f);
    m_topTween.OnComplete([self] {
        if (!self) return;
        self->Next();
        self->m_isClose = false;
        self->Block(false);
    });
}

void SceneTransition::OnActivateFastForwardCutscene(bool toActive) {
    if (m_fastForward) m_fastForward->SetActive(toActive);
}

ENGINE_REGISTER(SceneTransition)
} // namespace game
