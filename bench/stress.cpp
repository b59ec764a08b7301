// The stress figures: how the frame's cost follows what is added to a level. Each figure is a
// ratio of two measurements made side by side in this one run, the two sides taken in turn over
// several rounds and the fastest of each kept (noise on a shared machine only adds):
//   static_coins   World 1 level 7 plus 3,000 static coins out of view / the level alone
//   physics_coins  the level, the ball idle, plus 1,000 dynamic physics coins / raw Box2D stepping
//                  a copy of the same bodies made before their first step, a second of each in
//                  turn; a round whose two worlds' contacts or sleeping differ gives no figure
//   hud            the level's frame / the same frame with the HUD canvas disabled, the ball idle
//                  so that only the HUD's timers change (once a second); one game, its HUD on
//                  and off in turn every second of play
//   physics_100    the engine's physics / raw Box2D, 100 bodies over a ground
//   logic_w7       World 7 level 2, played by its script / the same level with its monsters'
//                  behaviours disabled once it starts (it has no moving mechanisms)
//   ride           Run level 1 in its chase (the ball on its pet mount, the autopilot, the wolf),
//                  played by its script / the same level with the mount and the wolf taken away
//                  and the ball carried along the course at the mount's pace
//   view_10k       the level, the ball idle, with 10,000 coins in the camera's view / with 1,000
//   teardown_20k   destroying 20,000 coins placed out of view / destroying 2,000
//   spawn_20k      placing 20,000 coins out of view (each subscribes to the game's events) / 2,000
// The three last are scalings: linear cost gives 10 (aim <= 12).
// Times are the thread's CPU time. `--quick` plays fewer frames and one round, `--rounds=N` N
// rounds of the full frames, `--only=NAME` one figure and `--side=1|2` only its first or second
// side (for callgrind).
#include "bench/PhysicsWorlds.h"
#include "bench/LevelRun.h"

#include "core/LevelManager.h"
#include "core/GameSceneManager.h"
#include "monsters/base/ObjectBase.h"
#include "play/ball/PlayerMovement.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/render/camera/Camera.h"
#include "engine/platform/Http.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace benchrun;

constexpr double kPlayFrom = 8.0;  // app time at which the demo scripts start the ball rolling
constexpr int kWorld = 0, kLevel = 6;  // World 1 level 7

double CpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int g_frames = 600;
std::string g_only;  // one figure's name: only that figure's sides are played
int g_side = 0;      // 1 or 2: only the first (divided) or the second side of a level figure
int g_rounds = 5;
std::string g_script;

enum class Extra { None, StaticCoins, PhysicsCoins, LogicOff };

// World 7 level 2: the costliest of the shipped levels to play.
constexpr int kLogicWorld = 6, kLogicLevel = 1;
std::string g_logicScript;

// The level's monsters stop thinking (their behaviours disabled; World 7 level 2 has no moving
// mechanisms, only pickups, check points and hazards): what is left is the level's frame
// without their logic.
void LogicOff() {
    for (auto* enemy : eng::Scene::FindObjectsOfType<game::ObjectBase>()) enemy->setEnabled(false);
}

// Far below the level, where the camera never looks.
constexpr float kAwayY = -400;

void AddStaticCoins(int n) {
    for (int i = 0; i < n; ++i) {
        eng::InstantiateOptions opt;
        opt.position = eng::Vec3{(i % 100) * 1.5f - 75.0f, kAwayY - (i / 100) * 1.5f, 0};
        eng::Templates::Instantiate("collect/coin", opt);
    }
}

// A floor out of view and the coins in rows above it, close enough that their pickup triggers
// touch their neighbours' while they fall and settle.
void AddPhysicsCoins(int n) {
    auto* floor = eng::GameObject::Create("stress-floor");
    floor->transform().setPosition({0, kAwayY, 0});
    floor->AddComponent<eng::BoxCollider2D>()->size = {80, 1};
    for (int i = 0; i < n; ++i) {
        eng::InstantiateOptions opt;
        opt.position = eng::Vec3{(i % 50) * 0.6f - 15.0f, kAwayY + 1.0f + (i / 50) * 0.6f, 0};
        eng::Templates::Instantiate("collect/coin-physics", opt);
    }
}

struct Played {
    double frameUs = 0, box2dUs = 0;
    ContactTally game, copy;  // the two worlds' contacts after each frame (with a copy)
    long long steps = 0;
};

// The game booted into the level (its input script given) and played up to the moment the ball
// may roll; false, with the game torn down, when it did not get there.
bool StartLevel(const std::string& script, int world = kWorld, int level = kLevel) {
    if (!BootInto(world, level, script)) {
        std::fprintf(stderr, "the game did not boot\n");
        return false;
    }
    if (WaitForLevel(kPlayFrom)) return true;
    std::fprintf(stderr, "the level did not start\n");
    TearDown();
    return false;
}

// The engine's physics steps so far.
long long EngineSteps() { return eng::physics_detail::World::Get().contacts.stepIndex; }

// n coins spread over the camera's view, none within reach of the idle ball.
void AddCoinsInView(int n) {
    eng::Camera* cam = eng::Camera::main();
    auto* ball = eng::Scene::FindObjectOfType<game::PlayerMovement>();
    if (!cam || !ball) {
        std::fprintf(stderr, "no camera or no ball: no coins in view\n");
        return;
    }
    const eng::Vec3 c = cam->transform().position();
    const eng::Vec3 b = ball->transform().position();
    const float h = cam->orthographicSize() * 0.8f, w = h * 960.0f / 540.0f;
    const int cols = 200;
    const int rows = (n + cols - 1) / cols;
    for (int i = 0, placed = 0; placed < n; ++i) {
        const float x = c.x - w + 2 * w * static_cast<float>(i % cols) / cols;
        const float y = c.y - h + 2 * h * static_cast<float>((i / cols) % rows) / static_cast<float>(rows);
        if (std::abs(x - b.x) < 2.5f && std::abs(y - b.y) < 2.5f) continue;
        eng::InstantiateOptions opt;
        opt.position = eng::Vec3{x, y, 0};
        eng::Templates::Instantiate("collect/coin", opt);
        ++placed;
    }
}

// The level, the ball idle, with n coins in view: microseconds a frame.
double ViewSide(int n) {
    if (!StartLevel(std::string())) return 0;
    AddCoinsInView(n);
    for (const long long s = EngineSteps(); EngineSteps() == s;) Frame();
    Frame();
    const int frames = std::max(30, g_frames / 5);
    const double t0 = CpuNow();
    for (int i = 0; i < frames; ++i) Frame();
    const double us = (CpuNow() - t0) / frames * 1e6;
    TearDown();
    return us;
}

// n coins placed out of view and then destroyed: microseconds to place them (`spawnUs`: their
// instantiation, each subscribing to the game's events) and to destroy them (`teardownUs`: the
// calls and the frame that takes them away, each unsubscribing).
// The coins destroyed and the frame that takes them away, a function of its own for a profile
// (`--toggle-collect='*DestroyCoins*'`).
__attribute__((noinline)) void DestroyCoins(const std::vector<eng::GameObject*>& coins) {
    for (eng::GameObject* c : coins)
        if (c) eng::Destroy(c);
    Frame();
}

struct Scaling {
    double spawnUs = 0, teardownUs = 0;
};
Scaling SpawnAndTearDown(int n) {
    Scaling out;
    if (!StartLevel(std::string())) return out;
    std::vector<eng::GameObject*> coins;
    coins.reserve(static_cast<std::size_t>(n));
    double t0 = CpuNow();
    for (int i = 0; i < n; ++i) {
        eng::InstantiateOptions opt;
        opt.position = eng::Vec3{(i % 200) * 1.5f - 150.0f, kAwayY - (i / 200) * 1.5f, 0};
        coins.push_back(eng::Templates::Instantiate("collect/coin", opt));
    }
    out.spawnUs = (CpuNow() - t0) * 1e6;
    for (const long long s = EngineSteps(); EngineSteps() == s;) Frame();
    Frame();
    t0 = CpuNow();
    DestroyCoins(coins);
    out.teardownUs = (CpuNow() - t0) * 1e6;
    TearDown();
    return out;
}

// The level booted and played (by its input script when `scripted`) from the moment the ball may
// roll, `extra` added then, and g_frames frames timed. With `rawCopy`, a plain Box2D copy of the
// bodies as they were before their first step is stepped as the engine stepped (as many steps
// after each frame as the engine took in it), a second of each in turn; both worlds' contacts
// are tallied after every frame, untimed.
Played PlayLevel(Extra extra, bool scripted, bool rawCopy, bool logicLevel = false) {
    Played out;
    const std::string& script = logicLevel ? g_logicScript : g_script;
    if (!StartLevel(scripted ? script : std::string(), logicLevel ? kLogicWorld : kWorld, logicLevel ? kLogicLevel : kLevel))
        return out;
    if (extra == Extra::LogicOff) LogicOff();
    if (extra == Extra::StaticCoins) AddStaticCoins(3000);
    if (extra == Extra::PhysicsCoins) AddPhysicsCoins(1000);
    int bodies = 0, fixtures = 0;
    std::unique_ptr<CopiedWorld> raw;
    if (rawCopy) {
        // Copied right after an engine step, once the engine made the additions' contacts.
        for (const long long s = EngineSteps(); EngineSteps() == s;) Frame();
        raw = CopyWorld(*eng::physics_detail::World::Get().world, bodies, fixtures);
    } else {
        // The additions settle into the engine's lists: a frame of 1/60 s may take no physics
        // step, and the colliders are attached at the first one, which would then be timed.
        for (const long long s = EngineSteps(); EngineSteps() == s;) Frame();
    }

    if (!raw) {
        double t0 = CpuNow();
        for (int i = 0; i < g_frames; ++i) Frame();
        out.frameUs = (CpuNow() - t0) / g_frames * 1e6;
        TearDown();
        return out;
    }
    // The game and its copy a second (60 frames) at a time in turn, so that both sides see the
    // same machine. With `--side=2` the game is not played and the copy keeps the engine's
    // fixed-step clock itself.
    const float dt = eng::Time::fixedDeltaTime();
    const int vel = eng::Physics2D::velocityIterations(), pos = eng::Physics2D::positionIterations();
    const b2World& engineWorld = *eng::physics_detail::World::Get().world;
    double acc = 0, game = 0, copy = 0;
    // One frame of the game, returning the physics steps it took (with `--side=2`, the steps the
    // fixed-step clock would take).
    auto gameFrame = [&](bool timed) {
        if (g_side == 2) {
            int n = 0;
            for (acc += kFrame; acc >= dt - 1e-6; acc -= dt) ++n;
            return n;
        }
        const long long before = EngineSteps();
        const double t0 = CpuNow();
        Frame();
        if (timed) game += CpuNow() - t0;
        const int n = static_cast<int>(EngineSteps() - before);
        out.game.Count(engineWorld);
        return n;
    };
    auto copyFrame = [&](int n, bool timed) {
        if (g_side == 1) return;
        const double t0 = CpuNow();
        for (int k = 0; k < n; ++k) raw->Step(dt, vel, pos);
        if (timed) copy += CpuNow() - t0;
        out.copy.Count(*raw);
    };
    // The first frame wakes the additions (their hooks run then): both sides take it untimed.
    int first = gameFrame(false);
    copyFrame(first, false);
    out.steps = first;
    std::vector<int> steps(60);
    for (int done = 0; done < g_frames;) {
        const int n = std::min(60, g_frames - done);
        for (int i = 0; i < n; ++i) out.steps += steps[static_cast<std::size_t>(i)] = gameFrame(true);
        for (int i = 0; i < n; ++i) copyFrame(steps[static_cast<std::size_t>(i)], true);
        done += n;
    }
    out.frameUs = game / g_frames * 1e6;
    out.box2dUs = copy / g_frames * 1e6;
    raw.reset();
    TearDown();
    return out;
}

// The level's frame with its HUD (frameUs) and without (box2dUs), the ball idle. The HUD's timers
// change once a second, so each side is timed a whole second (60 frames) at a time, the HUD
// canvas on and off in turn in one game: both sides see the same machine and the same level. The
// frame after each switch settles the change and is not timed; every timed second counts.
Played HudSides() {
    Played out;
    if (!StartLevel(std::string())) return out;
    eng::GameObject* hud = eng::Scene::Find("HUD");
    eng::Canvas* canvas = hud ? hud->GetComponent<eng::Canvas>() : nullptr;
    if (!canvas) {
        std::fprintf(stderr, "no HUD canvas found\n");
        TearDown();
        return out;
    }
    constexpr int kSecond = 60;
    double on = 0, off = 0;
    auto second = [](eng::Canvas* c, bool show) {
        if (c->enabled() != show) c->setEnabled(show);
        Frame();
        double t0 = CpuNow();
        for (int i = 0; i < kSecond; ++i) Frame();
        return CpuNow() - t0;
    };
    const int seconds = std::max(1, g_frames / kSecond);
    for (int s = 0; s < seconds; ++s) {
        if (g_side != 2) on += second(canvas, true);
        if (g_side != 1) off += second(canvas, false);
    }
    out.frameUs = on / (seconds * kSecond) * 1e6;
    out.box2dUs = off / (seconds * kSecond) * 1e6;
    TearDown();
    return out;
}

// Engine physics against raw Box2D on the same 100 bodies, microseconds a step.
Played Physics100() {
    using namespace benchphys;
    constexpr int kSteps = 300;
    Played out;
    {
        Raw raw(100, 0);
        double t0 = CpuNow();
        for (int i = 0; i < kSteps; ++i) raw.world.Step(kDt, 8, 3);
        out.box2dUs = (CpuNow() - t0) / kSteps * 1e6;
    }
    BuildEngine(100, 0);
    double t0 = CpuNow();
    for (int i = 0; i < kSteps; ++i) eng::Runtime::Step(kDt);
    out.frameUs = (CpuNow() - t0) / kSteps * 1e6;
    eng::Runtime::Reset();
    return out;
}

// The timed frames of a ride side, a function of their own so that a profile can count only them
// (`valgrind --tool=callgrind --toggle-collect='*RideFrames*' ... --only=ride --side=1`).
__attribute__((noinline)) void RideFrames(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

// Run level 1, booted as the mega spin starts it and played into its chase. With `ride` false
// the mount and the wolf are taken away once the chase runs and the ball goes on at the mount's
// pace by itself.
double RideSide(bool ride, const std::string& script) {
    if (!BootInto(0, 0, script, game::FirstLevel{0, 0, game::PlayMode::Run})) {
        std::fprintf(stderr, "the game did not boot\n");
        return 0;
    }
    if (!WaitForLevel(9.0)) {
        std::fprintf(stderr, "the Run level did not start\n");
        TearDown();
        return 0;
    }
    if (!ride) {
        if (auto* ball = eng::Scene::FindObjectOfType<game::PlayerMovement>()) {
            eng::Transform* mount = ball->transform().parent();
            ball->transform().SetParent(ball->firstParent(), true);
            ball->setIsInLuma(false);
            if (mount && mount != ball->firstParent()) eng::Destroy(&mount->gameObject());
            // The ball goes on along the course at the mount's pace, the camera after it.
            ball->KinematicBody(true);
            if (auto* rb = ball->playerRigidbody.get()) rb->setVelocity({11, 0});
        }
        if (eng::GameObject* wolf = eng::Scene::Find("Wolf0")) eng::Destroy(wolf);
    }
    Frame();
    // The chase reaches the home in some eight seconds: the frames stay within it.
    const int frames = std::min(g_frames, 420);
    double t0 = CpuNow();
    RideFrames(frames);
    const double us = (CpuNow() - t0) / frames * 1e6;
    TearDown();
    return us;
}

struct Best {
    double v = std::numeric_limits<double>::max();
    void Take(double x) {
        if (x > 0) v = std::min(v, x);
    }
};

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0) {
            g_frames = 120;
            g_rounds = 1;
        } else if (std::strncmp(argv[i], "--only=", 7) == 0) {
            g_only = argv[i] + 7;
        } else if (std::strncmp(argv[i], "--side=", 7) == 0) {
            g_side = std::atoi(argv[i] + 7);
        } else if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            g_rounds = std::max(1, std::atoi(argv[i] + 9));
        }
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    g_script = ReadText(std::string(GAME_ASSETS_DIR) + "/../tests/scripts/World1-Level7.script");
    if (g_script.empty()) std::fprintf(stderr, "no input script for World 1 level 7: the ball stays put\n");
    eng::RenderSystem::Init(eng::BackendKind::Null, 960, 540, "bench");
    eng::Audio::Install(false);

    g_logicScript = ReadText(std::string(GAME_ASSETS_DIR) + "/../tests/scripts/World7-Level2.script");
    Best level, coins, idle, noHud, phys, physRaw, p100, p100Raw, ride, still, logic, noLogic;
    Best view1k, view10k, spawn2k, spawn20k, down2k, down20k;
    const std::string rideScript = ReadText(std::string(GAME_ASSETS_DIR) + "/../tests/scripts/Run-Level1.script");
    for (int r = 0; r < g_rounds; ++r) {
        // The sides of each figure in turn, so both see the same machine load.
        auto wanted = [](const char* name) { return g_only.empty() || g_only == name; };
        if (wanted("static_coins")) {
            if (g_side != 1) level.Take(PlayLevel(Extra::None, true, false).frameUs);
            if (g_side != 2) coins.Take(PlayLevel(Extra::StaticCoins, true, false).frameUs);
        }
        if (wanted("physics_coins")) {
            // The ball left alone: rolled by the script it takes pickups (the game destroys them,
            // the copy cannot) and feels forces the copy never gets, and the sides would part.
            Played p = PlayLevel(Extra::PhysicsCoins, false, true);
            if (g_side == 0) {
                std::printf("physics_coins over %lld steps: game %lld contacts, %lld touching, %lld bodies awake; "
                            "copy %lld, %lld, %lld\n",
                            p.steps, p.game.contacts, p.game.touching, p.game.awake, p.copy.contacts, p.copy.touching,
                            p.copy.awake);
                // Unequal worlds do unequal work: such a round gives no figure.
                const double gameUs = p.frameUs, copyUs = p.box2dUs;
                if (!benchrun::KeepIfAlike(p.game, p.copy, p.frameUs, p.box2dUs))
                    std::printf("physics_coins: the copy's contacts differ from the game's, no figure this round "
                                "(%.1f us / %.1f us)\n", gameUs, copyUs);
            }
            phys.Take(p.frameUs);
            physRaw.Take(p.box2dUs);
        }
        if (wanted("hud")) {
            Played h = HudSides();
            idle.Take(h.frameUs);
            noHud.Take(h.box2dUs);
        }
        if (wanted("physics_100")) {
            Played q = Physics100();
            p100.Take(q.frameUs);
            p100Raw.Take(q.box2dUs);
        }
        if (wanted("logic_w7")) {
            if (g_side != 2) logic.Take(PlayLevel(Extra::None, true, false, true).frameUs);
            if (g_side != 1) noLogic.Take(PlayLevel(Extra::LogicOff, true, false, true).frameUs);
        }
        if (wanted("ride")) {
            if (g_side != 2) ride.Take(RideSide(true, rideScript));
            if (g_side != 1) still.Take(RideSide(false, rideScript));
        }
        if (wanted("view_10k")) {
            if (g_side != 2) view10k.Take(ViewSide(10000));
            if (g_side != 1) view1k.Take(ViewSide(1000));
        }
        if (wanted("teardown_20k") || wanted("spawn_20k")) {
            if (g_side != 2) {
                const Scaling big = SpawnAndTearDown(20000);
                spawn20k.Take(big.spawnUs);
                down20k.Take(big.teardownUs);
            }
            if (g_side != 1) {
                const Scaling small = SpawnAndTearDown(2000);
                spawn2k.Take(small.spawnUs);
                down2k.Take(small.teardownUs);
            }
        }
        std::printf("round %d done\n", r + 1);
        std::fflush(stdout);
    }
    std::printf("\n%d frames a side, fastest of %d rounds, thread CPU time\n", g_frames, g_rounds);
    auto row = [](const char* name, double a, double b, double aim) {
        const bool scaling = std::strcmp(name, "teardown_20k") == 0 || std::strcmp(name, "spawn_20k") == 0;
        if (!g_only.empty() && g_only != name && !(scaling && (g_only == "teardown_20k" || g_only == "spawn_20k"))) return;
        if (a == std::numeric_limits<double>::max() || b == std::numeric_limits<double>::max()) {
            std::printf("  %-14s no figure: no round measured both sides alike\n", name);
            return;
        }
        std::printf("  %-14s %9.1f us / %9.1f us  ratio %6.2f  (aim <= %.2f)\n", name, a, b, a / b, aim);
    };
    row("static_coins", coins.v, level.v, 1.5);
    row("physics_coins", phys.v, physRaw.v, 1.5);
    row("hud", idle.v, noHud.v, 1.15);
    row("physics_100", p100.v, p100Raw.v, 1.15);
    row("ride", ride.v, still.v, 1.3);
    row("logic_w7", logic.v, noLogic.v, 2.0);
    row("view_10k", view10k.v, view1k.v, 12.0);
    row("teardown_20k", down20k.v, down2k.v, 12.0);
    row("spawn_20k", spawn20k.v, spawn2k.v, 12.0);
    eng::Audio::Shutdown();
    eng::Http::Shutdown();
    eng::RenderSystem::Shutdown();
    return 0;
}
