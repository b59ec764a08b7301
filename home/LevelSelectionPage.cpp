#include "home/LevelSelectionPage.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "home/HomeUi.h"
#include "services/TrackingManager.h"

#include <fmt/format.h>

namespace game {

using namespace homeui;

void LevelSelectionPage::Awake() { m_subs.Add(MainController::activeReadyEvent, this, &LevelSelectionPage::OnActiveReady); }

void LevelSelectionPage::Init(int index, int worldIndex, int levelStart, int maxLevelAmount, const WorldLevelConfig* worldLevelConfig,
                              bool isFirstPageOfWorld, std::vector<int> points) {
    pageIndex = index;
    m_worldIndex = worldIndex;
    m_levelStart = levelStart;
    m_maxLevelAmount = maxLevelAmount;
    m_worldLevelConfig = worldLevelConfig;
    m_isFirstPageOfWorld = isFirstPageOfWorld;
    m_points = std::move(points);
    m_ready = true;
    m_islands.clear();
}

int LevelSelectionPage::IslandAmount() const { return static_cast<int>(transform().children().size()); }

void LevelSelectionPage::ShowHideChild(bool toShow) {
    for (eng::Transform* c : transform().children()) c->gameObject().SetActive(toShow);
}

void LevelSelectionPage::SpawnAllIsland(int) {
    if (IslandAmount() > 0) {
        ShowHideChild(true);
        return;
    }
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl || cl->worlds().empty()) return;
    const int slot = m_worldIndex;
    const int n = static_cast<int>(cl->worlds().size());
    const int w = cl->worldLevel(), m = cl->mapLevel();
    const int progressL = cl->GetFakeLevelIndex(m, w);
    for (int i = 0; i < m_maxLevelAmount; ++i) {
        const int level = m_levelStart + i;
        const bool locked = w < slot || (w == slot && m < level);
        auto* node = Node(&transform(), fmt::format("island-{}", level), kCenter, m_layout.IslandAt(i), {220, 280});
        node->transform().setLocalScale({m_layout.islandScale, m_layout.islandScale, 1});
        auto* island = node->AddComponent<WorldLevelIsland>();
        m_islands.push_back(island);
        island->Build();
        island->UpdateText(ConfigLoader::GetLevelString(slot, level, ""));
        island->UpdateIcon(locked);
        // The flag stands on the twelfth island of a page only: a world's last level on a page
        // not filled has none.
        island->ActivateFlag(i == WorldPages::kIslandsPerPage - 1);
        if (w == slot && m == level) {
            island->PlayCurrentAnim();
            eng::Log::Info("level map: the ball stands on island {} of world {}", ConfigLoader::GetLevelString(slot, level, ""), slot + 1);
        }
        if (!locked) m_subs.Add(island->button()->onClick, [this, level] { ItemOnclick(level); });
        if (const LevelConfig* c = cl->GetLevel(slot % n, level, PlayMode::Normal)) {
            const std::string& path = c->levelPath;
            if (path.find("_bonus") != std::string::npos) {
                island->ShowBadge("BONUS", kGold);
            } else if (path.find("_skin") != std::string::npos) {
                const int l = cl->GetFakeLevelIndex(level, slot % n);
                bool found = false;
                if (MainModel::storeConfig)
                    for (const auto& r : MainModel::storeConfig->rescue_skins) found = found || (r.level == l && !r.skin.empty());
                if (found) island->ShowBadge("RESCUE", "#8ECAE6");
            } else if (WorldLevelView::BossShown(slot, level, path, w, m)) {
                island->ShowBadge("BOSS", kRed);
            }
        }
        const int stars = level < static_cast<int>(m_points.size()) ? m_points[level] : 0;
        island->DisplayStar(!locked && cl->GetFakeLevelIndex(level, slot) < progressL, stars);
    }
}

void LevelSelectionPage::ItemOnclick(int level) {
    SoundManager::PlaySound("click");
    if (!m_ready) return;
    MainController::ActiveReady(false);
    StartRoutine(IPlaySelected(m_worldIndex, level));
}

eng::Routine LevelSelectionPage::IPlaySelected(int world, int level) {
    co_await eng::Wait::Seconds(0.5f);
    LevelStarts::PlayGame(world, level, PlayMode::Normal,
                          [world, level] {
                              const int l = ConfigLoader::instance ? ConfigLoader::instance->GetFakeLevelIndex(level, world) : 0;
                              TrackingManager::ShowInterstitialPlay("INTERSTITIAL_PLAY_SELECT", l);
                          },
                          "INTERSTITIAL_PLAY_SELECT");
}

ENGINE_REGISTER(LevelSelectionPage)
} // namespace game
