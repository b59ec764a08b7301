#include "home/LevelSelectionPagePremium.h"

#include "core/ConfigRecords.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/scene/Transform.h"
#include "home/HomeUi.h"

#include <fmt/format.h>

namespace game {

using namespace homeui;

void LevelSelectionPagePremium::Awake() {
    m_subs.Add(MainController::activeReadyEvent, this, &LevelSelectionPagePremium::OnActiveReady);
    m_subs.Add(WorldLevelView::changeLevelViewPageEvent, this, &LevelSelectionPagePremium::OnChangePage);
}

void LevelSelectionPagePremium::Init(int index, int worldIndex, const WorldLevelConfig* worldLevelConfig, int numberOfLevels, int pageOfWorldIndex) {
    if (numberOfLevels <= 0) return;
    pageIndex = index;
    m_worldIndex = worldIndex;
    m_worldLevelConfig = worldLevelConfig;
    m_numberOfLevel = numberOfLevels;
    m_pageOfWorldIndex = pageOfWorldIndex;
    if (!worldLevelConfig || worldLevelConfig->premiumLevels.empty()) return;
    m_ready = true;
    m_islands.clear();
    SpawnAllIsland(numberOfLevels);
}

void LevelSelectionPagePremium::SpawnAllIsland(int amount) {
    const int start = WorldPages::kPremiumPerPage * m_pageOfWorldIndex;
    for (int i = 0; i < amount; ++i) {
        auto* node = Node(&transform(), fmt::format("premium-island-{}", start + i), kCenter, {m_layout.premiumStep * (i - (amount - 1) / 2.0f), 0}, {220, 220});
        node->transform().setLocalScale({m_layout.islandScale, m_layout.islandScale, 1});
        auto* island = node->AddComponent<WorldLevelIslandPremium>();
        island->Build(m_worldIndex, start + i);
        m_islands.push_back(island);
        island->Appear(MainModel::premiumPoints && MainModel::premiumPoints->Find(island->key()), true);
    }
}

void LevelSelectionPagePremium::OnChangePage(int page) {
    if (m_islands.empty() || !m_ready || m_numberOfLevel <= 0) return;
    // Unplayed islands come up again each time their page comes into view.
    for (int i = 0; i < m_numberOfLevel && i < static_cast<int>(m_islands.size()); ++i) {
        WorldLevelIslandPremium* island = m_islands[static_cast<std::size_t>(i)].get();
        if (!island) continue;
        island->gameObject().SetActive(page == pageIndex);
        if (page == pageIndex) island->Appear(MainModel::premiumPoints && MainModel::premiumPoints->Find(island->key()), false);
    }
}

ENGINE_REGISTER(LevelSelectionPagePremium)
} // namespace game
