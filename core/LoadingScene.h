#pragma once
// Start-up: the loading screen with its progress bar and rolling ball, the asset manager that loads
// what the main scene needs and then the main scene itself, the update-check starter and the
// connectivity watcher.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"

#include <functional>

namespace eng {
class Image;
class RectTransform;
} // namespace eng

namespace game {

class LoadingScene : public eng::Behaviour {
public:
    ENGINE_COMPONENT(LoadingScene, eng::Behaviour)
    eng::Ref<eng::Image> m_process;
    std::string m_storeConfig = "store.json";  // the store configuration's file under assets/config
    eng::Ref<eng::Image> m_background;
    eng::Ref<eng::GameObject> m_ramadanSprite;  // shown in the Ramadan season
    eng::Ref<eng::RectTransform> m_ball;
    static void DeclareFields(eng::FieldSet<LoadingScene>& f);

    void Awake() override;
    void OnDestroy() override;

    void DoProgress(float target, float time, std::function<void()> onComplete = nullptr);
    void OnLoadResourceComplete() { m_resourceComplete = true; }

    bool resourceComplete() const { return m_resourceComplete; }
    float progress() const;

private:
    eng::Routine ICompletion();
    bool m_resourceComplete = false;
    eng::Tween m_tweener;
    float m_startTime = 0;
    eng::Subscriptions m_subs;
};

class GameAssetManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(GameAssetManager, eng::Behaviour)
    std::vector<eng::TemplateRef> m_preloadAssets;
    eng::TemplateRef m_mainScene{"scene-main"};
    static void DeclareFields(eng::FieldSet<GameAssetManager>& f);

    static GameAssetManager* api() { return s_api.get(); }
    static inline eng::Event<> completeEvent;
    // Sets up the asset loader (catalogue and providers); runs once, before the first load.
    static inline std::function<void()> initializeLoader;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ActiveScene() { m_activeScene = true; }
    void ConfigLoaded(eng::LoadHandle handle);

    enum class Stage { Idle, Waiting, Initialising, Loading, PreWarming, LoadingScene, Loaded, ActivationRequested, Activated };
    Stage stage() const { return m_stage; }
    bool allAssetsLoaded() const { return m_allAssetsLoaded; }

private:
    eng::Routine IRun();
    static inline eng::Ref<GameAssetManager> s_api;
    int m_needToLoad = 0;
    int m_assetLoaded = 0;
    bool m_allAssetsLoaded = false;
    bool m_activeScene = false;
    Stage m_stage = Stage::Idle;
    std::vector<eng::LoadHandle> m_preloaded;
};

class Loader : public eng::Behaviour {
public:
    ENGINE_COMPONENT(Loader, eng::Behaviour)
    void Awake() override;
    void OnDestroy() override;
    void OnReadyScene(SceneType type);

private:
    eng::Routine IUpdateCheck();
    eng::Subscriptions m_subs;
};

class InternetUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(InternetUI, eng::Behaviour)
    eng::Ref<eng::GameObject> m_panel;
    static void DeclareFields(eng::FieldSet<InternetUI>& f) { ENGINE_FIELDS(f, m_panel); }
    void Start() override;
    void Check();

private:
    eng::Routine ILoop();
};

} // namespace game
