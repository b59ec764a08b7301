#pragma once
// The full-screen tap mask of the Run and Fly modes: "Tap To Jump" before the chase (a tap
// begins it), "Tap" while a slow-motion zone holds the mount (a tap ends it), and the 3-2-1
// countdown after a pause. In other modes it hides itself.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ObjectMaskInput final : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    ENGINE_COMPONENT(ObjectMaskInput, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectMaskInput>& f);

    enum class MaskInput { Unknown = 0, TapToJump = 1, SlowMotion = 2 };

    static constexpr int M_TIME_COOL_DOWN = 3;
    static constexpr float M_TIME_BLINK = 0.8f;
    static constexpr float kLockTime = 0.5f;
    static constexpr const char* M_TAP_TO_JUMP = "Tap To Jump";
    static constexpr const char* M_FORMAT_TIME = "{0}s";
    // The key that taps the mask on a keyboard.
    static constexpr const char* kTapKey = "Space";

    eng::Ref<eng::GameObject> m_objectTapToJump, m_handTutorial;
    eng::Ref<eng::Text> m_textCooldown;

    MaskInput maskInput() const { return m_maskInput; }
    bool locked() const { return m_lockInput; }
    bool hasMode() const { return m_hasMode; }

    void Tap();
    void OnPointerDown(eng::PointerEventData&) override { Tap(); }

    void OnReadyMode();
    void OnCooldownMode();
    void OnSlowMotion(float ratio, bool active);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine IFadeMask();
    eng::Routine ICooldown();
    void SetPrompt(float alpha);
    void PlaceHand(eng::Vec2 at, float angle);
    void PlaceText(eng::Vec2 at, const std::string& text);
    static bool IsRideMode();

    bool m_hasMode = false, m_lockInput = false;
    MaskInput m_maskInput = MaskInput::Unknown;
    eng::Ref<eng::Graphic> m_tapToJump;
    eng::Ref<eng::RectTransform> m_rectHand, m_rectText;
    eng::RoutineHandle m_cooldownRotine, m_fadeRotine;
    eng::Tween m_pulse;
    eng::Subscriptions m_subs;
};

} // namespace game
