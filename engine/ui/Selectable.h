/*
 * Declares a base that tracks pointer state and tints a graphic, and the widgets built on it.
 * Button, Toggle and Slider each add a click or drag handler and an event of their own. A toggle
 * registers with its group while enabled, and the group, as a friend, writes the toggle's state
 * directly. Values set from code go through setters that raise onValueChanged or, in the
 * WithoutNotify forms, stay silent.
 */
#pragma once
// Widgets that take taps: buttons, toggles (alone or in a group where one is on) and sliders.
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace eng {

class RectTransform;

// ApplyState picks one of these colours and scales it by m_ColorMultiplier, so a multiplier of 1
// leaves them as authored.
struct ColorBlock {
    Color m_NormalColor = Color::White();
    Color m_HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color m_PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color m_DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float m_ColorMultiplier = 1;
    static void DeclareFields(FieldSet<ColorBlock>& f);
};

enum class SelectionTransition { None, ColorTint };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    ENGINE_COMPONENT_BASE(Selectable, Behaviour)
    bool m_Interactable = true;
    // With None, ApplyState returns early and the graphic keeps whatever tint it has.
    SelectionTransition m_Transition = SelectionTransition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;
    static void DeclareFields(FieldSet<Selectable>& f);

    // Raised with every pointer event this widget gets (listeners may be added at run time).
    Event<PointerEventData&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    // The widget's own flag alone; ask IsInteractable() before acting on input.
    bool interactable() const { return m_Interactable; }
    void setInteractable(bool on);
    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return m_TargetGraphic.get(); }
    // Sliding off ends the pressed look, and sliding back on before the release restores it.
    bool isPressed() const { return pressed_ && hovered_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Reapplied each frame, so a change in a canvas group above shows without any call to this
    // widget.
    void LateUpdate() override { ApplyState(); }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void ApplyState();
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Button, Selectable)
    Event<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // What a tap does, for code that presses buttons (hints, tests).
    void Press();
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ENGINE_COMPONENT(Toggle, Selectable)
    bool m_IsOn = false;
    // Change it through setGroup(), which also moves the registration; assigning the field does
    // not.
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;  // shown while on
    static void DeclareFields(FieldSet<Toggle>& f);

    // Raised after m_IsOn and the graphic are updated, also when the group switches this toggle
    // off with notify set.
    Event<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void setIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return m_Group.get(); }
    void setGroup(ToggleGroup* g);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnPointerClick(PointerEventData& e) override;

private:
    friend class ToggleGroup;
    // Does nothing when the state is already `on`, or when this is the last toggle on in a group
    // that must keep one.
    void Set(bool on, bool notify);
    void ShowGraphic();
};

// Keeps its toggles in registration order, which decides what GetFirstActiveToggle() returns and
// which one EnsureValidState() switches on.
class ToggleGroup : public Behaviour {
public:
    ENGINE_COMPONENT(ToggleGroup, Behaviour)
    bool m_AllowSwitchOff = false;
    static void DeclareFields(FieldSet<ToggleGroup>& f) { ENGINE_FIELDS(f, m_AllowSwitchOff); }

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    // Only stores the rule: after passing false with no toggle on, it takes EnsureValidState() to
    // switch one on.
    void setAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed, one toggle must be on.
    void EnsureValidState();
    void Start() override { EnsureValidState(); }

private:
    // An entry may be null once its toggle is gone, so test it before use; UnregisterToggle sweeps
    // such entries out.
    std::vector<Ref<Toggle>> toggles_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ENGINE_COMPONENT(Slider, Selectable)
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> m_FillRect;
    // Its parent rectangle is the track the pointer is measured against; the fill's parent serves
    // when there is no handle.
    Ref<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    // Write it through setValue(), which keeps it in range and moves the fill and handle.
    float m_Value = 0;
    static void DeclareFields(FieldSet<Slider>& f);

    Event<float> onValueChanged;

    float value() const { return m_Value; }
    void setValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Without a threshold the handle follows the first small movement of the pointer.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void FollowPointer(const PointerEventData& e);
    float ClampValue(float v) const;
};

} // namespace eng
