/*
 * Works as a small state machine in which GameController's events decide what the next tap means.
 * Tap uses that meaning up and answers through GameController, and Unknown means a tap does
 * nothing. The fade routine, the countdown and the slow-motion prompt share one text, one hand and
 * one dimming graphic, so the handlers stop a running routine before starting one that draws on
 * the same objects.
 */
#include "pets/ride/ObjectMaskInput.h"

#include "engine/anim/Tween.h"
#include "engine/platform/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "play/hub/RunRecords.h"

#include <fmt/format.h>

namespace game {

using eng::Vec2;
using eng::Vec3;

void ObjectMaskInput::DeclareFields(eng::FieldSet<ObjectMaskInput>& f) {
    ENGINE_FIELDS(f, m_objectTapToJump, m_textCooldown, m_handTutorial);
}

bool ObjectMaskInput::IsRideMode() {
    const PlayMode m = run::CurrentMode();
    return m == PlayMode::Run || m == PlayMode::Fly;
}

void ObjectMaskInput::Awake() {
    m_subs.Add(GameController::readyPlayEvent, this, &ObjectMaskInput::OnReadyMode);
    m_subs.Add(GameController::onCooldownModeEvent, this, &ObjectMaskInput::OnCooldownMode);
    m_subs.Add(GameController::onSlowMotionEvent, this, &ObjectMaskInput::OnSlowMotion);
    // The level may be ready before the mask's first step: everything is in place from here.
    m_hasMode = IsRideMode();
    m_maskInput = MaskInput::Unknown;
    m_lockInput = false;
    if (auto* prompt = m_objectTapToJump.get()) {
        m_tapToJump = prompt->GetComponent<eng::Graphic>();
        prompt->SetActive(false);
    }
    if (auto* hand = m_handTutorial.get()) {
        m_rectHand = hand->GetComponent<eng::RectTransform>();
        hand->SetActive(false);
    }
    if (auto* text = m_textCooldown.get()) m_rectText = text->gameObject().GetComponent<eng::RectTransform>();
}

void ObjectMaskInput::Start() {
    if (!m_hasMode) gameObject().SetActive(false);
}

void ObjectMaskInput::OnDestroy() {
    // The pulse loops without end, so it has to be killed here; it would not finish by itself.
    m_subs.Clear();
    m_pulse.Kill();
}

void ObjectMaskInput::Update() {
    if (eng::Input::GetKeyDown(kTapKey)) Tap();
}

// The colour stays black and only alpha changes: 0 leaves the graphic active but invisible, 0.3 is
// the full dimming used here.
void ObjectMaskInput::SetPrompt(float alpha) {
    if (auto* g = m_tapToJump.get()) g->setColor(eng::Color{0, 0, 0, alpha});
}

void ObjectMaskInput::PlaceHand(Vec2 at, float angle) {
    if (auto* r = m_rectHand.get()) {
        r->setAnchoredPosition(at);
        r->transform().setLocalRotation(angle);
    }
}

void ObjectMaskInput::PlaceText(Vec2 at, const std::string& text) {
    if (auto* r = m_rectText.get()) r->setAnchoredPosition(at);
    if (auto* t = m_textCooldown.get()) t->m_Text = text;
}

// The mode is read again because it may have changed since Awake. The lock is taken before the
// routine starts, so early taps are dropped until IFadeMask releases it.
void ObjectMaskInput::OnReadyMode() {
    m_hasMode = IsRideMode();
    if (!m_hasMode) return;
    m_lockInput = true;
    m_maskInput = MaskInput::TapToJump;
    PlaceText({0, 90}, M_TAP_TO_JUMP);
    PlaceHand({0, 0}, 0);
    StopRoutine(m_fadeRotine);
    m_fadeRotine = StartRoutine(IFadeMask());
    GameController::ReadyMode();
}

// Hides the text by scaling it to zero, waits kLockTime, then shows everything. The lock opens
// when the fade starts, not when it ends: taps count from 0.5 seconds on, while the dimming
// reaches 0.3 only at about 1.5.
eng::Routine ObjectMaskInput::IFadeMask() {
    SetPrompt(0);
    if (auto* t = m_textCooldown.get()) t->transform().setLocalScale({0, 0, 1});
    co_await eng::Wait::Seconds{kLockTime};
    if (auto* prompt = m_objectTapToJump.get()) prompt->SetActive(true);
    if (auto* hand = m_handTutorial.get()) hand->SetActive(true);
    if (auto* t = m_textCooldown.get()) {
        t->transform().setLocalScale({1, 1, 1});
        // An older pulse must go first, or two endless tweens would write the same scale.
        m_pulse.Kill();
        m_pulse = eng::DOScale(t->transform(), Vec3{0.85f, 0.85f, 1}, M_TIME_BLINK).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
    }
    // The fade tween runs on after this routine has ended, so its callback tests a reference
    // instead of using a bare this.
    eng::Ref<ObjectMaskInput> self = this;
    eng::Tweens::Float(0, 0.3f, 1, [self](float a) {
        if (ObjectMaskInput* m = self.get()) m->SetPrompt(a);
    }).SetEase(eng::Ease::Linear).SetTarget(&gameObject());
    m_lockInput = false;
}

void ObjectMaskInput::Tap() {
    if (m_maskInput == MaskInput::Unknown || m_lockInput) return;
    const MaskInput was = m_maskInput;
    // Cleared before GameController is called, so a second tap, or a call that leads back here,
    // finds nothing left to do.
    m_maskInput = MaskInput::Unknown;
    if (auto* hand = m_handTutorial.get()) hand->SetActive(false);
    StopRoutine(m_fadeRotine);
    if (was == MaskInput::TapToJump) {
        if (auto* prompt = m_objectTapToJump.get()) prompt->SetActive(false);
        GameController::BeginMegaSpinMode(false);
    } else {
        if (auto* prompt = m_objectTapToJump.get()) prompt->SetActive(false);
        GameController::SlowMotion(1, false);
    }
}

// Taps mean nothing during the countdown. The old countdown is stopped as well, so that two loops
// never write the same text.
void ObjectMaskInput::OnCooldownMode() {
    m_maskInput = MaskInput::Unknown;
    if (auto* hand = m_handTutorial.get()) hand->SetActive(false);
    SetPrompt(0.3f);
    StopRoutine(m_fadeRotine);
    StopRoutine(m_cooldownRotine);
    m_cooldownRotine = StartRoutine(ICooldown());
}

// Shows 3s, 2s and 1s for a second each, then hides the prompt. The scale is reset because the
// killed pulse may have left the text anywhere between 0.85 and 1.
eng::Routine ObjectMaskInput::ICooldown() {
    m_pulse.Kill();
    if (auto* t = m_textCooldown.get()) t->transform().setLocalScale({1, 1, 1});
    if (auto* prompt = m_objectTapToJump.get()) prompt->SetActive(true);
    for (int n = M_TIME_COOL_DOWN; n >= 1; --n) {
        PlaceText({0, 90}, fmt::format("{}s", n));
        co_await eng::Wait::Seconds{1};
    }
    if (auto* prompt = m_objectTapToJump.get()) prompt->SetActive(false);
}

// Only the start of slow motion is handled; when a tap ends it, Tap has already cleared the state
// and hidden the prompt. Alpha 0 keeps the view undimmed while the player has to react.
void ObjectMaskInput::OnSlowMotion(float, bool active) {
    if (!active) return;
    m_maskInput = MaskInput::SlowMotion;
    if (auto* prompt = m_objectTapToJump.get()) prompt->SetActive(true);
    SetPrompt(0);
    if (auto* hand = m_handTutorial.get()) hand->SetActive(true);
    PlaceHand({580, -200}, 45);
    PlaceText({400, -150}, "Tap");
}

ENGINE_REGISTER(ObjectMaskInput)
} // namespace game
