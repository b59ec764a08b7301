#pragma once
// Small presentation and device helpers: the white hurt flash, routines that outlive their
// starter, the phone's vibrator, and the safe-area inset of a UI rectangle.
#include "engine/assets/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class HurtFlashEffect final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(HurtFlashEffect, eng::Behaviour)
    static constexpr int DefaultFlashCount = 3;
    int flashCount = DefaultFlashCount;
    eng::Color flashColor{1, 1, 1, 1};
    float interval = 1.0f / 60.0f;
    float fadeTime = 2;
    std::string fillPhaseProperty = "_FillPhase";
    std::string fillColorProperty = "_FillColor";
    static void DeclareFields(eng::FieldSet<HurtFlashEffect>& f);

    void Flash();
    void Fade(float timeDummy);

private:
    bool Prepare();
    void Apply(float phase);
    eng::Routine IFlash();
    eng::Routine IFade();
    eng::RoutineHandle m_fadeTimer;
    bool m_hasBlock = false;
    eng::MaterialPropertyBlock mpb;
    eng::Ref<eng::Renderer> meshRenderer;
};

// Runs routines on one persistent object so they outlive the object that started them.
class RoutineHelper final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(RoutineHelper, eng::Behaviour)
    static eng::RoutineHandle NewRoutine(eng::Routine routine);
    static eng::GameObject* runner() { return m_go.get(); }

private:
    static inline eng::Ref<eng::GameObject> m_go;
};

// The phone's vibrator, through the vibration service.
class VibrationExtension {
public:
    static void Vibrate();
    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }
};

// Moves a stretched UI rectangle's left edge in by the screen's safe-area inset.
class SafeAreaHelper final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(SafeAreaHelper, eng::Behaviour)
    void Start() override { UpdateSafeArea(); }
    void UpdateSafeArea();
};

} // namespace game
