#pragma once
// What the level benchmarks share: the game booted headless into a level with its input script,
// its frames as the app makes them, and a plain Box2D copy of its bodies.
#include "app/GameWiring.h"
#include "bench/CopyWorld.h"
#include "core/GameBoot.h"
#include "core/LevelManager.h"
#include "core/MainModel.h"
#include "engine/assets/Catalogue.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace benchrun {

constexpr float kFrame = 1.0f / 60.0f;

// Objects of a template, nested instances counted as one each (they are small).
inline int CountObjects(const nlohmann::json& o) {
    int n = 1;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
        for (const auto& child : *c) n += CountObjects(child);
    return n;
}

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The game as the app boots it, headless, on a throw-away saved game that points at `pick`, its
// input script (if the level has one) loaded as from the app's start.
// `first` asks for a level directly (a Run or Fly level, as the mega spin starts it).
inline bool BootInto(int world, int level, const std::string& script, game::FirstLevel first = {}) {
    eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
    eng::PrefStore::SetInt("world-level", world);
    eng::PrefStore::SetInt("map-level", level);
    game::MainModel::Reset();
    eng::Input::Install();
    if (!script.empty()) eng::ScriptedInput::LoadText(script);
    eng::DeviceProfile profile = eng::Device::profile();
    profile.screenWidth = 960;
    profile.screenHeight = 540;
    profile.safeArea = {0, 0, 960, 540};
    eng::Device::Set(profile);
    eng::ScreenMetrics::SetSize(960, 540);
    game::ConnectGame();
    game::GameBootOptions boot;
    boot.audio = false;
    boot.playAtOnce = first;  // the scripts are timed from the start into the level
    return game::GameBoot::Start(boot);
}

// Owns the benchmarks' subscriptions to the game's events that outlast a call: TearDown removes
// them, so no handler of a finished run writes into a flag that is gone.
inline const int kBenchEvents = 0;

inline void TearDown() {
    game::LevelManager::levelLoadedEvent.RemoveOwner(&kBenchEvents);
    game::GameController::finishEvent.RemoveOwner(&kBenchEvents);
    eng::ScriptedInput::Clear();
    eng::Runtime::Reset();
    game::MainModel::Reset();
    eng::PrefStore::Close();
    eng::Catalogue::Clear();
    eng::Input::Reset();
}

// One frame as the app makes it headless: bundles being read land before the frame.
inline void Frame() {
    while (eng::Http::queued() + eng::Http::active() > 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
    eng::Runtime::Step(kFrame);
}

// Plays frames until the level has loaded (or 30 s of app time have passed), then until
// `playFrom`, the app time at which the demo scripts start the ball rolling; false when it never loaded.
inline bool WaitForLevel(double playFrom) {
    bool loaded = false;
    // Removed before `loaded` goes: a later load must not write into it.
    const eng::EventToken token = game::LevelManager::levelLoadedEvent.Add([&loaded](game::LevelManager*) { loaded = true; });
    while (!loaded && eng::Time::unscaledTime() < 30) Frame();
    while (eng::Time::unscaledTime() < playFrom) Frame();
    game::LevelManager::levelLoadedEvent.Remove(token);
    return loaded;
}

// Boots the level and plays it up to the app time at which the demo scripts start the ball
// rolling; `home` turns true when the ball reaches the home. Reports on `st` and returns false when
// the game did not boot or the level did not start.
constexpr double kPlayFrom = 8.0;
constexpr double kMaxPlay = 40.0;  // seconds of play at most
inline bool PlayUpToTheRoll(benchmark::State& st, int world, int level, const std::string& script, bool& home) {
    if (!BootInto(world, level, script)) {
        st.SkipWithError("the game did not boot");
        return false;
    }
    home = false;
    // Until TearDown, which each run calls while `home` is still there.
    game::GameController::finishEvent.Add(&kBenchEvents, [&home](eng::Vec2, eng::Vec2) { home = true; });
    if (!WaitForLevel(kPlayFrom)) {
        st.SkipWithError("the level did not start");
        TearDown();
        return false;
    }
    return true;
}

inline double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }


} // namespace benchrun
