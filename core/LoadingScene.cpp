/*
 * Runs start-up as two routines that meet through one event and one flag. The asset manager loads
 * the preload assets and four configuration records, warms the current level, brings the main
 * scene close to activation and raises completeEvent. The loading screen, subscribed since Awake,
 * meanwhile starts the services step by step; once the event has come and a minimum time has
 * passed, it fills the bar and calls ActiveScene, which lets the manager activate the scene. Of
 * the two smaller behaviours, one starts the update check after the home scene is ready and the
 * other polls the network.
 */
#include "core/LoadingScene.h"

#include "core/BrokenContent.h"
#include "core/ConfigLoader.h"
#include "core/ConfigRecords.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/StartupServices.h"
#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {


// --- loading screen ---

void LoadingScene::DeclareFields(eng::FieldSet<LoadingScene>& f) {
    ENGINE_FIELDS(f, m_process, m_storeConfig, m_background, m_ramadanSprite, m_ball);
}

void LoadingScene::Awake() {
    eng::Device::SetSleepTimeout(-1);
    // A 120 Hz screen is held to 60 frames a second, while a 50 Hz one gets 50.
    eng::Device::SetTargetFrameRate(std::min(60, eng::Device::profile().refreshRate));
    MainController::LoadConfig(records::ReadConfigText(m_storeConfig));
    if (m_ramadanSprite) m_ramadanSprite->SetActive(RemoteConfig::ramadan);
    m_subs.Add(GameAssetManager::completeEvent, this, &LoadingScene::OnLoadResourceComplete);
    m_startTime = static_cast<float>(eng::Time::time());
    if (m_process) m_process->setFillAmount(0);
    // The bar keeps creeping while loading goes on: 0.85 after 3 seconds, then the last 0.15 over
    // 15 more, so at 5 seconds it stands near 0.87. The callback holds a bare this, which is why
    // OnDestroy has to kill the tween.
    DoProgress(0.85f, 3, [this] { DoProgress(1, 15); });
    StartRoutine(ICompletion());
    StartupServices::Impression("LOADING_START");
}

void LoadingScene::OnDestroy() {
    m_subs.Clear();
    m_tweener.Kill();
}

float LoadingScene::progress() const { return m_process ? m_process->fillAmount() : 0.0f; }

// Starts from the fill shown now, so a new target takes over from a running tween without a jump.
// The bar's width is read once per call: at 400 the ball's x is -200, 0 and 200 for fills of 0,
// 0.5 and 1.
void LoadingScene::DoProgress(float target, float time, std::function<void()> onComplete) {
    m_tweener.Kill();
    eng::Ref<LoadingScene> self(this);
    const float barWidth = m_process ? m_process->rectTransform()->rect().width : 0.0f;
    eng::Vec2 start{-0.5f * barWidth, m_ball ? m_ball->anchoredPosition().y : 0.0f};
    m_tweener = eng::Tweens::Float(progress(), target, time, [self, barWidth, start](float fill) {
        if (!self) return;
        if (self->m_process) self->m_process->setFillAmount(fill);
        if (eng::RectTransform* ball = self->m_ball.get()) {
            ball->setAnchoredPosition({start.x + fill * barWidth, start.y});
            ball->transform().setLocalRotation(fill * -1080.0f);  // three clockwise turns over the bar
        }
    });
    m_tweener.SetEase(eng::Ease::Linear);
    if (onComplete) m_tweener.OnComplete(std::move(onComplete));
}

// Resources ready after 2 seconds still wait for the fifth, counted from Awake; slower ones hold
// the screen as long as they take.
eng::Routine LoadingScene::ICompletion() {
    using Step = void (*)();
    static const Step steps[] = {
        [] {
            if (RemoteConfig::showAppOpen) SystemController::InitAppOpen();
        },
        SystemController::InitBundle,
        SystemController::InitFirebase,
        SystemController::InitAppsflyer,
        SystemController::InitAds,
        SystemController::InitFacebook,
    };
    for (Step s : steps) {
        // Waiting before each step puts the steps in separate frames, so the bar can move between
        // them.
        co_await eng::Wait::EndOfFrame{};
        s();
    }
    // The completion test, then once at the end of every frame.
    while (!(m_resourceComplete && eng::Time::time() - m_startTime >= 5.0)) co_await eng::Wait::EndOfFrame{};
    // Activation is asked for in the tween's completion, so the bar reaches its end before the
    // scene changes.
    DoProgress(1, 0.1f, [] {
        StartupServices::Impression("LOADING_FINISH");
        SystemController::LoadingComplete();
        if (GameAssetManager* am = GameAssetManager::api()) am->ActiveScene();
    });
}

// --- asset manager ---

void GameAssetManager::DeclareFields(eng::FieldSet<GameAssetManager>& f) {
    ENGINE_FIELDS(f, m_preloadAssets, m_mainScene);
}

void GameAssetManager::Awake() {
    if (!s_api) s_api = this;
    // IRun goes on after the main scene is activated, so its object has to outlive the scene
    // switch.
    if (!transform().parent()) eng::DontDestroyOnLoad(&gameObject());
}

void GameAssetManager::OnDestroy() {
    // A second instance never took the slot in Awake, so its end must not empty it for the first.
    if (s_api.get() == this) s_api.reset();
}

void GameAssetManager::Start() { StartRoutine(IRun()); }

// Counts preload assets and configurations alike. With three preload assets the flag turns true on
// the seventh call.
void GameAssetManager::ConfigLoaded(eng::LoadHandle) {
    ++m_assetLoaded;
    if (m_assetLoaded == m_needToLoad) m_allAssetsLoaded = true;
}

namespace {
// A configuration record from a finished load; a failed load falls back to the authored file.
template <typename T> void StoreRecord(T& out, const eng::LoadHandle& h, const std::string& fileName) {
    if (h.Succeeded() && h.json()) {
        // Resetting first keeps values of an earlier record out of fields that Read leaves alone.
        out = T{};
        records::Read(out, *h.json(), h.key());
        return;
    }
    eng::Log::Error("configuration '{}' failed to load; reading {}", h.valid() ? h.key() : std::string("?"), fileName);
    out = records::Load<T>("", fileName);
}
} // namespace

eng::Routine GameAssetManager::IRun() {
    // The 4 stands for the configuration loads below and has to change with them. The total is set
    // before any load starts, because a completion compares against it.
    m_needToLoad = static_cast<int>(m_preloadAssets.size()) + 4;
    m_stage = Stage::Waiting;
    co_await eng::Wait::Seconds{1};
    m_stage = Stage::Initialising;
    if (initializeLoader) initializeLoader();
    co_await eng::Wait::EndOfFrame{};

    m_stage = Stage::Loading;
    // A load can finish after this object is gone, so the completion tests the reference before it
    // counts.
    eng::Ref<GameAssetManager> self(this);
    auto counted = [self](eng::LoadHandle h) {
        if (self) self->ConfigLoaded(h);
    };
    for (const auto& ref : m_preloadAssets) {
        eng::LoadHandle h = eng::AssetLoader::LoadAsync(ref.key);
        h.OnCompleted(counted);
        m_preloaded.push_back(h);  // kept loaded
    }
    ConfigLoader* cl = ConfigLoader::instance.get();
    // The order here is the order in which the handles are stored below: game, unique skin, button
    // style, decor. Without a ConfigLoader the built-in keys are used.
    const std::string keys[4] = {cl ? cl->configAsset.key : "config-game", cl ? cl->uniqueSkinConfigAsset.key : "config-unique-skin",
                                 cl ? cl->buttonStyleConfigAsset.key : "config-cutscene-button-style",
                                 cl ? cl->decorAsset.key : "config-decor"};
    eng::LoadHandle configs[4];
    for (int i = 0; i < 4; ++i) {
        configs[i] = eng::AssetLoader::LoadAsync(keys[i]);
        configs[i].OnCompleted(counted);
    }
    while (!m_allAssetsLoaded) co_await eng::Wait::EndOfFrame{};

    // Fetched again because frames have passed since the first look, and the ConfigLoader may have
    // come or gone meanwhile.
    if ((cl = ConfigLoader::instance.get())) {
        StoreRecord(cl->config, configs[0], "game.json");
        StoreRecord(cl->uniqueSkinConfig, configs[1], "unique-skin.json");
        StoreRecord(cl->buttonStyleConfig, configs[2], "cutscene-button-style.json");
        StoreRecord(cl->decorConfig, configs[3], "decor.json");
    } else {
        eng::Log::Error("GameAssetManager: no ConfigLoader to hold the configuration");
    }
    // Without worlds there is no level to play: the home and the game would both be empty.
    if (!cl || cl->config.worlds.empty()) {
        // Ending here leaves completeEvent unraised, so the loading screen does not go on to ask
        // for activation.
        BrokenContent::Report("the game configuration '" + keys[0] + "' cannot be read or holds no worlds");
        co_return;
    }
    // Has to follow the storing of the records and precede GetCurrentLevel, whose answer picks the
    // level to warm.
    cl->RepairProgress();

    m_stage = Stage::PreWarming;
    if (cl) {
        std::string level = cl->GetCurrentLevel();
        if (!level.empty()) {
            // Uses the same "level-" key that LevelManager instantiates from. Only the end of the
            // load is awaited, so a failure here does not stop start-up.
            eng::LoadHandle warm = eng::AssetLoader::LoadAsync("level-" + level);
            while (!warm.IsDone()) co_await eng::Wait::NextFrame{};
            eng::AssetLoader::Release(warm);
        }
    }

    m_stage = Stage::LoadingScene;
    // Activation is held back, so the wait below settles for a progress of 0.9 instead of a
    // finished load; a load already done by then may have failed and is tested.
    eng::LoadHandle scene = eng::AssetLoader::LoadSceneAsync(m_mainScene.key, false);
    while (!scene.IsDone() && scene.progress() < 0.9f) co_await eng::Wait::NextFrame{};
    if (scene.IsDone() && !scene.Succeeded()) {
        // Activating nothing would leave the loading screen up for ever.
        BrokenContent::Report("the main scene '" + m_mainScene.key + "' cannot be read: " + scene.error());
        co_return;
    }

    m_stage = Stage::Loaded;
    // The stage is set before the raise, so a handler that reads stage() sees Loaded. The routine
    // then idles until ActiveScene sets the flag.
    completeEvent.Raise();
    while (!m_activeScene) co_await eng::Wait::NextFrame{};
    m_stage = Stage::ActivationRequested;
    co_await eng::Wait::NextFrame{};
    scene.setAllowSceneActivation(true);
    while (!scene.IsDone()) co_await eng::Wait::NextFrame{};
    if (!scene.Succeeded()) {
        BrokenContent::Report("the main scene '" + m_mainScene.key + "' cannot be built: " + scene.error());
        co_return;
    }
    m_stage = Stage::Activated;
}

// --- update-check starter ---

void Loader::Awake() {
    if (!transform().parent()) eng::DontDestroyOnLoad(&gameObject());
    m_subs.Add(MainController::readySceneEvent, this, &Loader::OnReadyScene);
}

void Loader::OnDestroy() { m_subs.Clear(); }

// The subscription doubles as the once-only mark: it is cleared at the first Home, and an empty
// set turns later calls away.
void Loader::OnReadyScene(SceneType type) {
    // Once only: a removed handler still runs to the end of the raise under way.
    if (type != SceneType::Home || m_subs.Empty()) return;
    m_subs.Clear();
    StartRoutine(IUpdateCheck());
}

eng::Routine Loader::IUpdateCheck() {
    co_await eng::Wait::Seconds{1};
    SystemController::InitInappUpdate();
}

// --- connectivity watcher ---

void InternetUI::Start() { StartRoutine(ILoop()); }

// The visible panel is the mark that this watcher stopped time. Time restarts only when the panel
// is up and the game is not paused for another reason, so a pause under way survives the network's
// return.
void InternetUI::Check() {
    const bool reachable = eng::Device::reachability() != eng::NetworkReachability::NotReachable;
    eng::GameObject* panel = m_panel.get();
    if (reachable) {
        if (panel && panel->activeSelf()) {
            if (!MainModel::paused) eng::Time::setTimeScale(1);
            panel->SetActive(false);
        }
    } else if (RemoteConfig::showNoInternet && MainModel::readyToCheckInternet) {
        eng::Time::setTimeScale(0);
        if (panel) panel->SetActive(true);
    }
}

eng::Routine InternetUI::ILoop() {
    for (;;) {
        Check();
        // Real seconds, because Check may have set the time scale to 0 and a wait in scaled time
        // would then not end.
        co_await eng::Wait::RealSeconds{5};
    }
}

ENGINE_REGISTER(LoadingScene)
ENGINE_REGISTER(GameAssetManager)
ENGINE_REGISTER(Loader)
ENGINE_REGISTER(InternetUI)
} // namespace game
