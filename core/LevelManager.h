#pragma once
// Turns the current run record into a level on screen: resolves the level's path (world folding,
// the remote test level), instantiates its template "level-" + path under itself, retries from the
// base path once and sends the player home when that fails too. Every scene switch releases the
// level and evicts its cached bundle.
#include "core/GameTypes.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"

#include <functional>
#include <map>
#include <string>

namespace game {

class LevelManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(LevelManager, eng::Behaviour)
    // Without an in-game hub to raise the load event (a bare game content), load on the first frame.
    bool m_loadOnStart = false;
    static void DeclareFields(eng::FieldSet<LevelManager>& f) { ENGINE_FIELDS(f, m_loadOnStart); }

    // The in-game hub's side: its load-map event and its level-ready operation. The hub connects
    // these when it exists; until then they stay empty.
    static inline eng::Event<>* loadMapEvent = nullptr;
    static inline std::function<void()> levelReady;
    // Raised after a level is in place (after levelReady).
    static inline eng::Event<LevelManager*> levelLoadedEvent;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnLoad();
    void OnOpenScene(SceneType type);

    // The world index used for the path: folded into [0, loopBegin) from loopBegin on.
    static int FoldWorld(int world, int loopBegin);
    // The remote test level in place of a Normal-mode base path, or the base path.
    static std::string ResolveLevelName(const std::string& basePath, PlayMode mode,
                                        const std::map<std::string, std::string>& testLevels);

    const std::string& levelName() const { return m_levelName; }
    eng::GameObject* level() const { return m_level.get(); }

private:
    eng::Routine ILoadLevel();
    void Subscribe();

    std::string m_levelName;
    eng::Ref<eng::GameObject> m_level;
    eng::LoadHandle m_handle;
    bool m_subscribedLoad = false;
    eng::Subscriptions m_subs;
};

} // namespace game
