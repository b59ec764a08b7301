/*
 * Implements the tap widgets: pointer events set the pressed and hovered flags, and ApplyState
 * turns these and the interactable state into a tint. Button and Toggle act on a click, while
 * Slider follows the pointer from the press on. The value setters of Toggle and Slider go through
 * their private Set, which drops repeats before raising onValueChanged. A ToggleGroup holds the
 * toggles that register on enable, and switches the others off when one reports itself on.
 */
#include "engine/ui/Selectable.h"

#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace eng {

void ColorBlock::DeclareFields(FieldSet<ColorBlock>& f) {
    ENGINE_FIELDS(f, m_NormalColor, m_HighlightedColor, m_PressedColor, m_DisabledColor, m_ColorMultiplier);
}

void Selectable::DeclareFields(FieldSet<Selectable>& f) {
    ENGINE_FIELDS(f, m_Interactable, m_Transition, m_Colors, m_TargetGraphic);
}

void Selectable::Awake() {
    // An authored graphic wins; otherwise the one on this same object is tinted.
    if (!m_TargetGraphic) m_TargetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { ApplyState(); }
void Selectable::OnDisable() {
    // A press cut short by disabling is forgotten, so a later pointer-up raises no onPointerUp.
    pressed_ = hovered_ = false;
    ApplyState();
}

void Selectable::setInteractable(bool on) {
    m_Interactable = on;
    ApplyState();
}

bool Selectable::IsInteractable() const { return m_Interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::ApplyState() {
    Graphic* g = m_TargetGraphic.get();
    if (!g || m_Transition != SelectionTransition::ColorTint) return;
    // The first match wins: a disabled widget shows the disabled colour even while pressed, and a
    // press whose pointer has slid off falls through to the normal colour.
    Color c = !IsInteractable() ? m_Colors.m_DisabledColor
              : isPressed()     ? m_Colors.m_PressedColor
              : hovered_        ? m_Colors.m_HighlightedColor
                                : m_Colors.m_NormalColor;
    g->SetTint(c * m_Colors.m_ColorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
    onPointerDown.Raise(e);
}
void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not asked here, so a widget switched off in mid-press still clears its
    // flag and reports the release. A release without an accepted press raises nothing.
    bool was = pressed_;
    pressed_ = false;
    ApplyState();
    if (was) onPointerUp.Raise(e);
}
void Selectable::OnPointerEnter(PointerEventData& e) {
    hovered_ = true;
    ApplyState();
    onPointerEnter.Raise(e);
}
void Selectable::OnPointerExit(PointerEventData& e) {
    hovered_ = false;
    ApplyState();
    onPointerExit.Raise(e);
}

// --- Button ---

void Button::OnPointerClick(PointerEventData&) { Press(); }
void Button::Press() {
    // Checked here because code can call Press() directly, without a pointer event.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

// --- Toggle ---

void Toggle::DeclareFields(FieldSet<Toggle>& f) {
    ENGINE_FIELDS(f, m_IsOn, m_Group, m_Graphic);
}

void Toggle::setGroup(ToggleGroup* g) {
    // The old group is left first, so that two groups never hold this toggle. While inactive it
    // joins no list; OnEnable registers it later.
    if (auto* old = m_Group.get()) old->UnregisterToggle(this);
    m_Group = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (m_IsOn) g->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (auto* g = m_Group.get()) g->RegisterToggle(this);
    ShowGraphic();
}
void Toggle::OnDisable() {
    if (auto* g = m_Group.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}
void Toggle::Start() {
    // Settles an authored on state silently: the others in the group go off without raising
    // onValueChanged.
    if (auto* g = m_Group.get(); g && m_IsOn) g->NotifyToggleOn(this, false);
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    setIsOn(!m_IsOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_IsOn) return;
    ToggleGroup* g = m_Group.get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && g && isActiveAndEnabled() && !g->allowSwitchOff()) {
        auto act = g->ActiveToggles();
        if (act.size() == 1 && act[0] == this) return;
    }
    // Stored before the group and the listeners hear of it, so both see the new state. When B is
    // switched on while A is on, A goes off and raises its event first, then B raises its own.
    m_IsOn = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Raise(m_IsOn);
}

void Toggle::ShowGraphic() {
    if (auto* gr = m_Graphic.get()) gr->setEnabled(m_IsOn);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    // A second entry would make ActiveToggles() list the toggle twice, and the size test in
    // Toggle::Set would no longer recognise the last one on.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.push_back(t);
}
void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Walks a copy, because a listener may enable, disable or regroup toggles and so change
    // toggles_ during the loop.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = r.get();
        if (!t || t == on || !t->m_IsOn) continue;
        t->m_IsOn = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Raise(false);
    }
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> r;
    for (auto& t : toggles_)
        if (t && t->m_IsOn) r.push_back(t.get());
    return r;
}
bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }
Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto a = ActiveToggles();
    return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = m_AllowSwitchOff;
    // Lifted for the loop, since Set(false) would otherwise refuse to turn off the last toggle
    // that is on.
    m_AllowSwitchOff = true;
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get()) t->Set(false, notify);
    m_AllowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    if (m_AllowSwitchOff || AnyTogglesOn()) return;
    for (auto& r : toggles_)
        if (Toggle* t = r.get()) {
            // The loop must end here: listeners may have changed toggles_ and left its iterator
            // invalid.
            t->setIsOn(true);
            return;
        }
}

// --- Slider ---

void Slider::DeclareFields(FieldSet<Slider>& f) {
    ENGINE_FIELDS(f, m_FillRect, m_HandleRect, m_Direction, m_MinValue, m_MaxValue, m_WholeNumbers, m_Value);
}

float Slider::ClampValue(float v) const {
    // The limits may be given in either order. A NaN or infinite value becomes the lower one.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    v = std::isfinite(v) ? Mathf::Clamp(v, lo, hi) : lo;
    return m_WholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by, so the position is 0.
    return m_MinValue == m_MaxValue ? 0 : Mathf::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}
// With limits 10 and 20, 0.25 gives 12.5, which Set() rounds to 13 when m_WholeNumbers is on.
void Slider::setNormalizedValue(float n) { setValue(Mathf::LerpUnclamped(m_MinValue, m_MaxValue, Mathf::Clamp01(n))); }

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (v == m_Value) {
        UpdateVisuals();
        return;
    }
    m_Value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(m_Value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings an authored value into range without raising onValueChanged.
    m_Value = ClampValue(m_Value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    bool reversed = m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (auto* fill = m_FillRect.get()) {
        Vec2 mn = fill->m_AnchorMin, mx = fill->m_AnchorMax;
        // At value 3 of 0..10, n is 0.3: the fill spans anchors 0 to 0.3, or 0.7 to 1 when
        // reversed. The other axis keeps its anchors.
        if (reversed) {
            set(mn, 1 - n);
            set(mx, 1);
        } else {
            set(mn, 0);
            set(mx, n);
        }
        fill->setAnchorMin(mn);
        fill->setAnchorMax(mx);
    }
    if (auto* handle = m_HandleRect.get()) {
        Vec2 mn = handle->m_AnchorMin, mx = handle->m_AnchorMax;
        float at = reversed ? 1 - n : n;
        set(mn, at);
        set(mx, at);
        handle->setAnchorMin(mn);
        handle->setAnchorMax(mx);
    }
}

void Slider::FollowPointer(const PointerEventData& e) {
    // The track is the rectangle the fill or handle moves in, else the slider itself.
    RectTransform* track = nullptr;
    if (auto* h = m_HandleRect.get()) track = h->parentRect();
    if (!track)
        if (auto* f = m_FillRect.get()) track = f->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    Vec2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, local)) return;
    Rect r = track->rect();
    bool vertical = m_Direction == Direction::BottomToTop || m_Direction == Direction::TopToBottom;
    // r.x and r.y are the low edges in local space: with r.x = -100 and width 200, local.x = 50
    // gives 0.75, or 0.25 once reversed below. A track without size gives 0 instead of a division
    // by zero, and positions beyond the ends are clamped by setNormalizedValue().
    float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    if (m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Asked again because the press listeners have just run and may have switched the widget off.
    if (IsInteractable()) FollowPointer(e);
}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}


ENGINE_REGISTER(Button)
ENGINE_REGISTER(Toggle)
ENGINE_REGISTER(ToggleGroup)
ENGINE_REGISTER(Slider)
} // namespace eng
