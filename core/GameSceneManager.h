#pragma once
// Holds the one content of the main scene, home or game, made from one of two templates as a child
// of its own transform, and switches it on the home hub's open-scene event behind the curtain.
#include "core/GameTypes.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"

#include <optional>

namespace eng {
class AudioListener;
class Camera;
class Canvas;
class RectTransform;
} // namespace eng

namespace game {

// A level a run opens with, before any home: a scripted level run asks for its level this way.
struct FirstLevel {
    int world = -1;  // below 0: the level reached (the stored progress)
    int level = 0;
    PlayMode mode = PlayMode::Normal;
};

class GameSceneManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(GameSceneManager, eng::Behaviour)
    eng::TemplateRef m_home, m_game;
    eng::Ref<eng::AudioListener> m_mainAudio;
    eng::Ref<eng::Camera> m_uiCamera;
    eng::Ref<eng::Canvas> m_canvas;
    static void DeclareFields(eng::FieldSet<GameSceneManager>& f);

    static GameSceneManager* Instance() { return s_instance.get(); }
    // Set by the boot; none: the remote switch for playing at once decides (off: the home opens).
    static inline std::optional<FirstLevel> firstLevel;
    // Set by the boot (--home): the home opens first whatever the remote switch says.
    static inline bool homeFirst = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnOpenScene(SceneType sceneType);
    float CanvasHeightScale() const;
    eng::GameObject* currentScene() const { return m_currentScene.get(); }

private:
    eng::Routine IOpenScene(SceneType sceneType);
    eng::Routine IWaitHome(SceneType sceneType);
    eng::Routine IWaitGame(SceneType sceneType);

    static inline eng::Ref<GameSceneManager> s_instance;
    eng::Ref<eng::RectTransform> m_canvasRect;
    eng::Ref<eng::GameObject> m_currentScene;
    eng::LoadHandle m_loading;
    eng::Subscriptions m_subs;
};

} // namespace game
