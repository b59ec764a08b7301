#pragma once
// Text and fade helpers for HUD pieces whose text may be a UI text or a world-space text.
#include "engine/anim/Tintable.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game::hud {

// The world-space text of an object or of its children.
inline eng::TextRenderer* WorldTextOf(eng::GameObject& go) { return go.GetComponentInChildren<eng::TextRenderer>(true); }

// Writes the first text found on the object or below it (UI or world); nothing when there is none.
inline void SetAnyText(eng::GameObject* go, const std::string& text) {
    if (!go) return;
    if (auto* t = go->GetComponentInChildren<eng::Text>(true)) {
        t->setText(text);
        return;
    }
    if (auto* w = go->GetComponentInChildren<eng::TextRenderer>(true)) w->setText(text);
}
inline void SetAnyText(eng::GameObject& go, const std::string& text) { SetAnyText(&go, text); }

inline void Show(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

} // namespace game::hud

#include "engine/render/SkeletonRenderer.h"

namespace game::hud {

// Dresses a skeleton in a skin; the name is kept for a skeleton that is not built yet.
inline void DressSkin(eng::SkeletonRendererBase* s, const std::string& skin) {
    if (!s) return;
    s->m_initialSkinName = skin;
    if (s->valid()) s->skeleton().SetSkin(skin);
}

// Plays an animation on a track (0 unless told); `done` runs when a one-shot animation completes
// (at once when the skeleton has no such animation, so a missing clip never stalls the flow).
inline void PlayAnim(eng::SkeletonRendererBase* s, const std::string& name, bool loop, std::function<void()> done = nullptr,
                     int track = 0) {
    if (s && s->valid()) {
        if (auto entry = s->state().SetAnimation(track, name, loop)) {
            if (done) entry->Complete.Add([done](eng::TrackEntry&) { done(); });
            return;
        }
    }
    if (done) done();
}

} // namespace game::hud
