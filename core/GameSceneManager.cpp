/*
 * Swaps the home and game content of the main scene through coroutines. Each request stops the
 * running routines, removes the old content and loads a template, while a second routine waits for
 * the result, points the canvas at the right camera and then asks for the scene transition. The
 * two routines meet through shared state: the home waiter polls m_currentScene, the game waiter
 * polls the main camera.
 */
#include "core/GameSceneManager.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "core/StartupServices.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {


void GameSceneManager::DeclareFields(eng::FieldSet<GameSceneManager>& f) {
    ENGINE_FIELDS(f, m_home, m_game, m_mainAudio, m_uiCamera, m_canvas);
}

void GameSceneManager::Awake() {
    s_instance = this;
    if (eng::Canvas* c = m_canvas.get()) m_canvasRect = c->rectTransform();
    // Awake runs before Start, so the subscription is in place when Start asks for the first
    // scene.
    m_subs.Add(MainController::openSceneEvent, this, &GameSceneManager::OnOpenScene);
}

void GameSceneManager::Start() {
    if (firstLevel) {
        // The asked-for level is the run record; without one the game content plays the level reached.
        if (firstLevel->world >= 0) MainModel::InitGameInfo(firstLevel->level, firstLevel->world, firstLevel->mode);
        eng::Log::Info("playing {} at once", firstLevel->world >= 0 ? "the asked-for level" : "the level reached");
        MainController::OpenScene(SceneType::Game);
        return;
    }
    // homeFirst overrides the remote switch: Game opens only when forcePlayBegin is set and
    // homeFirst is not.
    MainController::OpenScene(RemoteConfig::forcePlayBegin && !homeFirst ? SceneType::Game : SceneType::Home);
}

void GameSceneManager::OnDestroy() {
    m_subs.Clear();
    // Cleared only while it still points here, so an instance that has since taken over stays
    // registered.
    if (s_instance.get() == this) s_instance.reset();
}

// Screen height in canvas units: 1920 pixels at a scale factor of 1.5 give 1280. Without a canvas
// or a positive factor the scale counts as 1, giving plain pixels.
float GameSceneManager::CanvasHeightScale() const {
    const eng::Canvas* c = m_canvas.get();
    const float scale = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
    return static_cast<float>(eng::Device::screenHeight()) / scale;
}

void GameSceneManager::OnOpenScene(SceneType sceneType) {
    StopAllRoutines();  // a half-built switch is abandoned
    StartRoutine(IOpenScene(sceneType));
}

eng::Routine GameSceneManager::IOpenScene(SceneType sceneType) {
    if (eng::AudioListener* l = m_mainAudio.get()) l->setEnabled(sceneType == SceneType::Home);
    SoundManager::StopMusic();
    if (eng::GameObject* cur = m_currentScene.get()) eng::Destroy(cur);
    // Must be empty before the home waiter starts, or that routine would take the old content for
    // the new one and go on too early.
    m_currentScene.reset();
    // An instance still loading for an abandoned switch would be nobody's: drop it.
    if (m_loading.valid() && !m_loading.IsDone()) eng::AssetLoader::Release(m_loading);
    co_await eng::Wait::EndOfFrame{};

    const eng::TemplateRef* tpl = nullptr;
    if (sceneType == SceneType::Game) {
        // Started before the load, because this routine stays in its own wait below until the
        // instance is made.
        StartRoutine(IWaitGame(sceneType));
        tpl = &m_game;
    } else if (sceneType == SceneType::Home) {
        StartRoutine(IWaitHome(sceneType));
        tpl = &m_home;
    } else {
        co_return;
    }
    if (tpl->empty()) {
        eng::Log::Error("GameSceneManager: no template for the {} content", sceneType == SceneType::Game ? "game" : "home");
        co_return;
    }
    MainModel::currentSceneType = sceneType;
    eng::InstantiateOptions at;
    at.parent = &transform();
    eng::LoadHandle handle = eng::AssetLoader::InstantiateAsync(tpl->key, at);
    // Kept as a member because a new request stops this routine and its local handle goes with it;
    // the next switch releases the unfinished load through this copy.
    m_loading = handle;
    while (!handle.IsDone()) co_await eng::Wait::NextFrame{};
    if (!handle.Succeeded()) eng::Log::Error("GameSceneManager: the content '{}' could not be made: {}", tpl->key, handle.error());
    // Filling this reference is what lets IWaitHome continue.
    m_currentScene = handle.instance();
}

eng::Routine GameSceneManager::IWaitHome(SceneType sceneType) {
    while (!m_currentScene) co_await eng::Wait::NextFrame{};
    if (eng::Camera* cam = m_uiCamera.get()) cam->gameObject().SetActive(true);
    // The canvas gets its camera back after the game content had it drawn by the main camera.
    if (eng::Canvas* c = m_canvas.get()) c->setWorldCamera(m_uiCamera.get());
    co_await eng::Wait::EndOfFrame{};
    MainController::DoSceneTrasition(true, [sceneType] {
        StartupServices::ShowBanner();
        MainController::SceneReady(sceneType);
    });
}

eng::Routine GameSceneManager::IWaitGame(SceneType sceneType) {
    while (!eng::Camera::main()) co_await eng::Wait::NextFrame{};
    if (eng::Camera* cam = m_uiCamera.get()) cam->gameObject().SetActive(false);
    if (eng::Canvas* c = m_canvas.get()) c->setWorldCamera(eng::Camera::main());
    co_await eng::Wait::EndOfFrame{};
    // The scene type is captured by value, as the callback may run after this routine has ended;
    // the run record is read only when the callback runs.
    MainController::DoSceneTrasition(true, [sceneType] {
        StartupServices::ShowBanner();
        MainController::SceneReady(sceneType);
        auto info = MainModel::gameInfo;
        if (info && info->playMode == PlayMode::Normal) {
            // A level with index 12 is reported as "12_0"; without a configuration the index is 0.
            int index = ConfigLoader::instance ? ConfigLoader::instance->GetFakeLevelIndex(info->level, info->world) : 0;
            StartupServices::IngameAction(std::to_string(index) + "_0");
        }
    });
}

ENGINE_REGISTER(GameSceneManager)
} // namespace game
