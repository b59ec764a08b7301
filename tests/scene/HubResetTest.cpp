// Each hub's reset comes from the same list that declares its events, and a component's handlers
// go with it.
#include "core/DecorController.h"
#include "core/MainController.h"
#include "core/SystemController.h"
#include "engine/scene/GameObject.h"
#include "play/hub/CutSceneController.h"
#include "scene/hud/DezEzurManager.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudEffects.h"
#include "scene/hud/HudFlyIns.h"
#include "play/ball/InputController.h"
#include "scene/hud/LevelProgressUI.h"
#include "play/ball/PlayerMovement.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace game;

namespace {

// Calls f(hub name, event) for every event on every hub's list.
template <typename F> void ForEachHubEvent(F&& f) {
// A hub's list calls the macro it is given once per event, with the name first. The trailing
// arguments, such as the signature, are swallowed, and what is left is a call of f. Each hub needs
// its own macro because the list holds bare names that must be qualified with the right class.
#define VISIT_GC(name, ...) f("GameController", GameController::name);
#define VISIT_CS(name, ...) f("CutSceneController", CutSceneController::name);
#define VISIT_MC(name, ...) f("MainController", MainController::name);
#define VISIT_SC(name, ...) f("SystemController", SystemController::name);
#define VISIT_IC(name, ...) f("InputController", InputController::name);
#define VISIT_DC(name, ...) f("DecorController", DecorController::name);
    GAME_CONTROLLER_EVENTS(VISIT_GC)
    CUT_SCENE_CONTROLLER_EVENTS(VISIT_CS)
    MAIN_CONTROLLER_EVENTS(VISIT_MC)
    SYSTEM_CONTROLLER_EVENTS(VISIT_SC)
    INPUT_CONTROLLER_ACTIONS(VISIT_IC)
    DECOR_CONTROLLER_EVENTS(VISIT_DC)
#undef VISIT_GC
#undef VISIT_CS
#undef VISIT_MC
#undef VISIT_SC
#undef VISIT_IC
#undef VISIT_DC
}

// Total of handlers over the six hubs. The lambda is generic because events with different
// signatures have different types.
std::size_t HubHandlers() {
    std::size_t n = 0;
    ForEachHubEvent([&](const char*, const auto& e) { n += e.Count(); });
    return n;
}

// Must cover the same hubs as ForEachHubEvent. A hub visited there but not reset here would keep
// its handlers and fail the first test below.
void ResetHubs() {
    GameController::ClearAll();
    CutSceneController::ClearAll();
    MainController::ClearAll();
    SystemController::ClearAll();
    InputController::ClearActions();
    DecorController::ClearAll();
}

// The hubs' events are static and outlive a test, so they are emptied on both sides of it.
// Clearing after the base set-up gives a count of zero to start from, and clearing before the base
// tear-down drops the handlers while the engine is still up.
class HubResetTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetHubs();
    }
    void TearDown() override {
        ResetHubs();
        EngineTest::TearDown();
    }
};

} // namespace

// Puts one handler on each listed event, resets, and expects each to be empty. The count in
// between proves that the handlers really were added. A failure prints the hub's name.
TEST_F(HubResetTest, EveryListedEventOfEveryHubIsClearedByItsReset) {
    std::size_t added = 0;
    ForEachHubEvent([&](const char*, auto& e) {
        // Takes any arguments, so the same lambda fits every event signature.
        e.Add([](auto&&...) {});
        ++added;
    });
    ASSERT_EQ(HubHandlers(), added);
    ResetHubs();
    ForEachHubEvent([](const char* hub, const auto& e) { EXPECT_TRUE(e.Empty()) << hub; });
}

TEST_F(HubResetTest, AComponentDestroyedMidRunLeavesNoHandlerOnAnyHub) {
    // The component type is a template argument and cannot be stored in a table, so each row wraps
    // its AddComponent call in a function.
    struct Case {
        const char* name;
        std::function<void(eng::GameObject*)> add;
    };
    const std::vector<Case> cases = {
        {"DezEzurManager", [](eng::GameObject* g) { g->AddComponent<DezEzurManager>(); }},
        {"InputController", [](eng::GameObject* g) { g->AddComponent<InputController>(); }},
        {"PlayerMovement", [](eng::GameObject* g) { g->AddComponent<PlayerMovement>(); }},
        {"HudFlyIns", [](eng::GameObject* g) { g->AddComponent<HudFlyIns>(); }},
        {"ScoreUI", [](eng::GameObject* g) { g->AddComponent<ScoreUI>(); }},
        {"LevelProgressUI", [](eng::GameObject* g) { g->AddComponent<LevelProgressUI>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Measured afresh for each component, so a handler left by one row does not also fail the
        // rows after it.
        std::size_t before = HubHandlers();
        auto* go = eng::GameObject::Create(c.name);
        c.add(go);
        Frames(1);
        // A component that subscribes to nothing would pass the final comparison without testing
        // anything, so the count must rise first.
        ASSERT_GT(HubHandlers(), before);
        eng::Destroy(go);
        Frames(1);
        EXPECT_EQ(HubHandlers(), before);
    }
}

// An event declared in a hub by hand, outside its list, would be missed by the reset: the hub
// headers declare none. Found by name so the check follows a header that moves.
TEST(HubListTest, NoHubDeclaresAnEventOutsideItsList) {
    namespace fs = std::filesystem;
    // Header name paired with the exact text that expands its list into events. The search is
    // literal, so a change of spacing or macro name in a header has to be repeated here.
    const std::vector<std::pair<std::string, std::string>> hubs = {
        {"GameController.h", "GAME_CONTROLLER_EVENTS(ENG_HUB_EVENT)"},
        {"CutSceneController.h", "CUT_SCENE_CONTROLLER_EVENTS(ENG_HUB_EVENT)"},
        {"MainController.h", "MAIN_CONTROLLER_EVENTS(ENG_HUB_EVENT)"},
        {"SystemController.h", "SYSTEM_CONTROLLER_EVENTS(ENG_HUB_EVENT)"},
        {"InputController.h", "INPUT_CONTROLLER_ACTIONS(ENG_HUB_EVENT)"},
        {"DecorController.h", "DECOR_CONTROLLER_EVENTS(ENG_HUB_EVENT)"},
    };
    const fs::path root = GAME_SOURCE_DIR;
    std::vector<fs::path> found(hubs.size());
    // Written with an explicit iterator because skipping a folder needs disable_recursion_pending
    // on the iterator itself. The continue still advances it, past the skipped folder.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || name.starts_with("build") || name == "tests")) {
            it.disable_recursion_pending();
            continue;
        }
        // If two folders hold a header of the same name, the one visited last is checked.
        for (std::size_t i = 0; i < hubs.size(); ++i)
            if (name == hubs[i].first) found[i] = it->path();
    }
    // Line comments are removed first, so a mention of "Event<" in one does not count as a
    // declaration. Block comments are left in.
    const std::regex comment("//[^\n]*");
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        SCOPED_TRACE(hubs[i].first);
        ASSERT_FALSE(found[i].empty());
        std::ifstream in(found[i]);
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = std::regex_replace(text.str(), comment, "");
        EXPECT_NE(code.find(hubs[i].second), std::string::npos);
        // Bans the text anywhere in the remaining code: a line such as "static Event<int> x;"
        // fails, while events made by the list macro never spell it out.
        EXPECT_EQ(code.find("Event<"), std::string::npos);
    }
}
