/*
 * Drives small presentation effects: a renderer flash or fade, a lasting object that runs
 * routines, device vibration and a safe-area shift of a UI rect. For the flash, Prepare must
 * succeed first, because it finds the renderer and fills the property block that Apply changes and
 * writes back. Flash and Fade share that block, so running both at once mixes their phases.
 */
#include "core/PresentationHelpers.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "services/standin/Services.h"

#include <numeric>

namespace game {

void HurtFlashEffect::DeclareFields(eng::FieldSet<HurtFlashEffect>& f) {
    ENGINE_FIELDS(f, flashCount, flashColor, interval, fadeTime, fillPhaseProperty, fillColorProperty);
}


bool HurtFlashEffect::Prepare() {
    if (!meshRenderer) meshRenderer = gameObject().GetComponent<eng::Renderer>();
    auto* r = meshRenderer.get();
    if (!r) {
        eng::Log::Warning("HurtFlashEffect '{}': no renderer to flash", gameObject().name());
        return false;
    }
    // Starts from the renderer's current block, so that properties set by others survive when
    // Apply writes the block back.
    r->GetPropertyBlock(mpb);
    m_hasBlock = true;
    return true;
}

void HurtFlashEffect::Apply(float phase) {
    if (auto* r = meshRenderer.get()) {
        mpb.SetFloat(fillPhaseProperty, phase);
        r->SetPropertyBlock(mpb);
    }
}

void HurtFlashEffect::Flash() {
    if (!Prepare()) return;
    StartRoutine(IFlash());
}

eng::Routine HurtFlashEffect::IFlash() {
    if (flashCount < 0) flashCount = DefaultFlashCount;
    // Each flash lasts two intervals, one filled and one clear: 3 flashes at 0.1 s take about 0.6
    // s.
    for (int i = 0; i < flashCount; ++i) {
        mpb.SetColor(fillColorProperty, flashColor);
        Apply(1);
        co_await eng::Wait::Seconds{interval};
        Apply(0);
        co_await eng::Wait::Seconds{interval};
    }
}

void HurtFlashEffect::Fade(float) {
    if (!Prepare()) return;
    // Stops a fade that is still running, so that two do not write the phase in turn.
    StopRoutine(m_fadeTimer);
    m_fadeTimer = StartRoutine(IFade());
}

eng::Routine HurtFlashEffect::IFade() {
    mpb.SetColor(fillColorProperty, flashColor);
    double start = eng::Time::time();
    for (;;) {
        // The phase falls in a straight line: with fadeTime 0.5 and 0.2 s gone, 0.3 remains and
        // the phase is 0.6.
        float remaining = fadeTime - static_cast<float>(eng::Time::time() - start);
        if (remaining <= 0) break;
        Apply(fadeTime > 0 ? remaining / fadeTime : 0);
        co_await eng::Wait::NextFrame{};
    }
}

eng::RoutineHandle RoutineHelper::NewRoutine(eng::Routine routine) {
    // Made on first use and kept across scene loads, so its routines do not end with the caller's
    // scene.
    if (!m_go) {
        auto* go = eng::GameObject::Create("corountine");
        eng::DontDestroyOnLoad(go);
        go->AddComponent<RoutineHelper>();
        m_go = go;
    }
    auto* runner = m_go->GetComponent<RoutineHelper>();
    return runner->StartRoutine(std::move(routine));
}

void VibrationExtension::Vibrate() { svc::Services::vibration().Vibrate(400); }

void VibrationExtension::Vibrate(std::int64_t milliseconds) { svc::Services::vibration().Vibrate(milliseconds); }

void VibrationExtension::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    // The service takes single pulses: play the pattern's "on" parts once as one pulse.
    (void)repeat;
    std::int64_t on = 0;
    // Odd positions are "on" times and even ones pauses: {0, 100, 50, 200} becomes one pulse of
    // 300.
    for (std::size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
    if (on > 0) svc::Services::vibration().Vibrate(on);
}

void VibrationExtension::Cancel() { svc::Services::vibration().Cancel(); }

void SafeAreaHelper::UpdateSafeArea() {
    auto* rt = gameObject().GetComponent<eng::RectTransform>();
    if (!rt) return;
    float inset = eng::Device::safeArea().x;
    eng::Vec2 p = rt->anchoredPosition();
    // With an inset of 80, x becomes 40 and the width delta -80. On a horizontally stretched rect
    // with a centred pivot this moves the left edge in by 80 and keeps the right edge in place.
    rt->setAnchoredPosition({inset / 2, p.y});
    eng::Vec2 s = rt->sizeDelta();
    rt->setSizeDelta({-inset, s.y});
}

ENGINE_REGISTER(HurtFlashEffect)
ENGINE_REGISTER(RoutineHelper)
ENGINE_REGISTER(SafeAreaHelper)
} // namespace game
