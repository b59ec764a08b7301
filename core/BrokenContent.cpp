/*
 * Keeps the first start-up failure in one shared state and turns it into a notice. Report fills
 * that state, the getters read it, and ShowScreen empties the scene and builds a canvas around the
 * stored message. Report has to come before ShowScreen, since the text is copied into the new
 * screen when it is built.
 */
#include "core/BrokenContent.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace game {
namespace {
struct State {
    bool failed = false;
    std::string message;
    int exitCode = BrokenContent::kExitCode;
};
// Built on first use, so a Report made while other static objects are being set up still finds it
// ready.
State& S() {
    static State s;
    return s;
}
} // namespace

void BrokenContent::Report(const std::string& what, int exitCode) {
    eng::Log::Error("the game cannot start: {}", what);
    auto& s = S();
    if (s.failed) return;
    s.failed = true;
    s.message = what;
    s.exitCode = exitCode;
}

int BrokenContent::exitCode() { return S().exitCode; }

bool BrokenContent::failed() { return S().failed; }
const std::string& BrokenContent::message() { return S().message; }
void BrokenContent::Clear() { S() = State{}; }

void BrokenContent::ShowScreen() {
    // Nothing of the broken start-up may stay: its routines would go on waiting behind the notice.
    std::vector<eng::GameObject*> roots = eng::Scene::roots();
    for (eng::GameObject* go : roots) eng::Destroy(go);
    // With anchors from 0.1 to 0.9 and no extra size, the text box covers 80% of each side: 1536
    // by 864 units at the 1920 by 1080 reference size.
    const eng::Json screen = {
        {"name", "BrokenContent"},
        {"components",
         {{{"type", "RectTransform"}},
          {{"type", "Canvas"}, {"m_RenderMode", 0}, {"m_SortingOrder", 32000}},
          {{"type", "CanvasScaler"}, {"m_UiScaleMode", 1}, {"m_ReferenceResolution", {1920, 1080}}, {"m_MatchWidthOrHeight", 0.5}}}},
        {"children",
         {{{"name", "Background"},
           {"components",
            {{{"type", "RectTransform"}, {"m_AnchorMin", {0, 0}}, {"m_AnchorMax", {1, 1}}, {"m_SizeDelta", {0, 0}}},
             {{"type", "Image"}, {"m_Color", "#1E2A44"}}}}},
          {{"name", "Message"},
           {"components",
            {{{"type", "RectTransform"}, {"m_AnchorMin", {0.1, 0.1}}, {"m_AnchorMax", {0.9, 0.9}}, {"m_SizeDelta", {0, 0}}},
             {{"type", "Text"},
              {"m_Text", "The game cannot start.\n\n" + message() + "\n\nClose the window to quit."},
              {"m_FontSize", 48},
              {"m_Alignment", 4},
              {"m_Color", "#FFFFFF"}}}}}}}};
    eng::Templates::Instantiate(screen, "broken-content");
}

} // namespace game
