// Every demo level, booted like the game and played by its input script: the ball reaches the
// home with every coin and star of the level, the level completes and the next level or the home
// screen follows. The content of each level is checked too: three stars (a boss level places none:
// its beaten boss pays them), a check point, one home.
// LEVEL_TRACE=1 prints the ball frame by frame (scripts/make_levels.py --tune reads it).
#include "app/GameWiring.h"
#include "bosses/base/ObjectBoss.h"
#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/GameBoot.h"
#include "core/LevelManager.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/PlayGame.h"
#include "home/MainScene.h"
#include "home/ModeIntroduction.h"
#include "home/PopupModeSelection.h"
#include "home/RamadanViewManager.h"
#include "home/RedBlueViewManager.h"
#include "home/SurvivalViewManager.h"
#include "home/WorldLevelView.h"
#include "level/ObjectHome.h"
#include "objects/ObjectBlockMusic.h"
#include "popups/PopupManager.h"
#include "objects/ObjectMushroomSpecial.h"
#include "level/ObjectSavePoint.h"
#include "bosses/base/ObjectBoss.h"
#include "monsters/base/ObjectBase.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "pets/ride/ObjectWolf.h"
#include "scene/hud/HudEffects.h"
#include "scene/hud/PanelPause.h"
#include "scene/hud/PanelRivive.h"
#include "scene/GamePlayScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Transfers.h"
#include "bosses/ObjectBossRedBlue.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SkeletonRenderer.h"
#include "pets/base/ObjectFlowerPet.h"
#include "twoball/ObjectHomeRedBlue.h"
#include "twoball/ObjectSavePointRedBlue.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <iomanip>
#include <sstream>
#include <string_view>

using namespace eng;
using namespace game;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LevelCase {
    int world;  // 0-based, as the progress keys count
    int level;
    const char* path;
    bool allCoins;     // the script collects every coin of the level
    int stars;         // stars the script collects
    const char* next;  // the level that starts after it; empty: the home screen opens
    // The level's springs, clouds or planets need a jump at the right moment or a wait, so
    // holding right and jump is not meant to finish it.
    bool needsTiming = false;
    // A premium level (level = its index in the world's premium list), played from its island.
    bool premium = false;
    // A level of a side mode's list (level = its index there), played from the mode's view.
    PlayMode mode = PlayMode::Normal;
};

// "World1/Level1" -> "World1-Level1" (script files) or "World1_Level1" (test names).
std::string Name(const LevelCase& c, char sep = '-') {
    std::string s = c.path;
    for (auto& ch : s)
        if (ch == '/') ch = sep;
    return s;
}

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.path; }

// Boots the game at a stored progress and steps it frame by frame, as the app does headless.
class GameRun {
public:
    // hearts: the stored hearts to start with (-1: what a fresh game has). A premium level is
    // asked for directly; a world level is the stored progress.
    // openHome: the run opens the home, not a level.
    GameRun(int world, int level, const std::string& script, int hearts = -1, bool premium = false, PlayMode mode = PlayMode::Normal,
            bool openHome = false) {
        Runtime::Reset();
        Catalogue::Clear();
        PrefStore::Open(std::make_unique<MemoryPrefBackend>());
        if (mode == PlayMode::Ramadan) PrefStore::SetInt(DataKey::RAMADAN_MAP_LEVEL, level);
        if (mode == PlayMode::RamadanEvent) PrefStore::SetInt(DataKey::RAMADAN_EVENT_MAP_LEVEL, level);
        if (!premium && mode == PlayMode::Normal) {
            PrefStore::SetInt(DataKey::WORLD_LEVEL, world);
            PrefStore::SetInt(DataKey::MAP_LEVEL, level);
        }
        if (hearts >= 0) PrefStore::SetInt(DataKey::USER_HEART, hearts);
        // The mega spin starts the stored Run or Fly level.
        if (mode == PlayMode::Run || mode == PlayMode::Fly) PrefStore::SetInt(mode == PlayMode::Run ? "run-map-level" : "fly-map-level", level);
        MainModel::Reset();
        Input::Install();
        ScriptedInput::LoadText(script);
        DeviceProfile p = Device::profile();
        p.screenWidth = screenWidth;
        p.screenHeight = screenHeight;
        p.safeArea = {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
        Device::Set(p);
        ScreenMetrics::SetSize(screenWidth, screenHeight);
        trace = std::getenv("LEVEL_TRACE") != nullptr;
        // LEVEL_SHOTS="t1,t2,..." writes pictures of those moments (into LEVEL_SHOT_DIR, else the
        // temp folder), to look at a level.
        if (const char* shots = std::getenv("LEVEL_SHOTS")) {
            std::stringstream list(shots);
            for (std::string t; std::getline(list, t, ',');) shotTimes.push_back(std::stod(t));
            RenderSystem::Init(BackendKind::Software, screenWidth, screenHeight);
        }
        ConnectGame();
        GameBootOptions boot;
        boot.assetsDir = GAME_ASSETS_DIR;
        boot.audio = false;
        // The scripts are timed from the start into the level: it opens at once, not the home.
        boot.playAtOnce = premium ? FirstLevel{world, level, PlayMode::Premium} : mode != PlayMode::Normal ? FirstLevel{world, level, mode} : FirstLevel{};
        if (openHome) {
            boot.playAtOnce.reset();
            boot.homeFirst = true;
        }
        started = GameBoot::Start(boot);
        levelToken = LevelManager::levelLoadedEvent.Add([this](LevelManager* m) {
            loaded.push_back(m->levelName());
            if (loadedAt < 0) loadedAt = Time::unscaledTime();
            if (trace) std::printf("level-loaded %s t=%.2f\n", m->levelName().c_str(), Time::unscaledTime());
        });
        finishToken = GameController::finishEvent.Add([this](Vec2, Vec2) { finishedAt = Time::unscaledTime(); });
        sceneToken = MainController::openSceneEvent.Add([this](SceneType t) {
            scenes.push_back(t);
            if (trace) std::printf("open-scene %d t=%.2f\n", static_cast<int>(t), Time::unscaledTime());
        });
        if (trace)
            triggerToken = GameController::triggerEvent.Add([](std::string key, bool state, GameObject*) {
                std::printf("trigger %s %d t=%.2f\n", key.c_str(), state ? 1 : 0, Time::unscaledTime());
            });
        readyToken = GameController::readyPlayEvent.Add([this] {
            readyAt = Time::unscaledTime();
            ++readies;
            if (trace) std::printf("ready-play t=%.2f\n", readyAt);
        });
    }
    ~GameRun() {
        LevelManager::levelLoadedEvent.Remove(levelToken);
        GameController::finishEvent.Remove(finishToken);
        GameController::readyPlayEvent.Remove(readyToken);
        if (trace) GameController::triggerEvent.Remove(triggerToken);
        MainController::openSceneEvent.Remove(sceneToken);
        ScriptedInput::Clear();
        Runtime::Reset();
        MainModel::Reset();
        PrefStore::Close();
        Catalogue::Clear();
        Input::Reset();
        if (!shotTimes.empty()) RenderSystem::Shutdown();
    }

    // Steps until `done` holds or `seconds` of play have passed.
    template <typename F> bool StepUntil(float seconds, F done) {
        return test::StepUntil(seconds, [&] {
            if (trace) Trace();
            if (nextShot < shotTimes.size() && Time::unscaledTime() >= shotTimes[nextShot]) Shoot(shotTimes[nextShot++]);
            return done();
        });
    }

    // The ball; in the two-ball mode, the one under control.
    GameObject* ball() const {
        for (PlayerViewRedBlue* v : Scene::FindObjectsOfType<PlayerViewRedBlue>())
            if (v->playerType == MainModel::currentPlayer) return &v->gameObject();
        return Scene::FindWithTag("Player");
    }

    void Trace() const {
        GameObject* b = ball();
        if (!b) return;
        Vec3 p = b->transform().position();
        int coins = MainModel::gameInfo ? MainModel::gameInfo->levelCoin : -1;
        int health = MainModel::gameInfo ? MainModel::gameInfo->health : -1;
        std::printf("t=%.2f x=%.2f y=%.2f coins=%d stars=%zu health=%d", Time::unscaledTime(), p.x, p.y, coins,
                    Scene::FindGameObjectsWithTag("star").size(), health);
        // A boss of the level, to time a fight against it.
        for (auto* boss : Scene::FindObjectsOfType<ObjectBoss>())
            std::printf(" boss=%.2f,%.2f,%d,%s", boss->transform().position().x, boss->transform().position().y, boss->m_currentHp,
                        boss->CurrentAnim().c_str());
        // Both balls of the two-ball mode, to time the hand-overs.
        for (PlayerViewRedBlue* v : Scene::FindObjectsOfType<PlayerViewRedBlue>()) {
            Vec3 q = v->transform().position();
            std::printf(" %s=%.2f,%.2f", v->playerType == PlayerType::Red ? "red" : "blue", q.x, q.y);
        }
        // The ride modes' chaser.
        for (ObjectWolf* w : Scene::FindObjectsOfType<ObjectWolf>()) {
            Vec3 q = w->transform().position();
            std::printf(" wolf=%.2f,%.2f,%s", q.x, q.y, w->stopped() ? "stopped" : "running");
        }
        std::printf("\n");
    }

    void Shoot(double at) const {
        const char* dir = std::getenv("LEVEL_SHOT_DIR");
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "-";
        std::string name = (dir ? std::string(dir) : std::string("/tmp")) + "/" + level + "-" + screen + std::to_string(static_cast<int>(at * 100)) + ".png";
        RenderSystem::RequestScreenshot(name);
    }

    // The screen of the runs made from now on (the desktop window's unless a test says otherwise).
    static inline int screenWidth = 960, screenHeight = 540;
    int width = screenWidth, height = screenHeight;  // this run's

    bool started = false;
    bool trace = false;
    std::vector<double> shotTimes;
    std::size_t nextShot = 0;
    std::string level;
    std::vector<std::string> loaded;
    double finishedAt = -1, readyAt = -1, loadedAt = -1;
    int readies = 0;
    std::vector<SceneType> scenes;
    EventToken levelToken{}, finishToken{}, readyToken{}, sceneToken{}, triggerToken{};
};

class LevelPlaythrough : public test::EngineTest, public ::testing::WithParamInterface<LevelCase> {};

int CountOf(const char* tag) { return static_cast<int>(Scene::FindGameObjectsWithTag(tag).size()); }

// A UI object's rectangle on the screen, in pixels with y up (as script pointers are given).
struct ScreenRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 middle() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
ScreenRect OnScreen(GameObject* go) {
    Canvas::ForceUpdateCanvases();
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = go ? go->GetComponentInParent<Canvas>() : nullptr;
    if (!rt || !canvas) return {};
    for (Vec3 corner : rt->GetWorldCorners()) {
        const Vec3 p = canvas->rootCanvas()->WorldToScreen(corner);
        r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    return r;
}
// A press and release of the mouse at the middle of `go`, as a player's click: the script's next
// two events, a frame apart.
void ClickOn(GameObject* go) {
    const Vec2 at = OnScreen(go).middle();
    const double t = Time::unscaledTime() + 0.02;
    ScriptedInput::LoadText("t=" + std::to_string(t) + " pointer down 0 " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nt=" +
                            std::to_string(t + 0.1) + " pointer up 0 " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
}
// Leaves the level in play as a player does: the pause button, then the pause panel's Home.
bool LeaveByThePausePanel(GameRun& run) {
    auto* content = Scene::FindObjectOfType<GamePlayScene>();
    Transform* pause = content ? content->transform().Find("HUD/PauseButton") : nullptr;
    if (!pause) return false;
    if (std::getenv("LEVEL_TRACE")) std::printf("pause at %.1f,%.1f\n", OnScreen(&pause->gameObject()).middle().x, OnScreen(&pause->gameObject()).middle().y);
    ClickOn(&pause->gameObject());
    PanelPause* panel = nullptr;
    if (!run.StepUntil(2, [&] { return (panel = Scene::FindObjectOfType<PanelPause>()) && panel->gameObject().activeInHierarchy(); })) return false;
    run.StepUntil(0.5f, [] { return false; });  // the panel's opening
    if (!panel->m_buttonHome) return false;
    ClickOn(&panel->m_buttonHome->gameObject());
    return true;
}

TEST_P(LevelPlaythrough, ScriptReachesTheHomeAndTheNextLevelStarts) {
    const LevelCase& c = GetParam();
    // LEVEL_SCRIPT plays another script (the level generator tunes scripts this way).
    const char* other = std::getenv("LEVEL_SCRIPT");
    std::string script = ReadText(other ? std::string(other)
                                        : std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + Name(c) + ".script");
    ASSERT_FALSE(script.empty()) << "no script for " << c.path;
    GameRun run(c.world, c.level, script, -1, c.premium, c.mode);
    run.level = Name(c);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); })) << c.path << " never loaded";
    ASSERT_EQ(run.loaded.front(), c.path);
    // The scripts start rolling at 8 s: the level must be in place by then.
    EXPECT_LT(run.loadedAt, 8.0);

    // What every level carries.
    const int coins = CountOf("coin");
    // Monsters the ball defeats pay their coins into the level's coins too: those of the level
    // that are gone, and those come later (a gold form, a wave's) that died.
    std::vector<std::pair<Ref<ObjectBase>, int>> atStart;
    for (ObjectBase* m : Scene::FindObjectsOfType<ObjectBase>())
        if (!m->isDead()) atStart.emplace_back(m, m->coin);
    int paidByLater = 0;
    struct DeadWatch {
        ~DeadWatch() { GameController::monsterDeadEvent.RemoveOwner(this); }
    } deadWatch;
    GameController::monsterDeadEvent.Add(&deadWatch, [&](GameObject* go) {
        ObjectBase* m = go ? go->GetComponent<ObjectBase>() : nullptr;
        if (m && std::none_of(atStart.begin(), atStart.end(), [m](const auto& s) { return s.first.get() == m; })) paidByLater += m->coin;
    });
    auto defeatedCoins = [&] {
        int sum = paidByLater;
        for (const auto& [m, coin] : atStart)
            if (!m.get() || m->isDead()) sum += coin;
        return sum;
    };
    const bool bossLevel = !Scene::FindObjectsOfType<ObjectBoss>().empty();
    const int placedStars = CountOf("star");
    EXPECT_EQ(placedStars, bossLevel ? 0 : 3) << c.path;
    EXPECT_GE(Scene::FindObjectsOfType<ObjectSavePoint>().size(), 1u) << c.path;
    // One home: the plain house, or the locked one that wants its key and every star.
    EXPECT_EQ(Scene::FindObjectsOfType<ObjectHome>().size() + Scene::FindObjectsOfType<ObjectHome2>().size(), 1u) << c.path;
    EXPECT_GT(coins, 20) << c.path;

    ASSERT_TRUE(run.StepUntil(240, [&] { return run.finishedAt >= 0; })) << c.path << ": the home was not reached";
    const int picked = placedStars - CountOf("star");
    if (run.trace)
        for (const char* tag : {"coin", "star"})
            for (GameObject* o : Scene::FindGameObjectsWithTag(tag))
                std::printf("left %s x=%.2f y=%.2f\n", tag, o->transform().position().x, o->transform().position().y);
    EXPECT_EQ(picked, bossLevel ? 0 : c.stars) << c.path << ": stars collected";
    if (c.allCoins) {
        // Every placed coin, and at most the coins of the monsters that were defeated (a monster
        // that blows itself up pays none).
        EXPECT_GE(MainModel::gameInfo->levelCoin, coins) << c.path << ": coins collected";
        EXPECT_LE(MainModel::gameInfo->levelCoin, coins + defeatedCoins()) << c.path;
    }
    const int collected = MainModel::gameInfo->levelCoin;

    // The level completes: its progress steps on and the next level starts, or the home screen
    // opens.
    std::shared_ptr<LevelResult> result = MainModel::levelResult;  // the next run makes a new one
    ASSERT_NE(result, nullptr);
    auto home = [&] { return std::find(run.scenes.begin(), run.scenes.end(), SceneType::Home) != run.scenes.end(); };
    run.StepUntil(30, [&] { return run.loaded.size() >= 2 || home(); });
    EXPECT_TRUE(result->isComplete) << c.path << " did not complete";
    EXPECT_EQ(result->coin, collected);
    // The stars the level keeps: those picked up, or a beaten boss's three.
    const int stars = result->point;
    EXPECT_EQ(stars, c.stars) << c.path;
    if (run.trace)
        for (const auto& l : log.lines())
            if (l.find("fx-coin") == std::string::npos) std::printf("log %s\n", l.c_str());
    if (c.premium) {
        // A premium level keeps its stars under its island's key and leaves the progress alone.
        PlayerPrefController::LoadPremiumPoints();
        const int* kept = MainModel::premiumPoints ? MainModel::premiumPoints->Find(PlayerPrefController::PremiumKey(c.world, c.level)) : nullptr;
        ASSERT_NE(kept, nullptr) << c.path << ": no premium points stored";
        EXPECT_EQ(*kept, stars) << c.path;
        EXPECT_EQ(PrefStore::GetInt(DataKey::MAP_LEVEL, 0), 0) << c.path;
    } else if (c.mode == PlayMode::Ramadan || c.mode == PlayMode::RamadanEvent) {
        // The mode's progress steps on from the level won, and stays on the last one.
        const char* key = c.mode == PlayMode::Ramadan ? DataKey::RAMADAN_MAP_LEVEL : DataKey::RAMADAN_EVENT_MAP_LEVEL;
        // A level configured with a caged ball frees it on the script's way.
        if (ConfigLoader* cl = ConfigLoader::instance.get()) {
            const auto& list = c.mode == PlayMode::Ramadan ? cl->ramadanLevelList() : cl->ramadanEventLevelList();
            ASSERT_LT(static_cast<std::size_t>(c.level), list.size());
            EXPECT_EQ(PrefStore::GetInt(key, -1), std::min(c.level + 1, static_cast<int>(list.size()) - 1)) << c.path;
            const std::string& skin = list[static_cast<std::size_t>(c.level)].rescueSkinId;
            EXPECT_EQ(result->skin, skin.empty() ? -1 : std::stoi(skin)) << c.path;
        }
        EXPECT_EQ(PrefStore::GetInt(DataKey::MAP_LEVEL, 0), 0) << c.path;
    } else {
        // A fresh saved game started at this level holds its points as the list's one entry.
        const auto points = ConfigLoader::LoadPoints(c.world);
        ASSERT_FALSE(points.empty()) << c.path << ": no stars stored";
        EXPECT_EQ(points.size() > static_cast<std::size_t>(c.level) ? points[static_cast<std::size_t>(c.level)] : points.back(), stars)
            << c.path << ": stars stored";
        if (c.level == 9) {
            // A world's last level opens the next world.
            EXPECT_EQ(PrefStore::GetInt(DataKey::MAP_LEVEL, -1), 0) << c.path;
            EXPECT_EQ(PrefStore::GetInt(DataKey::WORLD_LEVEL, -1), c.world + 1) << c.path;
        } else {
            EXPECT_EQ(PrefStore::GetInt(DataKey::MAP_LEVEL, -1), c.level + 1) << c.path;
        }
    }
    if (*c.next) {
        ASSERT_EQ(run.loaded.size(), 2u) << c.path << ": the next level did not start";
        EXPECT_EQ(run.loaded[1], c.next);
    } else {
        EXPECT_EQ(run.loaded.size(), 1u);
        EXPECT_TRUE(home()) << c.path << ": no way back home";
    }
    if (std::getenv("LEVEL_TRACE")) std::printf("result coins=%d of %d stars=%d\n", collected, coins, stars);
}

// A player who keeps Right and Space held from the start jumps the whole way: the house has a cliff
// behind it, so the run ends in the home and never in a pocket past it. The ball is kept from harm
// (as in ghost mode): a gap's spiked bottom or a trap would otherwise end the run first, and under
// the spikes every gap has a floor to jump out of.
TEST_P(LevelPlaythrough, HoldingRightAndJumpReachesTheHome) {
    const LevelCase& c = GetParam();
    if (c.needsTiming) GTEST_SKIP() << c.path << " is played with timing";
    GameRun run(c.world, c.level, "t=8.00 down RightArrow\nt=8.00 down Space\n", -1, c.premium, c.mode);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); })) << c.path << " never loaded";
    ASSERT_EQ(run.loaded.front(), c.path);
    MainModel::gameInfo->activeGhost = true;
    ObjectHome* home = nullptr;
    for (ObjectHome* h : Scene::FindObjectsOfType<ObjectHome>()) home = h;
    ASSERT_NE(home, nullptr);
    const float homeX = home->transform().position().x;
    float furthest = -1e9f;
    const bool reached = run.StepUntil(240, [&] {
        if (GameObject* b = run.ball()) furthest = std::max(furthest, b->transform().position().x);
        return run.finishedAt >= 0;
    });
    EXPECT_TRUE(reached) << c.path << ": the home at x=" << homeX << " was not reached; the ball got to x=" << furthest;
    EXPECT_LT(furthest, homeX + 2) << c.path << ": the ball got behind the house";
}

// What the level's camera shows around a ball at rest, on the desktop window: room above it for a
// jump and the pickups over it before the HUD's top pieces begin, and more of the way ahead than
// behind.
TEST_P(LevelPlaythrough, TheCameraKeepsRoomAboveAndAheadOfTheBall) {
    const LevelCase& c = GetParam();
    GameRun run(c.world, c.level, "", -1, c.premium, c.mode);
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; })) << c.path;
    run.StepUntil(2, [] { return false; });  // the ball has landed and the camera caught up
    Camera* cam = Camera::main();
    GameObject* ball = run.ball();
    ASSERT_TRUE(cam && ball);
    Canvas::ForceUpdateCanvases();
    // The lowest edge of the pieces along the top of the screen, in screen pixels from the bottom.
    auto* content = Scene::FindObjectOfType<GamePlayScene>();
    ASSERT_NE(content, nullptr);
    float hudBottom = 540;
    for (const char* piece : {"PauseButton", "Hearts", "Coins", "Stars", "Health", "ScoreBoard"}) {
        Transform* t = content->transform().Find(std::string("HUD/") + piece);
        ASSERT_NE(t, nullptr) << piece;
        GameObject* go = &t->gameObject();
        auto* rt = go->GetComponent<RectTransform>();
        Canvas* canvas = go->GetComponentInParent<Canvas>();
        ASSERT_TRUE(rt && canvas) << piece;
        for (Vec3 corner : rt->GetWorldCorners()) hudBottom = std::min(hudBottom, canvas->rootCanvas()->WorldToScreen(corner).y);
    }
    const Vec3 at = ball->transform().position();
    const Vec3 onScreen = cam->WorldToScreenPoint(at);
    const float pixelsPerUnit = 540.0f / (2 * cam->orthographicSize());
    EXPECT_GE((hudBottom - onScreen.y) / pixelsPerUnit, 6.0f) << c.path << ": room above the ball";
    const float ahead = (960 - onScreen.x) / pixelsPerUnit, behind = onScreen.x / pixelsPerUnit;
    EXPECT_GE(ahead, 11.0f) << c.path;
    EXPECT_GT(ahead, behind) << c.path;
}

// An upright phone sees as far along the level as the desktop window: the lens opens up for the
// narrow screen instead of cutting the way ahead to a few coins.
TEST_F(LevelPlaythrough, AnUprightScreenSeesAsFarAheadAsAWideOne) {
    struct Screen {
        int w, h;
    };
    auto view = [](Screen s, int world, int level) {
        GameRun::screenWidth = s.w;
        GameRun::screenHeight = s.h;
        GameRun run(world, level, "");
        EXPECT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; }));
        run.StepUntil(2, [] { return false; });
        Camera* cam = Camera::main();
        GameObject* ball = run.ball();
        std::pair<float, float> aheadBehind{0, 0};
        if (cam && ball) {
            const Vec3 onScreen = cam->WorldToScreenPoint(ball->transform().position());
            const float pixelsPerUnit = s.h / (2 * cam->orthographicSize());
            aheadBehind = {(s.w - onScreen.x) / pixelsPerUnit, onScreen.x / pixelsPerUnit};
        }
        GameRun::screenWidth = 960;
        GameRun::screenHeight = 540;
        return aheadBehind;
    };
    for (auto [world, level] : {std::pair{0, 0}, std::pair{1, 2}}) {
        const auto wide = view({960, 540}, world, level);
        ASSERT_GT(wide.first, 0) << "no view of the ball";
        for (Screen upright : {Screen{800, 1280}, Screen{1080, 2340}}) {
            const auto tall = view(upright, world, level);
            EXPECT_GE(tall.first, wide.first - 0.5f) << upright.w << "x" << upright.h << ", world " << world << " level " << level;
            EXPECT_GE(tall.second, wide.second - 0.5f) << upright.w << "x" << upright.h;
        }
    }
}

// The first level leads straight on to the second; Right held since the first level rolls the ball
// in the second one as soon as it is in play, with no new press.
TEST_F(LevelPlaythrough, RightHeldThroughALevelChangeRollsOn) {
    GameRun run(0, 0, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level1.script"));
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(240, [&] { return run.loaded.size() >= 2 && run.readies >= 2; }));
    ASSERT_EQ(run.loaded[1], "World1/Level2");
    ASSERT_TRUE(Input::GetKey("RightArrow"));
    GameObject* ball = run.ball();
    ASSERT_NE(ball, nullptr);
    const float start = ball->transform().position().x;
    run.StepUntil(2, [] { return false; });
    EXPECT_GT(ball->transform().position().x, start + 5) << "the ball stood still";
}

// The first two levels of the game lead straight on to the next; from the third on a won level
// returns to the home screen.
const LevelCase kLevels[] = {
    {0, 0, "World1/Level1", true, 3, "World1/Level2"}, {0, 1, "World1/Level2", true, 3, "World1/Level3"},
    {0, 2, "World1/Level3", true, 3, ""}, {0, 3, "World1/Level4", true, 3, ""}, {0, 4, "World1/Level5", true, 3, ""},
    {0, 5, "World1/Level6", true, 3, ""}, {0, 6, "World1/Level7", true, 3, ""}, {0, 7, "World1/Level8", true, 3, ""},
    {0, 8, "World1/Level9", true, 3, ""}, {1, 0, "World2/Level1", true, 3, ""}, {1, 1, "World2/Level2", true, 3, ""},
    // The mechanism levels.
    {1, 2, "World2/Level3", true, 3, ""}, {1, 3, "World2/Level4", true, 3, ""}, {1, 5, "World2/Level6", true, 3, ""},
    // The trap levels.
    {1, 7, "World2/Level8", true, 3, ""}, {1, 8, "World2/Level9", true, 3, ""}, {2, 0, "World3/Level1", true, 3, ""},
    {2, 1, "World3/Level2", true, 3, ""},
    // The monster levels.
    {2, 2, "World3/Level3", true, 3, ""}, {2, 3, "World3/Level4", true, 3, ""},
    {2, 4, "World3/Level5", true, 3, ""},
    // The force levels.
    {2, 6, "World3/Level7", true, 3, "", true}, {2, 7, "World3/Level8", true, 3, "", true},
    {2, 8, "World3/Level9", true, 3, "", true},
    // The reward level.
    {1, 4, "World2/Level5_bonus", true, 3, ""},
    // The carrier levels.
    {1, 6, "World2/Level7", true, 3, ""}, {2, 5, "World3/Level6_skin", true, 3, ""},
    // Starry Caves: fliers, bats, universe monsters, stacks and stick fighters.
    {4, 0, "World5/Level1", true, 3, ""}, {4, 1, "World5/Level2", true, 3, ""}, {4, 2, "World5/Level3", true, 3, ""},
    {4, 3, "World5/Level4", true, 3, "", true}, {4, 4, "World5/Level5", true, 3, "", true},
    {4, 5, "World5/Level6", true, 3, "", true},
    // The marsh monsters.
    {6, 0, "World7/Level1", true, 3, ""}, {6, 1, "World7/Level2", true, 3, ""}, {6, 2, "World7/Level3", true, 3, ""},
    // Iron Works: rides and rewards.
    {5, 0, "World6/Level1", true, 3, "", true}, {5, 1, "World6/Level2", false, 3, "", true},
    // The story levels of Misty Woods (the witch's level is left through a chosen door).
    {3, 0, "World4/Level1", true, 3, ""}, {3, 1, "World4/Level2", true, 3, ""}, {3, 2, "World4/Level3", true, 3, ""},
    {3, 3, "World4/Level4", true, 3, ""}, {3, 4, "World4/Level5", true, 3, "", true},
    // The premium levels, from their islands on the map: each comes back to the home.
    {0, 0, "World1/Premium1", true, 3, "", false, true}, {0, 1, "World1/Premium2", true, 3, "", false, true},
    {1, 0, "World2/Premium1", true, 3, "", false, true}, {1, 1, "World2/Premium2", true, 3, "", false, true},
    {2, 0, "World3/Premium1", true, 3, "", false, true}, {2, 1, "World3/Premium2", true, 3, "", true, true},
    {3, 0, "World4/Premium1", true, 3, "", false, true}, {3, 1, "World4/Premium2", true, 3, "", false, true},
    {4, 0, "World5/Premium1", true, 3, "", false, true}, {4, 1, "World5/Premium2", true, 3, "", false, true},
    {5, 0, "World6/Premium1", true, 3, "", false, true}, {5, 1, "World6/Premium2", true, 3, "", false, true},
    {6, 0, "World7/Premium1", true, 3, "", false, true}, {6, 1, "World7/Premium2", true, 3, "", true, true},
    // The rock and UFO bosses: each fight is won with timing.
    {6, 9, "World7/Level10_BossRock", true, 3, "", true}, {5, 9, "World6/Level10_BossUFO", true, 3, "", true},
    // Boss arenas: the snail and the crab.
    {0, 9, "World1/Level10_BossSnail", true, 3, "", true}, {2, 9, "World3/Level10_BossCrab", true, 3, "", true},
    // The underground boss and the Vikings, fought to the door of their arenas.
    {4, 8, "World5/Level9_BossUnderground", true, 3, "", true}, {5, 3, "World6/Level4_BossViking", true, 3, "", true},
    {5, 7, "World6/Level8_BossVikingMother", true, 3, "", true},
    // Starry Caves: cannons, spawners and waves.
    {4, 6, "World5/Level7", true, 3, "", true}, {4, 7, "World5/Level8", true, 3, "", true},
    {5, 4, "World6/Level5", true, 3, "", true}, {5, 5, "World6/Level6", true, 3, "", true},
    // Lifts, climbs and treasure (the chest, the coin rain and the quest pay more than the placed
    // coins, so those two levels count only their stars).
    {3, 5, "World4/Level6", true, 3, "", true}, {3, 7, "World4/Level8", false, 3, ""}, {5, 2, "World6/Level3", false, 3, ""},
    {3, 6, "World4/Level7_BossNewCrab", true, 3, "", true},
    // The boss arenas: the fight is played with timing.
    {1, 9, "World2/Level10_BossBFF", true, 3, "", true}, {3, 9, "World4/Level10_BossMushroom", true, 3, "", true},
    {4, 9, "World5/Level10_BossTurtle", true, 3, "", true},
    // Iron Works: the machine halls.
    {5, 6, "World6/Level7", true, 3, ""}, {5, 8, "World6/Level9", true, 3, ""},
    // The last of Misty Woods and the Haunted Marsh's mixed levels.
    {3, 8, "World4/Level9", true, 3, ""}, {6, 3, "World7/Level4", true, 3, ""}, {6, 5, "World7/Level6", true, 3, ""},
    {6, 7, "World7/Level8", true, 3, ""},
    // The marsh bosses: the wizard, the cotton-candy boss, the ghost boss.
    {6, 4, "World7/Level5_BossWizard", true, 3, "", true}, {6, 6, "World7/Level7_BossCottonCandy", true, 3, "", true},
    {6, 8, "World7/Level9_BossGhost", true, 3, "", true},
    // The Ramadan map's levels and the Ramadan event's, each coming home to its map.
    {0, 0, "Ramadan/Level1", true, 3, "", false, false, PlayMode::Ramadan}, {0, 1, "Ramadan/Level2", true, 3, "", false, false, PlayMode::Ramadan},
    {0, 2, "Ramadan/Level3", true, 3, "", false, false, PlayMode::Ramadan}, {0, 3, "Ramadan/Level4", true, 3, "", false, false, PlayMode::Ramadan},
    {0, 4, "Ramadan/Level5", true, 3, "", false, false, PlayMode::Ramadan},
    {0, 0, "RamadanEvent/Level1", true, 3, "", false, false, PlayMode::RamadanEvent},
    {0, 1, "RamadanEvent/Level2", true, 3, "", false, false, PlayMode::RamadanEvent},
    {0, 2, "RamadanEvent/Level3", true, 3, "", false, false, PlayMode::RamadanEvent},
    {0, 3, "RamadanEvent/Level4", true, 3, "", false, false, PlayMode::RamadanEvent},
    {0, 4, "RamadanEvent/Level5", true, 3, "", false, false, PlayMode::RamadanEvent},
    // The second five nights of each map: the night road's hazards, waited for and jumped.
    {0, 5, "Ramadan/Level6", true, 3, "", true, false, PlayMode::Ramadan}, {0, 6, "Ramadan/Level7", true, 3, "", true, false, PlayMode::Ramadan},
    {0, 7, "Ramadan/Level8", true, 3, "", true, false, PlayMode::Ramadan}, {0, 8, "Ramadan/Level9", true, 3, "", true, false, PlayMode::Ramadan},
    {0, 9, "Ramadan/Level10", true, 3, "", true, false, PlayMode::Ramadan},
    {0, 5, "RamadanEvent/Level6", true, 3, "", true, false, PlayMode::RamadanEvent},
    {0, 6, "RamadanEvent/Level7", true, 3, "", true, false, PlayMode::RamadanEvent},
    {0, 7, "RamadanEvent/Level8", true, 3, "", true, false, PlayMode::RamadanEvent},
    {0, 8, "RamadanEvent/Level9", true, 3, "", true, false, PlayMode::RamadanEvent},
    {0, 9, "RamadanEvent/Level10", true, 3, "", true, false, PlayMode::RamadanEvent},
};

// What a boss does in the second half of its hit points, or after a bump that leaves it standing,
// is met in its shipped fight before its last hit point: the hit points at which each boss of the
// class played the animation, over the whole scripted fight.
struct BossPhaseCase {
    int world, level;
    const char* path;
    const char* boss;  // the boss's class
    const char* anim;  // what the phase plays
    std::set<int> hitPoints;
};
void PrintTo(const BossPhaseCase& c, std::ostream* os) { *os << c.path << " " << c.boss; }
class BossPhases : public test::EngineTest, public ::testing::WithParamInterface<BossPhaseCase> {};

TEST_P(BossPhases, ThePhasePlaysBeforeTheLastHitPoint) {
    const BossPhaseCase& c = GetParam();
    std::string file = c.path;
    std::replace(file.begin(), file.end(), '/', '-');
    GameRun run(c.world, c.level, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + file + ".script"));
    ASSERT_TRUE(run.started);
    std::set<int> seen;
    const bool home = run.StepUntil(240, [&] {
        for (ObjectBoss* b : Scene::FindObjectsOfType<ObjectBoss>())
            if (std::string(b->TypeName()) == c.boss && b->CurrentAnim() == c.anim) seen.insert(b->m_currentHp);
        return run.finishedAt >= 0;
    });
    ASSERT_TRUE(home) << c.path;
    EXPECT_EQ(seen, c.hitPoints) << c.path << ": " << c.boss << " " << c.anim;
}

const BossPhaseCase kBossPhases[] = {
    // The turtle's fans, from half its hit points down, each a cycle.
    {4, 9, "World5/Level10_BossTurtle", "ObjectBossTurtle", "attack_2_view", {1, 2}},
    // The BFF clone shouts at once when a bump leaves it standing.
    {1, 9, "World2/Level10_BossBFF", "ObjectBossBFFClone", "cutscreen_shout", {1}},
    // The mushroom daddy's spores, from half its hit points down; the baby runs on after a bump.
    {3, 9, "World4/Level10_BossMushroom", "ObjectBossMushroomDaddy", "skill_3", {1, 2}},
    {3, 9, "World4/Level10_BossMushroom", "ObjectBossMushroomBaby", "skill_1", {1, 2}},
};
INSTANTIATE_TEST_SUITE_P(Bosses, BossPhases, ::testing::ValuesIn(kBossPhases), [](const auto& info) {
    std::string n = std::string(info.param.path) + "_" + info.param.boss;
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
});

// Objects that the scripts meet on their way, as a player does: the dancing flower's notes are
// stepped on (the star over them is reached only from a note), and the special mushroom hops away
// from the ball, landing after each hop, before the ball catches it.
TEST_F(LevelPlaythrough, TheDancingFlowersNotesAreSteppedOnInWorld3Level8) {
    GameRun run(2, 7, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World3-Level8.script"));
    ASSERT_TRUE(run.started);
    int presses = 0;
    EventToken pressed = ObjectBlockMusic::s_contactEvent.Add([&](bool down) { presses += down ? 1 : 0; });
    const bool home = run.StepUntil(240, [&] { return run.finishedAt >= 0; });
    ObjectBlockMusic::s_contactEvent.Remove(pressed);
    ASSERT_TRUE(home);
    EXPECT_GE(presses, 1) << "no note was stepped on";
    EXPECT_EQ(CountOf("star"), 0);
}

TEST_F(LevelPlaythrough, TheSpecialMushroomHopsAwayAndIsCaughtInWorld6Level2) {
    GameRun run(5, 1, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World6-Level2.script"));
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ObjectMushroomSpecial* found = Scene::FindObjectOfType<ObjectMushroomSpecial>();
    ASSERT_NE(found, nullptr);
    Ref<ObjectMushroomSpecial> mushroom = found;
    int caught = 0;
    EventToken size = GameController::eatMushroomSpecialDezEzurEvent.Add([&](float, std::string, std::string, bool) { ++caught; });
    EventToken tiny = GameController::eatMushroomSpecialTinyBallEvent.Add([&](float, int) { ++caught; });
    SkeletonAnimation* look = mushroom->m_skeleton.get();
    ASSERT_TRUE(look && look->valid());
    std::vector<std::string> hop;  // the hop's animations, as they start
    EventToken played = look->state().Start.Add([&](TrackEntry& e) {
        if (e.trackIndex() == 0 && e.animationName().rfind("jump", 0) == 0) hop.push_back(e.animationName());
    });
    const bool home = run.StepUntil(240, [&] { return run.finishedAt >= 0; });
    GameController::eatMushroomSpecialDezEzurEvent.Remove(size);
    GameController::eatMushroomSpecialTinyBallEvent.Remove(tiny);
    ASSERT_TRUE(home);
    EXPECT_FALSE(mushroom.get()) << "still there at the home";
    (void)played;  // the look went with the mushroom, and its handlers with it
    EXPECT_EQ(caught, 1);
    ASSERT_GE(hop.size(), 4u) << "it never hopped away";
    EXPECT_EQ(std::vector<std::string>(hop.begin(), hop.begin() + 4),
              (std::vector<std::string>{"jump1_layda", "jump2_up", "jump2_up_idle", "jump3_down"}));
}

// The gold potion under the shelf of World 3 level 5: the ball breaks it on its way and the
// wave turns the three monsters above into their gold forms, which stay there, frozen.
TEST_F(LevelPlaythrough, TheGoldPotionTurnsTheShelfMonstersGoldInWorld3Level5) {
    GameRun run(2, 4, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World3-Level5.script"));
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    auto shelf = [](const char* suffix) {
        std::vector<std::string> names;
        for (ObjectBase* m : Scene::FindObjectsOfType<ObjectBase>()) {
            const Vec3 p = m->transform().position();
            const std::string& n = m->gameObject().name();
            const bool gold = n.size() > 4 && n.compare(n.size() - 4, 4, "Gold") == 0;
            if (p.x > 97 && p.x < 104 && p.y > 3 && gold == (std::string(suffix) == "Gold")) names.push_back(n);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(shelf("Gold").size(), 0u);
    EXPECT_EQ(shelf("").size(), 3u) << "the jumper, the square and the mushroom";
    std::vector<std::pair<GameObject*, GameObject*>> turned;
    EventToken t = GameController::monsterTransformEvent.Add([&](GameObject* a, GameObject* b) { turned.emplace_back(a, b); });
    const bool home = run.StepUntil(240, [&] { return run.finishedAt >= 0; });
    GameController::monsterTransformEvent.Remove(t);
    ASSERT_TRUE(home);
    EXPECT_EQ(turned.size(), 3u);
    EXPECT_EQ(shelf("Gold"), (std::vector<std::string>{"MonsterGroundJumpGold", "MonsterMushroomGold", "MonsterSquareGold"}));
    EXPECT_TRUE(shelf("").empty());
}

// The roller of World 7 level 2 chases the ball into the portal in the wall and is sent through
// after it: it comes out beyond the wall.
TEST_F(LevelPlaythrough, ThePortalSendsTheRollerAfterTheBallInWorld7Level2) {
    GameRun run(6, 1, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World7-Level2.script"));
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    GameObject* found = nullptr;
    for (GameObject* g : Scene::FindGameObjectsWithTag("monster-move-ground"))
        if (g->name().rfind("Roller", 0) == 0) found = g;
    ASSERT_NE(found, nullptr) << "no pushed roller";
    Ref<GameObject> roller = found;
    float before = -1e9f, after = -1e9f;
    const bool home = run.StepUntil(240, [&] {
        if (GameObject* r = roller.get()) {
            const float x = r->transform().position().x;
            if (x < 88) before = std::max(before, x);
            else after = std::max(after, x);
        }
        return run.finishedAt >= 0;
    });
    ASSERT_TRUE(home);
    EXPECT_GT(before, 83) << "the roller never reached the portal";
    EXPECT_GT(after, 91) << "the roller was not sent through the wall";
}

// A stored progress at a level that has no template (a slot whose level is not shipped) is not a
// dead end: the load is logged and the game goes back to the home screen. The slot's path is
// pointed at a missing template before the level loads.
TEST_F(LevelPlaythrough, LevelWithoutATemplateGoesBackHome) {
    GameRun run(5, 8, "");
    ASSERT_TRUE(run.started);
    ConfigLoader* config = nullptr;
    ASSERT_TRUE(run.StepUntil(20, [&] {
        config = ConfigLoader::instance.get();
        return config && config->config.worlds.size() > 5;
    })) << "the world list never loaded";
    ASSERT_TRUE(run.loaded.empty());
    ASSERT_GT(config->config.worlds[5].levels.size(), 8u);
    config->config.worlds[5].levels[8].levelPath = "World6/NoSuchLevel";
    bool home = run.StepUntil(20, [&] { return !run.scenes.empty() && run.scenes.back() == SceneType::Home; });
    EXPECT_TRUE(home);
    EXPECT_TRUE(run.loaded.empty());
    EXPECT_TRUE(log.Contains("level 'World6/NoSuchLevel' could not be loaded"));
    run.StepUntil(2, [] { return false; });  // and the home screen runs on
}

// A level won past the first two comes home: the home shows the win, the level map shows the
// won level's stars and the ball on the next level, and Play starts that next level.
TEST_F(LevelPlaythrough, AWonLevelComesHomeWithItsResultAndTheMapShowsTheNextLevel) {
    GameRun run(0, 2, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level3.script"));
    ASSERT_TRUE(run.started);
    ConfigLoader::SavePoint(0, 0, 3);  // the two levels before, as a player reaching level 3 has them
    ConfigLoader::SavePoint(0, 1, 2);
    auto atHome = [&] { return !run.scenes.empty() && run.scenes.back() == SceneType::Home && MainScene::current(); };
    ASSERT_TRUE(run.StepUntil(40, atHome)) << "the won level never came home";
    ASSERT_TRUE(run.StepUntil(5, [] { return MainScene::current()->ready(); }));
    MainScene* home = MainScene::current();
    EXPECT_TRUE(home->completePanel()->activeSelf());
    EXPECT_EQ(home->levelLabel(), "Level 3");

    MainController::ShowWorldLevels(0);
    run.StepUntil(0.2f, [] { return false; });
    auto* map = Scene::FindObjectOfType<WorldLevelView>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->shown());
    auto islands = map->IslandsOf(0);
    ASSERT_GE(islands.size(), 4u);
    EXPECT_EQ(islands[1]->colouredStars(), 2);
    EXPECT_EQ(islands[2]->colouredStars(), 3);
    EXPECT_TRUE(islands[3]->ballShown());
    EXPECT_TRUE(islands[4]->locked());

    map->CloseOnclick();
    MainController::ActiveReady(true);
    home->PlayOnclick();
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.loaded.size() >= 2; })) << "Play did not start the next level";
    EXPECT_EQ(run.loaded[1], "World1/Level4");
}

// A level's script is timed for a run that opens the level at once; a level started from the
// home plays the same script moved on by how much later its level came.
std::string Shifted(const std::string& script, double by) {
    std::stringstream in(script), out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("t=", 0) == 0) {
            const std::size_t space = line.find(' ');
            out << "t=" << std::fixed << std::setprecision(4) << std::stod(line.substr(2, space - 2)) + by << line.substr(space) << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

// When the level of a play-at-once run of this mode is in play.
double ReadyAtOnce(int world, int level, PlayMode mode) {
    GameRun ref(world, level, "", -1, false, mode);
    ref.StepUntil(20, [&] { return ref.readies >= 1; });
    return ref.readyAt;
}

// The home with the progress past the Ramadan mode's unlock, then the view's Play plays the level
// by its script; once won the home comes back with the Ramadan map, which shows the win and jumps
// the ball on to the next island.
TEST_F(LevelPlaythrough, FromTheModeSelectionARamadanLevelIsWonAndTheBallJumpsOn) {
    const std::string script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/Ramadan-Level1.script");
    const double ref = ReadyAtOnce(0, 0, PlayMode::Ramadan);
    ASSERT_GT(ref, 0);
    GameRun run(2, 5, "", -1, false, PlayMode::Normal, true);  // global level 25
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(30, [] { return MainScene::current() && MainScene::current()->ready(); })) << "no home";
    MainScene* home = MainScene::current();
    ASSERT_TRUE(home->modeSelectionButton()->activeSelf());
    // What the home opens by itself (the daily reward) is closed first: the mode selection would
    // wait behind it in the popup queue.
    auto* popups = Scene::FindObjectOfType<PopupManager>();
    for (int i = 0; popups && popups->showing() && i < 5; ++i) {
        MainController::ClosePopup(*popups->current());
        run.StepUntil(0.5f, [] { return false; });
    }
    home->ModeSelectionOnClick();
    run.StepUntil(0.3f, [] { return false; });
    auto* modes = Scene::FindObjectOfType<PopupModeSelection>();
    ASSERT_TRUE(modes && modes->shown());
    modes->RamadanOnClick();
    auto* view = Scene::FindObjectOfType<RamadanViewManager>();
    ASSERT_TRUE(view && view->shown());
    run.StepUntil(0.3f, [] { return false; });
    EXPECT_EQ(view->ballIsland(), 0);
    view->PlayOnClick();
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; })) << "the level did not start";
    ASSERT_EQ(run.loaded.front(), "Ramadan/Level1");
    ScriptedInput::LoadText(Shifted(script, run.readyAt - ref));
    ASSERT_TRUE(run.StepUntil(120, [&] { return run.finishedAt >= 0; })) << "the home was not reached";
    auto atHome = [] {
        auto* v = Scene::FindObjectOfType<RamadanViewManager>();
        return v && v->shown();
    };
    ASSERT_TRUE(run.StepUntil(30, atHome)) << "the Ramadan map did not come back";
    view = Scene::FindObjectOfType<RamadanViewManager>();
    EXPECT_EQ(PrefStore::GetInt(DataKey::RAMADAN_MAP_LEVEL, -1), 1);
    ASSERT_TRUE(run.StepUntil(2, [&] { return view->winShown(); }));
    ASSERT_TRUE(run.StepUntil(6, [&] { return view->ballIsland() == 1 && !view->ballJumping(); })) << "the ball did not jump on";
    EXPECT_TRUE(view->playShown());
    EXPECT_EQ(view->PlayLevel(), 1);
}

// The two-ball mode from the home: the mode selection's first press starts the first two-ball
// level, its script wins it with both balls home, and the home comes back with the two-ball map
// offering the next level.
TEST_F(LevelPlaythrough, FromTheModeSelectionTheFirstTwoBallLevelIsWonAndItsMapOffersTheNext) {
    const std::string script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/RedBlue-Level1.script");
    const double ref = ReadyAtOnce(0, 0, PlayMode::RedBlue);
    ASSERT_GT(ref, 0);
    GameRun run(3, 8, "", -1, false, PlayMode::Normal, true);  // past the two-ball mode's unlock
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(30, [] { return MainScene::current() && MainScene::current()->ready(); })) << "no home";
    auto* popups = Scene::FindObjectOfType<PopupManager>();
    for (int i = 0; popups && popups->showing() && i < 5; ++i) {
        MainController::ClosePopup(*popups->current());
        run.StepUntil(0.5f, [] { return false; });
    }
    MainScene::current()->ModeSelectionOnClick();
    run.StepUntil(0.3f, [] { return false; });
    auto* modes = Scene::FindObjectOfType<PopupModeSelection>();
    ASSERT_TRUE(modes && modes->shown());
    modes->RedBlueOnClick();
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; })) << "the level did not start";
    ASSERT_EQ(run.loaded.front(), "RedBlue/Level1");
    ScriptedInput::LoadText(Shifted(script, run.readyAt - ref));
    ASSERT_TRUE(run.StepUntil(120, [&] { return run.finishedAt >= 0; })) << "both balls did not reach their homes";
    auto atMap = [] {
        auto* v = Scene::FindObjectOfType<RedBlueViewManager>();
        return v && v->shown();
    };
    ASSERT_TRUE(run.StepUntil(30, atMap)) << "the two-ball map did not come back";
    auto* view = Scene::FindObjectOfType<RedBlueViewManager>();
    EXPECT_EQ(PrefStore::GetInt(DataKey::RED_BLUE_MAP_LEVEL, -1), 1);
    ASSERT_TRUE(run.StepUntil(6, [&] { return view->ballIsland() == 1 && !view->ballJumping(); })) << "the ball did not jump on";
    EXPECT_TRUE(view->playShown());
    EXPECT_EQ(view->PlayLevel(), 1);
}

// A survival run from the home's button: its first island (a stored run) is played by the
// level's script, and the run comes back to its islands with the ball on the second.
TEST_F(LevelPlaythrough, ASurvivalRunsFirstIslandIsWonAndTheRunComesBackToItsIslands) {
    const std::string script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level3.script");
    const double ref = ReadyAtOnce(0, 2, PlayMode::Normal);
    ASSERT_GT(ref, 0);
    GameRun run(2, 5, "", -1, false, PlayMode::Normal, true);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(30, [] { return MainScene::current() && MainScene::current()->ready(); })) << "no home";
    SurvivalViewManager::StoreList({"World1/Level3", "World1/Level6", "World2/Level2", "World3/Level3", "World4/Level2"});
    SurvivalViewManager::StorePosition(0);
    MainScene* home = MainScene::current();
    ASSERT_TRUE(home->survivalButton()->activeSelf());
    home->SurvivalOnClick(true);
    auto* view = Scene::FindObjectOfType<SurvivalViewManager>();
    ASSERT_TRUE(view && view->shown());
    run.StepUntil(0.3f, [] { return false; });
    view->PlayOnClick();
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; })) << "the island's level did not start";
    ASSERT_EQ(run.loaded.front(), "World1/Level3");
    EXPECT_EQ(MainModel::gameInfo->playMode, PlayMode::Survival);
    ScriptedInput::LoadText(Shifted(script, run.readyAt - ref));
    ASSERT_TRUE(run.StepUntil(120, [&] { return run.finishedAt >= 0; })) << "the home was not reached";
    ASSERT_TRUE(run.StepUntil(30, [] {
        auto* v = Scene::FindObjectOfType<SurvivalViewManager>();
        return v && v->shown();
    })) << "the survival view did not come back";
    view = Scene::FindObjectOfType<SurvivalViewManager>();
    EXPECT_EQ(SurvivalViewManager::StoredPosition(), 1);
    EXPECT_EQ(PrefStore::GetInt(DataKey::MAP_LEVEL, -1), 5) << "the world progress is not the run's";
    ASSERT_TRUE(run.StepUntil(6, [&] { return view->ballIsland() == 1 && !view->ballJumping(); })) << "the ball did not jump on";
    EXPECT_TRUE(view->winShown());
    EXPECT_EQ(view->playLabel(), "Play (4)");
}

// A missed jump: the ball dies on the gap's spiked bottom, comes back at the check point with a
// heart less and its health full, and the second try reaches the home. With no heart left the
// same fall opens the revive panel instead.
class DeathInAGap : public test::EngineTest {
protected:
    std::string Script() const { return ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/deaths/World1-Level2-gap.script"); }
};

TEST_F(DeathInAGap, CostsAHeartAndTheBallComesBackAtTheCheckPointAndFinishes) {
    GameRun run(0, 1, Script());
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    const int hearts = MainModel::totalHeart;
    ASSERT_GT(hearts, 0);
    int deaths = 0;
    std::optional<Vec3> placed;
    EventToken hurt = GameController::ballHurtEvent.Add([&](bool dead) { deaths += dead ? 1 : 0; });
    EventToken back = GameController::loadSavePointEvent.Add([&](OptVec2) {
        if (GameObject* b = run.ball()) placed = b->transform().position();
    });
    bool home = run.StepUntil(240, [&] { return run.finishedAt >= 0; });
    GameController::ballHurtEvent.Remove(hurt);
    GameController::loadSavePointEvent.Remove(back);
    ASSERT_TRUE(home) << "the second try did not reach the home";
    EXPECT_EQ(deaths, 1);
    ASSERT_TRUE(placed.has_value());
    EXPECT_NEAR(placed->x, 78, 0.01);  // the level's check point
    EXPECT_EQ(MainModel::totalHeart, hearts - 1);
    EXPECT_EQ(MainModel::gameInfo->health, 3);
    EXPECT_EQ(3 - CountOf("star"), 3);
}

TEST_F(DeathInAGap, WithNoHeartLeftOpensTheRevivePanel) {
    GameRun run(0, 1, Script(), 0);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ASSERT_EQ(MainModel::totalHeart, 0);
    std::vector<PopupType> opened;
    EventToken open = MainController::openPopupEvent.Add([&](PopupType t, bool) { opened.push_back(t); });
    bool shown = run.StepUntil(60, [&] {
        PanelRivive* panel = Scene::FindObjectOfType<PanelRivive>();
        return panel && panel->gameObject().activeInHierarchy();
    });
    MainController::openPopupEvent.Remove(open);
    EXPECT_TRUE(shown) << "no revive panel";
    EXPECT_NE(std::find(opened.begin(), opened.end(), PopupType::Revive), opened.end());
    EXPECT_LT(run.finishedAt, 0);
    EXPECT_LT(MainModel::gameInfo->health, 1);  // still dead: the panel waits for the player
}

// A ball that dies before any check point is revived by starting the level again, and the new run
// has its own full clock (5:00), however the revival came: a stored heart spent at once, or the
// revive panel's video. The old run's clock must not run on into the new one.
TEST_F(DeathInAGap, ARevivalThatRestartsTheLevelStartsItsClockAfresh) {
    struct Case {
        const char* how;
        int hearts;
    };
    for (const Case& c : {Case{"a stored heart", 3}, Case{"the revive panel's video", 0}}) {
        SCOPED_TRACE(c.how);
        GameRun run(0, 1, "t=8.00 down RightArrow\n", c.hearts);
        ASSERT_TRUE(run.started);
        ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
        // Into the first gap, before the check point: no save point to come back to.
        bool pressed = false;
        const bool restarted = run.StepUntil(60, [&] {
            PanelRivive* panel = Scene::FindObjectOfType<PanelRivive>();
            if (!pressed && panel && panel->gameObject().activeInHierarchy()) {
                pressed = true;
                panel->RiviveOnclick();
            }
            return run.loaded.size() >= 2;
        });
        ASSERT_TRUE(restarted) << "the level did not start again";
        ASSERT_TRUE(MainModel::leaderboardScore);
        EXPECT_EQ(MainModel::leaderboardScore->times, 300);
        // The new run's board counts down from 5:00.
        ASSERT_TRUE(run.StepUntil(10, [&] { return run.readies >= 2; }));
        run.StepUntil(0.5f, [] { return false; });
        ScoreUI* board = Scene::FindObjectOfType<ScoreUI>();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->timeText, "05:00");
        EXPECT_EQ(MainModel::leaderboardScore->times, 300);
    }
}

// A boss can win: a ball that waits in a boss's arena, or stays on its floor, loses its health to
// the boss, and with no heart left the revive panel opens while the boss still stands.
struct BossWinCase {
    int world, level;
    const char* path;
    // The ball's input; none: tests/scripts/deaths/<World>-<Level>-beaten.script.
    const char* script = nullptr;
};
void PrintTo(const BossWinCase& c, std::ostream* os) { *os << c.path; }
class BossWins : public test::EngineTest, public ::testing::WithParamInterface<BossWinCase> {};

TEST_P(BossWins, ABallThatDoesNotFightLosesToTheBoss) {
    const BossWinCase& c = GetParam();
    std::string script;
    if (c.script) {
        script = c.script;
    } else {
        std::string file = c.path;
        std::replace(file.begin(), file.end(), '/', '-');
        script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/deaths/" + file + "-beaten.script");
    }
    GameRun run(c.world, c.level, script, 0);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ASSERT_EQ(run.loaded.front(), c.path);
    int hurts = 0;
    bool standingAtDeath = false;  // a boss whose own attacks wear it down may fall later
    EventToken hurt = GameController::ballHurtEvent.Add([&](bool dead) {
        ++hurts;
        if (!dead) return;
        const auto bosses = Scene::FindObjectsOfType<ObjectBoss>();
        standingAtDeath = std::any_of(bosses.begin(), bosses.end(), [](ObjectBoss* b) { return !b->isDead(); });
    });
    const bool lost = run.StepUntil(120, [&] {
        PanelRivive* panel = Scene::FindObjectOfType<PanelRivive>();
        return panel && panel->gameObject().activeInHierarchy();
    });
    GameController::ballHurtEvent.Remove(hurt);
    EXPECT_TRUE(lost) << c.path << ": the boss never beat the ball";
    EXPECT_LT(MainModel::gameInfo->health, 1) << c.path;
    EXPECT_GE(hurts, 1) << c.path;
    EXPECT_TRUE(standingAtDeath) << c.path << ": the boss was down before the ball";
    EXPECT_LT(run.finishedAt, 0);
}

const BossWinCase kBossWins[] = {
    {6, 9, "World7/Level10_BossRock", "t=8.00 down RightArrow\nt=12.00 up RightArrow\nt=16.00 down RightArrow\nt=16.90 up RightArrow\n"},
    {0, 9, "World1/Level10_BossSnail"},
    {2, 9, "World3/Level10_BossCrab"},
    {3, 6, "World4/Level7_BossNewCrab"},
    {5, 9, "World6/Level10_BossUFO", "t=8.00 down RightArrow\nt=14.20 up RightArrow\n"},
    // It hops over the arena's low wall and rolls on against the closed door.
    {1, 9, "World2/Level10_BossBFF", "t=8.00 down RightArrow\nt=13.20 tap Space\n"},
    {3, 9, "World4/Level10_BossMushroom", "t=8.00 down RightArrow\nt=13.20 tap Space\n"},
    {4, 9, "World5/Level10_BossTurtle", "t=8.00 down RightArrow\nt=13.20 tap Space\n"},
    {6, 4, "World7/Level5_BossWizard"},
    {6, 6, "World7/Level7_BossCottonCandy"},
    {6, 8, "World7/Level9_BossGhost"},
};
// The Run and Fly levels, started as the mega spin starts them: the ball rides its pet from the
// start, the script's first tap begins the chase and the mount reaches the home ahead of the wolf;
// the level completes, the mode's progress steps on and the home screen opens.
struct RideCase {
    int level;
    const char* path;
    PlayMode mode;
};
void PrintTo(const RideCase& c, std::ostream* os) { *os << c.path; }
class RideLevelPlaythrough : public test::EngineTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(RideLevelPlaythrough, ScriptRidesToTheHomeAheadOfTheWolf) {
    const RideCase& c = GetParam();
    std::string file = c.path;
    std::replace(file.begin(), file.end(), '/', '-');
    const char* other = std::getenv("LEVEL_SCRIPT");
    const std::string script = ReadText(other ? std::string(other) : std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + file + ".script");
    ASSERT_FALSE(script.empty()) << "no script for " << c.path;
    GameRun run(0, c.level, script, -1, false, c.mode);
    run.level = file;
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); })) << c.path << " never loaded";
    ASSERT_EQ(run.loaded.front(), c.path);
    EXPECT_EQ(CountOf("star"), 3) << c.path;
    EXPECT_EQ(Scene::FindObjectsOfType<ObjectHome>().size(), 1u) << c.path;
    int caught = 0, escaped = 0;
    EventToken caughtToken = GameController::onCompleteMissionEvent.Add([&] { ++caught; });
    EventToken escapedToken = GameController::onFailMissionEvent.Add([&] { ++escaped; });
    const bool home = run.StepUntil(120, [&] { return run.finishedAt >= 0; });
    GameController::onCompleteMissionEvent.Remove(caughtToken);
    GameController::onFailMissionEvent.Remove(escapedToken);
    if (run.trace)
        for (const auto& l : log.lines()) std::printf("log %s\n", l.c_str());
    ASSERT_TRUE(home) << c.path << ": the home was not reached";
    EXPECT_EQ(caught, 0) << c.path;
    EXPECT_GE(escaped, 1) << c.path << ": the wolf never lost the ball";
    std::shared_ptr<LevelResult> result = MainModel::levelResult;
    ASSERT_NE(result, nullptr);
    auto atHome = [&] { return std::find(run.scenes.begin(), run.scenes.end(), SceneType::Home) != run.scenes.end(); };
    run.StepUntil(30, atHome);
    EXPECT_TRUE(result->isComplete) << c.path;
    EXPECT_EQ(result->playMode, c.mode);
    const int stored = PrefStore::GetInt(c.mode == PlayMode::Run ? "run-map-level" : "fly-map-level", -1);
    EXPECT_EQ(stored, (c.level + 1) % 3) << c.path;
    EXPECT_TRUE(atHome()) << c.path << ": no way back home";
    if (std::getenv("LEVEL_TRACE")) std::printf("result coins=%d stars=%d\n", result->coin, 3 - CountOf("star"));
}

const RideCase kRides[] = {
    {0, "Run/Level1", PlayMode::Run}, {1, "Run/Level2", PlayMode::Run}, {2, "Run/Level3", PlayMode::Run},
    {0, "Fly/Level1", PlayMode::Fly}, {1, "Fly/Level2", PlayMode::Fly}, {2, "Fly/Level3", PlayMode::Fly},
};
INSTANTIATE_TEST_SUITE_P(RideLevels, RideLevelPlaythrough, ::testing::ValuesIn(kRides), [](const auto& info) {
    std::string n = info.param.path;
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
});

// The wolf can win: a rider who never taps out of the slow motion is caught, the chase ends
// lost with the share of the way covered, and the Run/Fly revive panel offers the replay.
TEST_F(LevelPlaythrough, ARunRiderHeldInSlowMotionIsCaughtByTheWolf) {
    const std::string script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/deaths/Run-Level1-caught.script");
    ASSERT_FALSE(script.empty());
    GameRun run(0, 0, script, -1, false, PlayMode::Run);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    int caught = 0;
    EventToken token = GameController::onCompleteMissionEvent.Add([&] { ++caught; });
    const bool panel = run.StepUntil(90, [&] {
        PanelRiviveRunFly* p = Scene::FindObjectOfType<PanelRiviveRunFly>();
        return p && p->gameObject().activeInHierarchy();
    });
    GameController::onCompleteMissionEvent.Remove(token);
    EXPECT_TRUE(panel) << "no Run/Fly revive panel";
    EXPECT_EQ(caught, 1);
    EXPECT_LT(run.finishedAt, 0);
    EXPECT_LT(MainModel::gameInfo->health, 1);
    EXPECT_GT(MainModel::gameInfo->progressMode, 0.05f);
    EXPECT_LT(MainModel::gameInfo->progressMode, 0.9f);
}

// Every ride ends, won or lost, whatever the rider does: flapping (or jumping) all the way over the
// course and past the home, or never at all. The course is closed above and behind the home, and
// the home can be reached from any height the flight reaches; a ride that does not reach it ends
// lost, with the Run/Fly revive panel, well within the level's clock.
struct RideEndCase {
    int level;
    const char* path;
    PlayMode mode;
    const char* how;     // "flapped": a tap every 0.35 s for 14 s; "still": only the starting tap
    const char* script;  // a script of tests/scripts/deaths, else made from `how`
};
void PrintTo(const RideEndCase& c, std::ostream* os) { *os << c.path << " " << c.how; }
class RideEnds : public test::EngineTest, public ::testing::WithParamInterface<RideEndCase> {};

TEST_P(RideEnds, WhateverTheRiderDoesTheRideEnds) {
    const RideEndCase& c = GetParam();
    std::string script;
    if (c.script) {
        script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/deaths/" + c.script);
        ASSERT_FALSE(script.empty()) << c.script;
    } else {
        std::ostringstream o;
        o << "t=8.00 down RightArrow\nt=8.60 tap Space\n";
        if (std::string_view(c.how) == "flapped")
            for (int i = 0; i <= 40; ++i) o << "t=" << 9.0 + 0.35 * i << " tap Space\n";
        script = o.str();
    }
    GameRun run(0, c.level, script, -1, false, c.mode);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ASSERT_EQ(run.loaded.front(), c.path);
    std::vector<bool> ends;
    EventToken token = GameController::onFinishModeEvent.Add([&](bool won) { ends.push_back(won); });
    float highest = -1e9f;
    // The level's clock is 5:00; a ride is a matter of seconds.
    const bool ended = run.StepUntil(90, [&] {
        if (GameObject* b = run.ball()) highest = std::max(highest, b->transform().position().y);
        return !ends.empty() || run.finishedAt >= 0;
    });
    // Won by the autopilot's finish rule, or by rolling into the house's own finish.
    const bool won = ends.empty() ? run.finishedAt >= 0 : ends.front();
    // What follows the end: the walk into the home, or the revive panel.
    const bool after = run.StepUntil(10, [&] {
        if (won) return run.finishedAt >= 0;
        PanelRiviveRunFly* p = Scene::FindObjectOfType<PanelRiviveRunFly>();
        return p && p->gameObject().activeInHierarchy();
    });
    GameController::onFinishModeEvent.Remove(token);
    ASSERT_TRUE(ended) << c.path << " " << c.how << ": the ride never ended (highest " << highest << ")";
    EXPECT_EQ(std::count(ends.begin(), ends.end(), !won), 0) << c.path << ": both won and lost";
    // However high the flapping holds the mount, the clouds lead it down to within reach of the house.
    if (c.mode == PlayMode::Fly && std::string_view(c.how) == "flapped") EXPECT_TRUE(won) << c.path << ": flapped past the house";
    EXPECT_TRUE(after) << c.path << " " << c.how << (won ? ": won but the home was not reached" : ": lost but no revive panel");
    if (std::getenv("LEVEL_TRACE")) std::printf("%s %s: %s at %.2f, highest %.2f\n", c.path, c.how, won ? "won" : "lost", Time::unscaledTime(), highest);
}

const RideEndCase kRideEnds[] = {
    {0, "Fly/Level1", PlayMode::Fly, "flapped", "Fly-Level1-flapped.script"},
    {0, "Fly/Level1", PlayMode::Fly, "still", "Fly-Level1-unflapped.script"},
    {1, "Fly/Level2", PlayMode::Fly, "flapped", nullptr},
    {1, "Fly/Level2", PlayMode::Fly, "still", nullptr},
    {2, "Fly/Level3", PlayMode::Fly, "flapped", nullptr},
    {2, "Fly/Level3", PlayMode::Fly, "still", nullptr},
    {0, "Run/Level1", PlayMode::Run, "flapped", nullptr},
    {0, "Run/Level1", PlayMode::Run, "still", nullptr},
    {1, "Run/Level2", PlayMode::Run, "flapped", nullptr},
    {1, "Run/Level2", PlayMode::Run, "still", nullptr},
    {2, "Run/Level3", PlayMode::Run, "flapped", nullptr},
    {2, "Run/Level3", PlayMode::Run, "still", nullptr},
};
INSTANTIATE_TEST_SUITE_P(RideLevels, RideEnds, ::testing::ValuesIn(kRideEnds), [](const auto& info) {
    std::string n = std::string(info.param.path) + "_" + info.param.how;
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
});

// The home after a ride leads on by its own Play and MAP, whatever the ride's end: a win shows
// LEVEL COMPLETE without the x2 offer, a loss (the revive panel closed) LEVEL FAILED without its
// retry and skip, a ride left by the pause panel's Home no result at all. Play and MAP are shown
// and uncovered by the panel, and a click on Play starts a level.
TEST_F(LevelPlaythrough, AfterARideTheHomesPlayAndMapLeadOn) {
    enum class End { Won, Lost, Left };
    struct Case {
        const char* what;
        End end;
        const char* script;
    };
    const Case cases[] = {
        {"won", End::Won, "Fly-Level1.script"},
        {"lost", End::Lost, "deaths/Fly-Level1-unflapped.script"},
        {"left", End::Left, "deaths/Fly-Level1-unflapped.script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run(0, 0, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + c.script), -1, false, PlayMode::Fly);
        ASSERT_TRUE(run.started);
        PrefStore::SetInt(DataKey::MAP_LEVEL, 5);  // past the lucky-spin level's world, the pause button shown
        ASSERT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; }));
        if (c.end == End::Left) {
            run.StepUntil(4, [] { return false; });
            ASSERT_TRUE(LeaveByThePausePanel(run));
        } else if (c.end == End::Lost) {
            PanelRiviveRunFly* panel = nullptr;
            ASSERT_TRUE(run.StepUntil(60, [&] { return (panel = Scene::FindObjectOfType<PanelRiviveRunFly>()) && panel->gameObject().activeInHierarchy(); }));
            panel->CloseOnclick();
        }
        MainScene* home = nullptr;
        ASSERT_TRUE(run.StepUntil(60, [&] { return (home = MainScene::current()) && home->ready(); })) << "no home";
        run.StepUntil(3, [] { return false; });  // the result shown
        home = MainScene::current();
        ASSERT_NE(home, nullptr);
        GameObject* play = home->playButton();
        GameObject* map = home->selectLevelButton();
        ASSERT_TRUE(play && map);
        EXPECT_TRUE(play->activeInHierarchy());
        EXPECT_TRUE(map->activeInHierarchy());
        GameObject* complete = home->completePanel();
        GameObject* fail = home->failPanel();
        EXPECT_EQ(complete->activeInHierarchy(), c.end == End::Won);
        EXPECT_EQ(fail->activeInHierarchy(), c.end == End::Lost);
        for (GameObject* panel : {complete, fail}) {
            if (!panel->activeInHierarchy()) continue;
            // The panel holds no button of its own after a ride, and covers neither way on.
            for (const char* child : {"button-x2-reward", "button-x2-reward-ads", "button-play", "button-skip", "button-select-level"})
                if (Transform* t = panel->transform().Find(child)) EXPECT_FALSE(t->gameObject().activeInHierarchy()) << child;
            EXPECT_FALSE(OnScreen(panel).Overlaps(OnScreen(play))) << "the panel covers PLAY";
            EXPECT_FALSE(OnScreen(panel).Overlaps(OnScreen(map))) << "the panel covers MAP";
        }
        const std::size_t before = run.loaded.size();
        ClickOn(play);
        EXPECT_TRUE(run.StepUntil(20, [&] { return run.loaded.size() > before; })) << "PLAY started no level";
    }
}

// The seedling waiting in World 1 level 4: rolled into, its pickup sound is heard (the level
// hears its positional sounds from the view, not from the world's origin) and it follows the ball.
TEST_F(LevelPlaythrough, TheWaitingSeedlingsPickupIsHeardAndItFollows) {
    GameRun run(0, 3, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level4.script"));
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ASSERT_EQ(run.loaded.front(), "World1/Level4");
    ObjectFlowerPet* pet = Scene::FindObjectOfType<ObjectFlowerPet>();
    ASSERT_NE(pet, nullptr);
    ASSERT_TRUE(run.StepUntil(30, [&] { return MainModel::gameInfo && MainModel::gameInfo->activePet; })) << "the seedling was never picked up";
    // The pickup's sound, as the pet plays it: at the pet, heard within 5.
    auto* probe = GameObject::Create("probe");
    probe->transform().setPosition(pet->transform().position());
    auto* src = probe->AddComponent<AudioSource>();
    src->spatialBlend = 1;
    src->maxDistance = 5;
    ASSERT_NE(AudioListener::current(), nullptr) << "the level has no listener";
    EXPECT_GT(src->EffectiveGain(), 0.2f) << "the pickup is out of earshot of the view";
    const Vec3 at = pet->transform().position();
    run.StepUntil(2, [] { return false; });
    GameObject* ball = run.ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_GT(pet->transform().position().x, at.x + 3) << "the pet stayed behind";
    EXPECT_LT(std::fabs(pet->transform().position().x - ball->transform().position().x), 5.0f) << "the pet does not follow the ball";
}

// A player who found the pet and grew it: the ball view brings the grown pet into the next world
// level, F lifts the ball, Space held rises and the flight ends on its own with the pet a seedling.
TEST_F(LevelPlaythrough, AGrownPetFliesTheBallInAWorldLevel) {
    GameRun run(0, 4, "t=8.00 down RightArrow\nt=8.50 up RightArrow\nt=9.00 tap F\nt=10.20 down Space\nt=11.20 up Space\n");
    ASSERT_TRUE(run.started);
    PrefStore::SetInt("flower-pet-collected", 1);
    PrefStore::SetInt("flower-pet-age", 4);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    float highest = -1e9f;
    bool carried = false;
    int flightEnds = 0;
    EventToken t = GameController::flowerFlyEndEvent.Add([&] { ++flightEnds; });
    run.StepUntil(12, [&] {
        if (GameObject* b = run.ball()) {
            highest = std::max(highest, b->transform().position().y);
            if (auto* mv = b->GetComponent<PlayerMovement>(); mv && mv->IsInLuma()) carried = true;
        }
        return false;
    });
    GameController::flowerFlyEndEvent.Remove(t);
    EXPECT_TRUE(carried) << "the pet never took the ball";
    EXPECT_GT(highest, 4.0f) << "the flight never rose";
    EXPECT_EQ(flightEnds, 1);
    EXPECT_EQ(MainModel::ageFlowerPet, 0);
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossWins, ::testing::ValuesIn(kBossWins), [](const auto& info) {
    std::string n = info.param.path;
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
});
INSTANTIATE_TEST_SUITE_P(DemoLevels, LevelPlaythrough, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return Name(info.param, '_'); });

// The two-ball levels, opened at once from the mode's list and played by their scripts: the red
// and the blue ball each end in the home of its colour, which wins the level; the mode's progress
// steps on to the next two-ball level, its stars are kept under "red-blue-point", the completion
// is reported with the level's index, and the home opens.
struct TwoBallCase {
    int index;  // in the mode's level list
    const char* path;
    int deaths;  // the shared deaths the script plays (each one revival)
};
void PrintTo(const TwoBallCase& c, std::ostream* os) { *os << c.path; }
class TwoBallPlaythrough : public test::EngineTest, public ::testing::WithParamInterface<TwoBallCase> {};

TEST_P(TwoBallPlaythrough, ScriptBringsBothBallsHomeAndTheModeStepsOn) {
    const TwoBallCase& c = GetParam();
    std::string file = c.path;
    std::replace(file.begin(), file.end(), '/', '-');
    const char* other = std::getenv("LEVEL_SCRIPT");
    std::string script = ReadText(other ? std::string(other) : std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + file + ".script");
    ASSERT_FALSE(script.empty()) << "no script for " << c.path;
    GameRun run(0, c.index, script, -1, false, PlayMode::RedBlue);
    run.level = file;
    std::vector<int> reported;
    LevelTracking::completeLevelRedBlue = [&reported](int level) { reported.push_back(level); };
    ASSERT_TRUE(run.started);
    // A player at this level has won the ones before.
    PrefStore::SetInt(DataKey::RED_BLUE_MAP_LEVEL, c.index);
    for (int i = 0; i < c.index; ++i) ConfigLoader::SaveRedBluePoint(i, 3);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); })) << c.path << " never loaded";
    ASSERT_EQ(run.loaded.front(), c.path);
    EXPECT_LT(run.loadedAt, 8.0);

    // One ball and one home of each colour, and the mode's own check points.
    std::map<PlayerType, PlayerViewRedBlue*> balls;
    for (PlayerViewRedBlue* v : Scene::FindObjectsOfType<PlayerViewRedBlue>()) balls[v->playerType] = v;
    ASSERT_EQ(balls.size(), 2u) << c.path;
    std::map<PlayerType, ObjectHomeRedBlue*> homes;
    for (ObjectHomeRedBlue* h : Scene::FindObjectsOfType<ObjectHomeRedBlue>()) homes[h->m_playerType] = h;
    ASSERT_EQ(homes.size(), 2u) << c.path;
    EXPECT_GE(Scene::FindObjectsOfType<ObjectSavePointRedBlue>().size(), 1u) << c.path;
    // The two-ball portrait stands where the HUD puts it, not in the screen's corner.
    {
        const auto scenes = Scene::FindObjectsOfType<GamePlayScene>();
        ASSERT_EQ(scenes.size(), 1u) << c.path;
        GameObject* avatar = scenes.front()->m_avatar.get();
        auto* rt = avatar ? avatar->GetComponent<eng::RectTransform>() : nullptr;
        ASSERT_NE(rt, nullptr) << c.path << ": the HUD has no portrait";
        EXPECT_GT(rt->anchoredPosition().x, 0.0f) << c.path;
        EXPECT_LT(rt->anchoredPosition().y, 0.0f) << c.path;
    }
    // The boss's arena places no stars: its beaten boss pays the three.
    const bool bossLevel = !Scene::FindObjectsOfType<ObjectBoss>().empty();
    EXPECT_EQ(CountOf("star"), bossLevel ? 0 : 3) << c.path;
    const int coins = CountOf("coin");
    const int hearts = MainModel::totalHeart;

    int deaths = 0, revivals = 0, handOvers = 0;
    std::map<PlayerType, Vec3> revivedAt;
    EventToken hurt = GameController::ballHurtEvent.Add([&](bool dead) { deaths += dead ? 1 : 0; });
    EventToken back = GameController::loadSavePointEvent.Add([&](OptVec2) {
        ++revivals;
        for (auto& [type, ball] : balls) revivedAt[type] = ball->transform().position();
    });
    EventToken hand = GameController::changePlayerEvent.Add([&](PlayerType, GameObject*) { ++handOvers; });
    // The boss bar came in with the boss and slid away once it was down.
    bool barShown = false;
    EventToken bar = GameController::bossAppearEvent.Add([&] { barShown = true; });
    // Where each ball stands when the level is won.
    std::map<PlayerType, bool> inHome;
    EventToken won = GameController::finishEvent.Add([&](Vec2, Vec2) {
        for (auto& [type, ball] : balls) {
            auto* area = homes[type]->GetComponent<Collider2D>();
            auto* body = ball->GetComponent<Collider2D>();
            inHome[type] = area && body && area->bounds().Intersects(body->bounds());
        }
    });
    const bool finished = run.StepUntil(240, [&] { return run.finishedAt >= 0; });
    GameController::ballHurtEvent.Remove(hurt);
    GameController::loadSavePointEvent.Remove(back);
    GameController::changePlayerEvent.Remove(hand);
    GameController::finishEvent.Remove(won);
    GameController::bossAppearEvent.Remove(bar);
    ASSERT_TRUE(finished) << c.path << ": the level was not won";
    if (bossLevel) {
        EXPECT_TRUE(barShown) << c.path;
        EXPECT_TRUE(Scene::FindObjectsOfType<ObjectBoss>().empty()) << c.path << ": the boss still stands";
        ASSERT_TRUE(GamePlayScene::Instance.get());
        EXPECT_EQ(GamePlayScene::Instance->hud.bossBarValue, 0) << c.path;
        EXPECT_EQ(GamePlayScene::Instance->hud.bossBarY, GamePlayScene::kBossBarHiddenY) << c.path << ": the boss bar stayed";
    }
    EXPECT_TRUE(inHome[PlayerType::Red]) << c.path << ": the red ball is not in the red home";
    EXPECT_TRUE(inHome[PlayerType::Blue]) << c.path << ": the blue ball is not in the blue home";
    EXPECT_GE(handOvers, 2) << c.path << ": the level's first hand-over and the player's";
    EXPECT_EQ(deaths, c.deaths) << c.path;
    EXPECT_EQ(revivals, c.deaths) << c.path << ": one revival a death";
    EXPECT_EQ(MainModel::totalHeart, hearts - c.deaths) << c.path;
    if (c.deaths > 0) {
        // Each ball came back beside its own post: red to the right, blue to the left.
        ASSERT_TRUE(MainModel::redSavePoint && MainModel::blueSavePoint);
        EXPECT_NEAR(revivedAt[PlayerType::Red].x, MainModel::redSavePoint->x + 1, 0.01);
        EXPECT_NEAR(revivedAt[PlayerType::Blue].x, MainModel::blueSavePoint->x - 1, 0.01);
        EXPECT_NE(MainModel::redSavePoint->x, MainModel::blueSavePoint->x) << "each ball saved at its own post";
    }
    if (!bossLevel) {
        EXPECT_EQ(3 - CountOf("star"), 3) << c.path << ": stars collected";
    }
    EXPECT_GE(MainModel::gameInfo->levelCoin, coins) << c.path << ": coins collected";

    std::shared_ptr<LevelResult> result = MainModel::levelResult;
    ASSERT_NE(result, nullptr);
    auto home = [&] { return std::find(run.scenes.begin(), run.scenes.end(), SceneType::Home) != run.scenes.end(); };
    run.StepUntil(30, [&] { return home(); });
    EXPECT_TRUE(result->isComplete) << c.path;
    EXPECT_TRUE(home()) << c.path << ": no way back home";
    EXPECT_EQ(reported, std::vector<int>{c.index});
    // The progress stays on the mode's last level once that is won.
    const int last = ConfigLoader::instance.get() ? static_cast<int>(ConfigLoader::instance->redBlueLevelList().size()) - 1 : c.index;
    EXPECT_EQ(PrefStore::GetInt(DataKey::RED_BLUE_MAP_LEVEL, -1), std::min(c.index + 1, last)) << c.path;
    const std::vector<int> points = ConfigLoader::LoadRedBluePoints();
    ASSERT_GT(points.size(), static_cast<std::size_t>(c.index));
    EXPECT_EQ(points[c.index], 3);
}

// The home starts the two-ball mode's level reached the way every level is started from the home
// side (the home's two-ball view does the same): the game content opens on RedBlue/Level1 with
// both balls, and the level's first hand-over gives the red ball control.
TEST_F(TwoBallPlaythrough, TheHomeStartsTheModesLevelReached) {
    GameRun run(0, 0, "");
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    MainController::OpenScene(SceneType::Home);
    ASSERT_TRUE(run.StepUntil(20, [&] { return MainScene::current() && MainScene::current()->ready(); })) << "no home";
    ConfigLoader* config = ConfigLoader::instance.get();
    ASSERT_NE(config, nullptr);
    MainModel::currentPlayer = PlayerType::Blue;  // the colour last chosen in an earlier level
    LevelStarts::PlayGame(0, config->redBlueMapLevel(), PlayMode::RedBlue, nullptr, "INTERSTITIAL_PLAY_EVENT");
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.loaded.size() >= 2 && run.readies >= 2; })) << "the two-ball level did not start";
    EXPECT_EQ(run.loaded[1], "RedBlue/Level1");
    EXPECT_EQ(MainModel::gameInfo->playMode, PlayMode::RedBlue);
    run.StepUntil(0.5f, [] { return false; });
    EXPECT_EQ(Scene::FindObjectsOfType<PlayerViewRedBlue>().size(), 2u);
    EXPECT_EQ(MainModel::currentPlayer, PlayerType::Red);
}

// With no heart left, the shared death of the second two-ball level opens the two-ball revive
// panel, once, and the balls stay down while it waits.
// A saved game far past every mode's unlock: the home introduces Run, Fly, Ramadan and the two-ball
// mode one after another; the moment the last introduction ends the home takes taps again (a click
// on MODES opens the mode selection at once, not seconds later).
TEST_F(TwoBallPlaythrough, TheHomeTakesTapsAsSoonAsTheLastModeIntroductionEnds) {
    GameRun run(3, 7, "", -1, false, PlayMode::Normal, true);
    ASSERT_TRUE(run.started);
    std::vector<std::pair<PopupType, double>> opened;
    EventToken token = MainController::openPopupEvent.Add([&](PopupType t, bool) { opened.emplace_back(t, Time::unscaledTime()); });
    MainScene* home = nullptr;
    // Whatever pops up first (the daily reward) is closed, as a player would.
    std::size_t closed = 0;
    auto closeOpened = [&] {
        if (!MainScene::current() || !MainScene::current()->ready()) return;
        for (; closed < opened.size() && Time::unscaledTime() > opened[closed].second + 1; ++closed) MainController::ClosePopup(opened[closed].first);
    };
    ASSERT_TRUE(run.StepUntil(30, [&] {
        closeOpened();
        return (home = MainScene::current()) && home->ready() && home->modeIntroduction() && home->modeIntroduction()->showing();
    })) << "no introduction; popups " << opened.size() << ", home " << (home ? home->levelLabel() : "none")
        << ", introduction " << (home && home->modeIntroduction());
    ModeIntroduction* intro = home->modeIntroduction();
    // The last introduction has ended for the player once its dark screen is gone (its icon still
    // shrinks into its button).
    Transform* panel = home->transform().Find("mode-introduction/panel");
    ASSERT_NE(panel, nullptr);
    auto* mask = panel->gameObject().GetComponent<Image>();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(run.StepUntil(30, [&] {
        return !intro->showing() || (intro->waiting().size() == 1 && intro->waiting().front() == PlayMode::RedBlue && mask->color().a <= 0.001f);
    })) << "the introductions never ended";
    EXPECT_FALSE(intro->waiting().empty() && intro->showing());
    const double ended = Time::unscaledTime();
    if (run.trace) std::printf("introductions ended at %.2f\n", ended);
    opened.clear();
    double answered = -1;
    for (int i = 0; i < 24 && answered < 0; ++i) {
        ClickOn(home->modeSelectionButton());
        run.StepUntil(0.25f, [&] { return !opened.empty(); });
        for (auto& [type, at] : opened)
            if (type == PopupType::ModeSelection && answered < 0) answered = at;
    }
    MainController::openPopupEvent.Remove(token);
    if (run.trace) std::printf("MODES answered at %.2f\n", answered);
    ASSERT_GE(answered, 0) << "MODES never answered";
    EXPECT_LT(answered - ended, 0.5) << "the home took taps only " << answered - ended << " s after the last introduction";
}

// The level screen has no button of its own to leave by: the pause panel's Home leaves the
// two-ball level 5 with no result, and the two-ball map opens with both balls on the island of the
// saved progress, level 5, with no fail shown and Play offered.
TEST_F(TwoBallPlaythrough, LeftByThePausePanelsHomeLevelFiveShowsItsMapWithBothBallsOnIt) {
    GameRun run(0, 4, "", -1, false, PlayMode::RedBlue);
    ASSERT_TRUE(run.started);
    PrefStore::SetInt(DataKey::RED_BLUE_MAP_LEVEL, 4);
    PrefStore::SetInt(DataKey::MAP_LEVEL, 5);  // the pause button shows from the third level on
    ASSERT_TRUE(run.StepUntil(20, [&] { return run.readies >= 1; }));
    ASSERT_EQ(run.loaded.front(), "RedBlue/Level5_BossSnail");
    run.StepUntil(1, [] { return false; });
    auto* content = Scene::FindObjectOfType<GamePlayScene>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->transform().Find("HUD/BackButton"), nullptr) << "the level screen has a HOME button of its own";
    ASSERT_TRUE(LeaveByThePausePanel(run));
    RedBlueViewManager* view = nullptr;
    ASSERT_TRUE(run.StepUntil(10, [&] {
        view = Scene::FindObjectOfType<RedBlueViewManager>();
        return view && view->gameObject().activeInHierarchy() && view->ballIsland() >= 0 && view->blueBallIsland() >= 0;
    })) << "no two-ball map after the pause panel's Home";
    run.StepUntil(2, [] { return false; });
    EXPECT_EQ(MainModel::levelResult, nullptr);
    EXPECT_EQ(view->ballIsland(), 4);
    EXPECT_EQ(view->blueBallIsland(), 4);
    EXPECT_FALSE(view->failShown());
    EXPECT_FALSE(view->winShown());
}

TEST_F(TwoBallPlaythrough, WithNoHeartLeftTheDeathOpensTheTwoBallRevivePanel) {
    GameRun run(0, 1, ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/RedBlue-Level2.script"), 0, false, PlayMode::RedBlue);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ASSERT_EQ(run.loaded.front(), "RedBlue/Level2");
    int opened = 0;
    EventToken open = MainController::openPopupEvent.Add([&](PopupType t, bool) { opened += t == PopupType::ReviveRedBlue; });
    const bool shown = run.StepUntil(40, [&] {
        PanelReviveRedBlue* panel = Scene::FindObjectOfType<PanelReviveRedBlue>();
        return panel && panel->gameObject().activeInHierarchy();
    });
    run.StepUntil(1, [] { return false; });
    MainController::openPopupEvent.Remove(open);
    EXPECT_TRUE(shown) << "no two-ball revive panel";
    EXPECT_EQ(opened, 1);
    EXPECT_LT(MainModel::gameInfo->health, 1);
    EXPECT_LT(run.finishedAt, 0);
}

// The two-ball boss can win: a red ball that rolls into its hall and waits there, with no heart
// left, falls to its volleys and the two-ball revive panel opens; the boss still stands.
TEST_F(TwoBallPlaythrough, TheTwoBallBossBeatsBallsThatStandStill) {
    GameRun run(0, 4, "t=8.00 down RightArrow\nt=10.90 up RightArrow\n", 0, false, PlayMode::RedBlue);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
    ASSERT_EQ(run.loaded.front(), "RedBlue/Level5_BossSnail");
    int hurts = 0;
    EventToken hurt = GameController::ballHurtEvent.Add([&](bool) { ++hurts; });
    const bool shown = run.StepUntil(150, [&] {
        PanelReviveRedBlue* panel = Scene::FindObjectOfType<PanelReviveRedBlue>();
        return panel && panel->gameObject().activeInHierarchy();
    });
    GameController::ballHurtEvent.Remove(hurt);
    EXPECT_TRUE(shown) << "the boss never beat the waiting balls";
    EXPECT_GE(hurts, 3);
    EXPECT_LT(MainModel::gameInfo->health, 1);
    EXPECT_LT(run.finishedAt, 0);
    EXPECT_FALSE(Scene::FindObjectsOfType<ObjectBoss>().empty());
}

// The two-ball boss is framed as the other bosses are: wherever it shows through its fight (its
// introduction, its crossings, its volley corner), it stays clear of the HUD's pieces along the top,
// the boss bar among them, on the desktop window and on a small screen, in both of its levels.
TEST_F(TwoBallPlaythrough, TheTwoBallBossStaysClearOfTheHud) {
    struct Screen {
        int w, h;
    };
    struct BossLevel {
        int level;
        const char* path;
    };
    for (BossLevel lv : {BossLevel{4, "RedBlue/Level5_BossSnail"}, BossLevel{9, "RedBlue/Level10_BossSnail"}})
    for (Screen s : {Screen{960, 540}, Screen{640, 360}}) {
        SCOPED_TRACE(testing::Message() << lv.path << " " << s.w << "x" << s.h);
        std::string script = std::string("RedBlue-") + (std::strchr(lv.path, '/') + 1) + ".script";
        script = ReadText(std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + script);
        ASSERT_FALSE(script.empty());
        GameRun::screenWidth = s.w;
        GameRun::screenHeight = s.h;
        GameRun run(0, lv.level, script, -1, false, PlayMode::RedBlue);
        GameRun::screenWidth = 960;
        GameRun::screenHeight = 540;
        ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); }));
        ASSERT_EQ(run.loaded.front(), lv.path);
        auto* content = Scene::FindObjectOfType<GamePlayScene>();
        ASSERT_NE(content, nullptr);
        struct Worst {
            float overlap = 0;
            double at = -1;
            std::string piece;
            Vec3 boss;
        } worst;
        int framesSeen = 0;
        run.StepUntil(240, [&] {
            ObjectBossRedBlue* boss = Scene::FindObjectOfType<ObjectBossRedBlue>();
            Camera* cam = Camera::main();
            if (!boss || !cam || boss->isDead()) return run.finishedAt >= 0;
            Transform* lookT = boss->transform().Find("look");
            auto* look = lookT ? lookT->gameObject().GetComponent<SkeletonAnimation>() : nullptr;
            if (!look || !look->valid() || look->skeleton().color.a < 0.3f || !lookT->gameObject().activeInHierarchy()) return false;
            // The ghost's picture: its glow around it, its horns on top.
            const Vec3 at = lookT->position(), k = lookT->lossyScale();
            const float sx = std::fabs(k.x), sy = std::fabs(k.y);
            const Vec3 lo = cam->WorldToScreenPoint(Vec3{at.x - 1.9f * sx, at.y - 1.9f * sy, 0}),
                       hi = cam->WorldToScreenPoint(Vec3{at.x + 1.9f * sx, at.y + 2.2f * sy, 0});
            if (hi.x < 0 || lo.x > s.w || hi.y < 0 || lo.y > s.h) return false;  // off the screen
            ++framesSeen;
            Canvas::ForceUpdateCanvases();
            for (const char* piece : {"BackButton", "PauseButton", "Portrait/avatar", "Hearts", "Coins", "Stars", "BossBar", "Health", "ScoreBoard"}) {
                Transform* t = content->transform().Find(std::string("HUD/") + piece);
                if (!t || !t->gameObject().activeInHierarchy()) continue;
                auto* rt = t->gameObject().GetComponent<RectTransform>();
                Canvas* canvas = t->gameObject().GetComponentInParent<Canvas>();
                if (!rt || !canvas) continue;
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (Vec3 corner : rt->GetWorldCorners()) {
                    const Vec3 q = canvas->rootCanvas()->WorldToScreen(corner);
                    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
                }
                // Not touching either: a little room between the two.
                const float room = 0.02f * s.h;
                const float ox = std::min(x1, hi.x + room) - std::max(x0, lo.x - room), oy = std::min(y1, hi.y + room) - std::max(y0, lo.y - room);
                if (ox > 0 && oy > 0 && oy > worst.overlap) worst = {oy, Time::unscaledTime(), piece, boss->transform().position()};
            }
            return false;
        });
        EXPECT_GT(framesSeen, 600) << "the boss was hardly on the screen";
        EXPECT_LT(worst.overlap, 1.0f) << "the boss runs " << worst.overlap << " px into the " << worst.piece << " at t=" << worst.at
                                        << ", standing at " << worst.boss.x << "," << worst.boss.y;
    }
}

const TwoBallCase kTwoBallLevels[] = {
    {0, "RedBlue/Level1", 0},
    {1, "RedBlue/Level2", 1},
    {2, "RedBlue/Level3", 0},
    {3, "RedBlue/Level4", 0},
    {4, "RedBlue/Level5_BossSnail", 0},
    {5, "RedBlue/Level6", 0},
    {6, "RedBlue/Level7", 0},
    {7, "RedBlue/Level8", 0},
    {8, "RedBlue/Level9", 0},
    {9, "RedBlue/Level10_BossSnail", 0},
};
INSTANTIATE_TEST_SUITE_P(TwoBallLevels, TwoBallPlaythrough, ::testing::ValuesIn(kTwoBallLevels), [](const auto& info) {
    std::string n = info.param.path;
    std::replace(n.begin(), n.end(), '/', '_');
    return n;
});

} // namespace
