/*
 * Plays a pretend rewarded video as a full-screen panel with a countdown. Install sets a player
 * that calls Show, which builds the panel from a template, stores the callback and wires the close
 * button; Start then runs the countdown. Running out of time and pressing close both finish in
 * End, while OnDestroy covers a panel removed in any other way. The stored callback marks the
 * video as unfinished: whoever reports the result empties it first, so the result is given once.
 */
#include "services/StandinVideoPanel.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

eng::Json Rect(eng::Json anchorMin, eng::Json anchorMax, eng::Json pos, eng::Json size) {
    return {{"type", "RectTransform"}, {"m_AnchorMin", anchorMin}, {"m_AnchorMax", anchorMax}, {"m_AnchoredPosition", pos}, {"m_SizeDelta", size}};
}

// Best fit lets long text, such as a placement name, shrink from fontSize down to 14 to stay
// inside its box. Labels are no raycast targets, so the "X" does not take presses meant for the
// button under it.
eng::Json Label(const std::string& name, eng::Json pos, eng::Json size, const std::string& text, int fontSize, const char* color) {
    return {{"name", name},
            {"components",
             {Rect({0.5, 0.5}, {0.5, 0.5}, pos, size),
              {{"type", "Text"}, {"m_Text", text}, {"m_FontSize", fontSize}, {"m_Color", color}, {"m_Alignment", 4}, {"m_RaycastTarget", false},
               {"m_BestFit", true}, {"m_MinSize", 14}, {"m_MaxSize", fontSize}}}}};
}

// Over everything the game draws, the popups and the curtain included.
eng::Json PanelTemplate(const std::string& placement) {
    // Show finds the countdown and the button by the paths "panel/text-count" and
    // "panel/button-close", so renaming those children here would leave the count blank or the
    // button dead. The "screen" image stretches over the whole canvas and is a raycast target, to
    // catch presses beside the panel. The close button sits flush in the panel's corner: 400 + 50
    // is half of 900, and 180 + 50 is half of 460.
    return {{"name", "StandinVideo"},
            {"components",
             {{{"type", "RectTransform"}},
              {{"type", "Canvas"}, {"m_RenderMode", 0}, {"m_OverrideSorting", true}, {"m_SortingOrder", 30000}},
              {{"type", "CanvasScaler"}, {"m_UiScaleMode", 1}, {"m_ReferenceResolution", {1080, 1920}}, {"m_MatchWidthOrHeight", 0.5}}}},
            {"children",
             {{{"name", "screen"},
               {"components", {Rect({0, 0}, {1, 1}, {0, 0}, {0, 0}), {{"type", "Image"}, {"m_Color", "#0B0F18F2"}, {"m_RaycastTarget", true}}}}},
              {{"name", "panel"},
               {"components",
                {Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {900, 460}),
                 {{"type", "Image"}, {"m_Color", "#2E3A59"}, {"m_Shape", 1}, {"m_CornerRadius", 48}, {"m_RaycastTarget", true}}}},
               {"children",
                {Label("title", {0, 150}, {760, 90}, "VIDEO AD", 64, "#FFD166"),
                 Label("text-placement", {0, 70}, {760, 50}, placement, 30, "#AEB8CC"),
                 Label("text-count", {0, -40}, {760, 110}, "", 52, "#FFFFFF"),
                 Label("text-hint", {0, -150}, {800, 50}, "closing it early gives no reward", 30, "#AEB8CC"),
                 {{"name", "button-close"},
                  {"components",
                   {Rect({0.5, 0.5}, {0.5, 0.5}, {400, 180}, {100, 100}),
                    {{"type", "Image"}, {"m_Color", "#EF476F"}, {"m_Shape", 1}, {"m_CornerRadius", 24}, {"m_RaycastTarget", true}},
                    {{"type", "Button"}}}},
                  {"children", {Label("text", {0, 0}, {80, 90}, "X", 52, "#FFFFFF")}}}}}}}}};
}

} // namespace

void StandinVideoPanel::Install(float seconds) {
    if (seconds <= 0) {
        svc::StandinVideo::player = nullptr;
        return;
    }
    svc::StandinVideo::player = [seconds](const std::string& placement, svc::StandinVideo::Done done) {
        // Show gets a copy of the callback, so the original is still there to answer false when no
        // panel could be made.
        if (!Show(placement, seconds, done) && done) done(false);
    };
}

StandinVideoPanel* StandinVideoPanel::Show(const std::string& placement, float seconds, svc::StandinVideo::Done done) {
    eng::GameObject* go = eng::Templates::Instantiate(PanelTemplate(placement), "standin-video");
    if (!go) {
        eng::Log::Error("the stand-in video could not be shown for {}", placement);
        return nullptr;
    }
    eng::DontDestroyOnLoad(go);
    auto* panel = go->AddComponent<StandinVideoPanel>();
    // The fields are filled before Start runs, since the countdown reads m_left as soon as it
    // begins.
    panel->m_placement = placement;
    panel->m_left = seconds;
    panel->m_done = std::move(done);
    if (eng::Transform* t = go->transform().Find("panel/text-count")) panel->m_count = t->gameObject().GetComponent<eng::Text>();
    if (eng::Transform* t = go->transform().Find("panel/button-close"))
        if (auto* b = t->gameObject().GetComponent<eng::Button>()) panel->m_subs.Add(b->onClick, panel, &StandinVideoPanel::CloseOnclick);
    panel->ShowCount();
    eng::Log::Info("the stand-in video plays for {} ({} s)", placement, seconds);
    return panel;
}

void StandinVideoPanel::Start() { StartRoutine(IPlay()); }

void StandinVideoPanel::OnDestroy() {
    m_subs.Clear();
    // Torn down unseen (the game closing): the video was not watched.
    if (m_done) {
        // The member is emptied before the call, so nothing the callback sets off can report a
        // second result.
        auto done = std::move(m_done);
        m_done = nullptr;
        done(false);
    }
}

void StandinVideoPanel::ShowCount() {
    // Rounding up makes 0.4 s read as 1, so 0 shows only when the time is used up.
    if (m_count) m_count->setText(fmt::format("Reward in {} s", static_cast<int>(std::ceil(std::max(m_left, 0.0f)))));
}

// Real time: the game is paused behind a full-screen ad.
eng::Routine StandinVideoPanel::IPlay() {
    while (m_left > 0) {
        // The last step is cut to what remains, so m_left ends at zero: 2.5 s runs as steps of 1,
        // 1 and 0.5, and the text shows 3, 2, 1, 0.
        const float step = std::min(1.0f, m_left);
        co_await eng::Wait::RealSeconds{step};
        m_left -= step;
        ShowCount();
    }
    End(true);
}

void StandinVideoPanel::CloseOnclick() { End(false); }

void StandinVideoPanel::End(bool earned) {
    // An empty callback means the result was already given, for example when close is pressed just
    // as the countdown ends.
    if (!m_done) return;
    auto done = std::move(m_done);
    // This must come before Destroy, or OnDestroy would find the callback and report false after a
    // video that was earned.
    m_done = nullptr;
    eng::Log::Info("the stand-in video for {} {}", m_placement, earned ? "ran to its end" : "was closed early");
    StopAllRoutines();
    eng::Destroy(&gameObject());
    // The callback comes last and from a local copy, so it does not depend on the panel, which is
    // already marked for destruction.
    done(earned);
}

ENGINE_REGISTER(StandinVideoPanel)
} // namespace game
