#pragma once
// One page of the level map: up to twelve islands of one world slot, made when the page or its
// neighbour first comes into view; a tap on an island reached plays its level.
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "home/WorldLevelView.h"

#include <vector>

namespace game {

struct WorldLevelConfig;

class LevelSelectionPage : public eng::Behaviour {
public:
    ENGINE_COMPONENT(LevelSelectionPage, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<LevelSelectionPage>&) {}

    int pageIndex = -1;
    MapLayout m_layout;  // where the islands stand, set by the map before Init

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnActiveReady(bool ready) { m_ready = ready; }

    void Init(int index, int worldIndex, int levelStart, int maxLevelAmount, const WorldLevelConfig* worldLevelConfig,
              bool isFirstPageOfWorld, std::vector<int> points);
    // Makes the page's islands, or shows them when they are made already.
    void SpawnAllIsland(int worldIndex);
    void ShowHideChild(bool toShow);
    void ItemOnclick(int level);
    int IslandAmount() const;
    int GetWorldOfPage() const { return m_worldIndex; }
    bool ready() const { return m_ready; }
    const std::vector<eng::Ref<WorldLevelIsland>>& islands() const { return m_islands; }

    // Plays `level` of world slot `world` half a second after a tap on its island.
    static eng::Routine IPlaySelected(int world, int level);

private:
    eng::Subscriptions m_subs;
    int m_worldIndex = 0, m_levelStart = 0, m_maxLevelAmount = 0;
    const WorldLevelConfig* m_worldLevelConfig = nullptr;
    bool m_isFirstPageOfWorld = false, m_ready = false;
    std::vector<int> m_points;
    std::vector<eng::Ref<WorldLevelIsland>> m_islands;
};

} // namespace game
