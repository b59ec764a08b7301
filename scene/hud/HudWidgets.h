#pragma once
// Writes what the HUD and the panels show into their authored widgets, when the object carries one.
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>

namespace game::hud {

inline void SetText(const eng::Ref<eng::GameObject>& go, const std::string& text) {
    if (eng::GameObject* g = go.get())
        if (auto* t = g->GetComponent<eng::Text>()) t->setText(text);
}

inline void SetFill(const eng::Ref<eng::GameObject>& go, float amount) {
    if (eng::GameObject* g = go.get())
        if (auto* i = g->GetComponent<eng::Image>()) i->setFillAmount(amount);
}

inline void SetSlider(const eng::Ref<eng::GameObject>& go, float value) {
    if (eng::GameObject* g = go.get())
        if (auto* s = g->GetComponent<eng::Slider>()) s->setValue(value);
}

inline void SetTint(eng::GameObject* go, eng::Color c) {
    if (go)
        if (auto* g = go->GetComponent<eng::Graphic>()) g->SetTint(c);
}

// The anchored position on a UI rectangle; the local position elsewhere.
inline void SetAnchored(const eng::Ref<eng::GameObject>& go, std::optional<float> x, std::optional<float> y) {
    eng::GameObject* g = go.get();
    if (!g) return;
    if (auto* rt = g->GetComponent<eng::RectTransform>()) {
        eng::Vec2 p = rt->anchoredPosition();
        rt->setAnchoredPosition({x.value_or(p.x), y.value_or(p.y)});
        return;
    }
    eng::Vec3 p = g->transform().localPosition();
    g->transform().setLocalPosition({x.value_or(p.x), y.value_or(p.y), p.z});
}

// Fades a UI graphic's own alpha; the tween ends with the graphic.
inline eng::Tween FadeGraphic(eng::Graphic* g, float alpha, float duration) {
    eng::Ref<eng::Graphic> ref = g;
    eng::Tween t = eng::Tweens::To([ref] { return ref.get() ? ref->color().a : 0.0f; },
                                   [ref](float a) {
                                       if (eng::Graphic* x = ref.get()) {
                                           eng::Color c = x->color();
                                           c.a = a;
                                           x->setColor(c);
                                       }
                                   },
                                   alpha, duration);
    if (g) t.SetTarget(g);
    return t;
}

// Fades every UI graphic of an object and its children.
inline void FadeGraphics(eng::GameObject& go, float alpha, float duration) {
    for (eng::Graphic* g : go.GetComponentsInChildren<eng::Graphic>(true)) FadeGraphic(g, alpha, duration);
}

inline void SetAlpha(eng::Graphic* g, float alpha) {
    if (!g) return;
    eng::Color c = g->color();
    c.a = alpha;
    g->setColor(c);
}

// Taps on an authored button run the handler, for as long as the subscriptions hold.
inline void Bind(eng::Subscriptions& subs, const eng::Ref<eng::Button>& button, std::function<void()> handler) {
    if (eng::Button* b = button.get()) subs.Add(b->onClick, std::move(handler));
}

} // namespace game::hud
