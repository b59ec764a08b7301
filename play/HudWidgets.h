#pragma once
// Writes what the HUD and the panels show into their authored widgets, when the object carries one.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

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

} // namespace game::hud
