#pragma once
// The premium page under a level page: up to three premium islands of the page's world, which
// come up through their portal again each time the page comes into view until played.
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "home/WorldLevelView.h"

#include <vector>

namespace game {

struct WorldLevelConfig;

class LevelSelectionPagePremium : public eng::Behaviour {
public:
    ENGINE_COMPONENT(LevelSelectionPagePremium, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<LevelSelectionPagePremium>&) {}

    int pageIndex = -1;
    MapLayout m_layout;  // where the islands stand, set by the map before Init

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnActiveReady(bool ready) { m_ready = ready; }
    void OnChangePage(int pageIndex);

    void Init(int index, int worldIndex, const WorldLevelConfig* worldLevelConfig, int numberOfLevels, int pageOfWorldIndex);
    void SpawnAllIsland(int amount);
    const std::vector<eng::Ref<WorldLevelIslandPremium>>& islands() const { return m_islands; }

private:
    eng::Subscriptions m_subs;
    int m_numberOfLevel = 0, m_worldIndex = 0, m_pageOfWorldIndex = 0;
    const WorldLevelConfig* m_worldLevelConfig = nullptr;
    bool m_ready = false;
    std::vector<eng::Ref<WorldLevelIslandPremium>> m_islands;
};

} // namespace game
