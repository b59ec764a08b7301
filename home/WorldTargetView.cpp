/*
 * Shows an intro on a full panel and then starts a level. OnShow works out how many islands to lay
 * out and the ball's path, builds the islands anew, and starts IAction, which plays the steps in
 * order and ends in LevelStarts::PlayGame. The islands animate themselves; this view only paces
 * them with waits chosen against their lengths. A level number is also its index in m_islands, so
 * that list must stay in level order.
 */
#include "home/WorldTargetView.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "home/HomeUi.h"
#include "home/WorldTargetIsLand.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

using namespace homeui;

void WorldTargetView::Awake() {
    Build();
    m_subs.Add(MainController::showWorldTargetEvent, this, &WorldTargetView::OnShow);
}

void WorldTargetView::Build() {
    auto* panel = Fill(&transform(), "panel");
    m_panel = panel;
    auto* dim = panel->AddComponent<eng::Image>();
    dim->setColor(Hex("#101828E8"));
    dim->m_RaycastTarget = true;
    eng::Transform* p = &panel->transform();
    Label(p, "title", kTop, {0, -90}, {1400, 90}, "THE ROAD AHEAD", 64, kGold);
    Box(p, "star-icon", kTop, {-70, -190}, {64, 64}, kGold, eng::ImageShape::Star);
    m_textStars = Label(p, "text-stars", kTop, {40, -190}, {160, 70}, "0", 48, kGold, eng::TextAnchor::MiddleLeft);
    m_container = Node(p, "islands", kCenter, {0, -60}, {1700, 640});
    panel->SetActive(false);
}

bool WorldTargetView::shown() const { return m_panel && m_panel->activeSelf(); }

void WorldTargetView::OnShow(int startLevel, int worldIndex) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl || cl->worlds().empty()) return;
    m_startLevel = startLevel;
    m_worldIndex = worldIndex;
    MainModel::UpdateLevelIntroWorldTarget(std::to_string(cl->GetFakeLevelIndex(startLevel, worldIndex)));
    if (eng::Text* t = m_textStars.get()) t->setText(std::to_string(MainModel::totalStar));
    m_panel->SetActive(true);

    // The islands run to the next boss of this world; a world without one shows all its levels.
    const int n = static_cast<int>(cl->worlds().size());
    const int levels = static_cast<int>(cl->worlds()[((worldIndex % n) + n) % n].levels.size());
    const bool nearStart = startLevel == 0;
    const std::optional<MapInfo> boss = cl->GetNextBossLevel(worldIndex, nearStart ? startLevel : startLevel + 1);
    // The boss counts only when it stands in this world, once both slots are wrapped to the
    // configured worlds, and its level exists there.
    const bool bossHere = boss && ((boss->world % n) + n) % n == ((worldIndex % n) + n) % n && boss->level < levels;
    // The islands must also reach the level after the start, if there is one. With 12 levels and
    // startLevel 3, a boss at 5 gives last = 5, so six islands; with no boss last is 11.
    const int last = std::max(bossHere ? boss->level : levels - 1, std::min(startLevel + 1, levels - 1));
    m_bossIsland = bossHere ? boss->level : -1;
    // The first entry is where the ball stands, the rest are its hops. startLevel 5 gives 5, 3, 6;
    // startLevel 1 gives 1, -1, 2, and the -1 is dropped below.
    m_path = nearStart ? std::vector<int>{0, 1} : std::vector<int>{startLevel, startLevel - 2, startLevel + 1};
    std::erase_if(m_path, [last](int i) { return i < 0 || i > last; });

    // The child list is copied because destroying children can change it during the walk. The old
    // ball goes too, as it hangs under an island.
    for (eng::Transform* c : std::vector<eng::Transform*>(m_container->transform().children())) eng::Destroy(&c->gameObject());
    m_islands.clear();
    m_cageIslands.clear();
    m_bossIsLand = nullptr;
    m_worldTargetBall = nullptr;
    const int perRow = 6;
    const int count = last + 1;
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        // Each row is centred on its own count. With 8 islands the first row of six starts at x =
        // -650, y = 150, and the other two stand at x = -130 and 130, y = -150.
        const eng::Vec2 at{260.0f * (col - (inRow - 1) / 2.0f), 150.0f * (rows - 1) - 300.0f * row};
        eng::Image* picture = Box(&m_container->transform(), fmt::format("island-{}", i), kCenter, at, {150, 150}, kGreen, eng::ImageShape::Circle);
        auto* island = picture->gameObject().AddComponent<WorldTargetIsLand>();
        island->m_level = i;
        island->m_world = worldIndex;
        island->m_currentInfo = {worldIndex, startLevel + 1};
        island->m_activeBall = i == startLevel;
        island->m_activeBoss = i == m_bossIsland;
        // OnDisplay reads the fields set above and decides hasCage(), so it has to run between the
        // two.
        island->OnDisplay();
        if (island->hasCage()) m_cageIslands.push_back(i);
        if (island->hasBoss()) m_bossIsLand = island;
        if (i > startLevel) island->transform().setLocalScale({0, 0, 1});
        if (island->m_activeBall) m_worldTargetBall = island;
        m_islands.push_back(island);
    }
    m_ball = m_worldTargetBall ? m_worldTargetBall->PlaceBall(nullptr) : nullptr;
    // Showing again while an intro runs drops the old IAction, which would otherwise move the ball
    // and start a level as well.
    StopAllRoutines();
    StartRoutine(IAction());
}

std::string WorldTargetView::cagedAnimation(int island) const {
    WorldTargetIsLand* i = island >= 0 && island < static_cast<int>(m_islands.size()) ? m_islands[island].get() : nullptr;
    return i ? i->cagedAnimation() : "";
}

bool WorldTargetView::bossGrowled() const { return m_bossIsLand && m_bossIsLand->growled(); }

eng::Routine WorldTargetView::IAction() {
    co_await eng::Wait::Seconds(0.25f);
    // Grow the islands beyond the player one by one.
    for (int i = m_startLevel + 1; i < static_cast<int>(m_islands.size()); ++i) {
        if (WorldTargetIsLand* island = m_islands[i].get()) island->Bounce();
        // Longer than the half second a Bounce takes, so one island is full size before the next
        // starts to grow.
        co_await eng::Wait::Seconds(0.7f);
    }
    co_await eng::Wait::Seconds(0.5f);
    // The caged balls appear and call for help; the boss growls; a second later the caged balls
    // are scared, then sad. Without a boss the pause is a second.
    for (auto& island : m_islands)
        if (island) island->ShowCage(0.5f);
    const float growl = m_bossIsLand ? m_bossIsLand->BossGrowl() : 0;
    for (auto& island : m_islands)
        if (island) island->BallScared();
    // The calls above return at once and their routines run side by side, so the time passes here:
    // 1.2 + 1 = 2.2 s with a boss.
    co_await eng::Wait::Seconds(growl + 1);
    // The ball hops along its path.
    for (std::size_t j = 1; j < m_path.size(); ++j) {
        SoundManager::PlaySound("jump");
        WorldTargetIsLand* to = m_path[j] < static_cast<int>(m_islands.size()) ? m_islands[m_path[j]].get() : nullptr;
        if (to) to->PlaceBall(m_ball.get());
        if (to && j + 1 == m_path.size()) to->SetOpen();
        co_await eng::Wait::Seconds(0.9f);
    }
    co_await eng::Wait::Seconds(0.25f);
    // The intro hands over to the level the player has reached, not the one just won.
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl) co_return;
    const int world = cl->worldLevel(), level = cl->mapLevel();
    const int l = cl->GetFakeLevelIndex(level, world);
    eng::Log::Info("world target: starting level {} of world {}", level, world);
    // l is captured by value, since the callback may run after this routine has ended.
    LevelStarts::PlayGame(world, level, PlayMode::Normal, [l] { TrackingManager::ShowInterstitialPlay("INTERSTITIAL_PLAY_EVENT", l); },
                          "INTERSTITIAL_PLAY_EVENT");
}

ENGINE_REGISTER(WorldTargetView)
} // namespace game
