#include "home/WorldTargetView.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "home/HomeUi.h"
#include "services/TrackingManager.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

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
    const bool bossHere = boss && ((boss->world % n) + n) % n == ((worldIndex % n) + n) % n && boss->level < levels;
    const int last = std::max(bossHere ? boss->level : levels - 1, std::min(startLevel + 1, levels - 1));
    m_bossIsland = bossHere ? boss->level : -1;
    m_path = nearStart ? std::vector<int>{0, 1} : std::vector<int>{startLevel, startLevel - 2, startLevel + 1};
    std::erase_if(m_path, [last](int i) { return i < 0 || i > last; });

    for (eng::Transform* c : std::vector<eng::Transform*>(m_container->transform().children())) eng::Destroy(&c->gameObject());
    m_islands.clear();
    m_cageIslands.clear();
    m_cages.clear();
    m_cagedBalls.clear();
    m_cagedAnims.clear();
    m_boss.reset();
    m_growled = false;
    const int perRow = 6;
    const int count = last + 1;
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, col = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        const eng::Vec2 at{260.0f * (col - (inRow - 1) / 2.0f), 150.0f * (rows - 1) - 300.0f * row};
        const bool unlocked = i <= startLevel;
        eng::Image* island = Box(&m_container->transform(), fmt::format("island-{}", i), kCenter, at, {150, 150}, unlocked ? kGreen : "#4A5670",
                                 eng::ImageShape::Circle);
        Label(&island->transform(), "text", kCenter, {0, 0}, {150, 80}, i == 0 ? "Tutorial" : std::to_string(i), i == 0 ? 28 : 44, kWhite);
        if (i == m_bossIsland) {
            // The boss waits hidden beside its island until it growls.
            eng::Image* boss = Box(&island->transform(), "boss", kTopRight, {10, 10}, {90, 90}, kRed, eng::ImageShape::Star);
            Label(&boss->transform(), "text", kBottom, {0, -30}, {200, 40}, "BOSS", 30, kRed);
            boss->gameObject().SetActive(false);
            m_boss = &boss->gameObject();
        }
        const LevelConfig* lc = cl->GetLevel(worldIndex, i, PlayMode::Normal);
        if (lc && lc->levelPath.find("_skin") != std::string::npos && !unlocked) {
            // A rescue level ahead: its caged ball wears the rescue skin of that level.
            const int global = cl->GetFakeLevelIndex(i, ((worldIndex % n) + n) % n);
            std::string skin;
            if (MainModel::storeConfig)
                for (const auto& r : MainModel::storeConfig->rescue_skins)
                    if (r.level == global) skin = r.skin;
            eng::Image* cage = Box(&island->transform(), "cage", kTopLeft, {-20, 20}, {100, 110}, kGrey, eng::ImageShape::RoundedRectangle, 12);
            cage->m_OutlineWidth = 5;
            eng::Image* ball = Box(&cage->transform(), "caged-ball", kCenter, {0, -8}, {64, 64}, SkinColor(skin), eng::ImageShape::Circle);
            for (int bar = -1; bar <= 1; ++bar) Box(&cage->transform(), fmt::format("bar-{}", bar + 1), kCenter, {bar * 26.0f, 0}, {6, 104}, kGrey, eng::ImageShape::Rectangle);
            cage->gameObject().SetActive(false);
            m_cageIslands.push_back(i);
            m_cages.push_back(&cage->gameObject());
            m_cagedBalls.push_back(&ball->gameObject());
            m_cagedAnims.emplace_back();
        }
        if (i > startLevel) island->transform().setLocalScale({0, 0, 1});
        m_islands.push_back(&island->gameObject());
    }
    if (startLevel < count) {
        m_ball = &Box(&m_islands[startLevel]->transform(), "ball", kTop, {0, 40}, {80, 80}, SkinColor(MainModel::currentSkin()), eng::ImageShape::Circle)->gameObject();
    }
    StopAllRoutines();
    StartRoutine(IAction());
}

namespace {
constexpr float kGrowl = 1.2f;  // the length of the boss's growl
}

std::string WorldTargetView::cagedAnimation(int island) const {
    for (std::size_t c = 0; c < m_cageIslands.size(); ++c)
        if (m_cageIslands[c] == island) return m_cagedAnims[c];
    return "";
}

eng::Routine WorldTargetView::IFadeCage(eng::Ref<eng::GameObject> cage) {
    if (eng::GameObject* g = cage.get()) g->SetActive(true);
    auto* group = cage ? cage->GetComponent<eng::CanvasGroup>() : nullptr;
    if (!group && cage) group = cage->AddComponent<eng::CanvasGroup>();
    eng::Ref<eng::CanvasGroup> g = group;
    for (float t = 0; t < 0.5f;) {
        co_await eng::Wait::NextFrame{};
        t = std::min(0.5f, t + eng::Time::deltaTime());
        if (eng::CanvasGroup* cg = g.get()) cg->setAlpha(t / 0.5f);
    }
    co_await eng::Wait::Seconds(0.2f);
    SoundManager::PlaySound("help");
}

eng::Routine WorldTargetView::IGrowl(eng::Ref<eng::GameObject> boss) {
    if (eng::GameObject* b = boss.get()) b->SetActive(true);
    SoundManager::PlaySound("growl");
    m_growled = true;
    // The growl: the boss swells and shakes, then idles.
    for (float t = 0; t < kGrowl;) {
        co_await eng::Wait::NextFrame{};
        t += eng::Time::deltaTime();
        if (eng::GameObject* b = boss.get()) {
            const float s = 1 + 0.35f * std::sin(std::min(t / kGrowl, 1.0f) * 3.1416f);
            b->transform().setLocalScale({s, s, 1});
            b->transform().setLocalRotation(std::sin(t * 40) * 8 * (1 - t / kGrowl));
        }
    }
}

eng::Routine WorldTargetView::ICagedBall(eng::Ref<eng::GameObject> ball, int index) {
    co_await eng::Wait::Seconds(1.0f);
    m_cagedAnims[index] = "18_cut_screen_1";
    // Scared: a quick shiver.
    for (float t = 0; t < 0.8f;) {
        co_await eng::Wait::NextFrame{};
        t += eng::Time::deltaTime();
        if (eng::GameObject* b = ball.get()) b->transform().setLocalRotation(std::sin(t * 60) * 10);
    }
    m_cagedAnims[index] = "4_sad";
    // Sad: the ball sinks a little and droops, for as long as the intro lasts.
    if (eng::GameObject* b = ball.get()) {
        b->transform().setLocalRotation(0);
        b->transform().setLocalScale({1.1f, 0.85f, 1});
        if (auto* img = b->GetComponent<eng::Image>()) img->setColor(img->color() * 0.75f + eng::Color{0, 0, 0, 0.25f});
    }
}

eng::Routine WorldTargetView::IAction() {
    co_await eng::Wait::Seconds(0.25f);
    // Grow the islands beyond the player one by one.
    for (int i = m_startLevel + 1; i < static_cast<int>(m_islands.size()); ++i) {
        for (int s = 1; s <= 10; ++s) {
            co_await eng::Wait::Seconds(0.05f);
            if (eng::GameObject* g = m_islands[i].get()) g->transform().setLocalScale({s / 10.0f, s / 10.0f, 1});
        }
        co_await eng::Wait::Seconds(0.2f);
    }
    co_await eng::Wait::Seconds(0.5f);
    // The caged balls appear and call for help; the boss growls; a second later the caged balls
    // are scared, then sad. Without a boss the pause is a second.
    for (const auto& cage : m_cages) StartRoutine(IFadeCage(cage));
    float growl = 0;
    if (m_boss) {
        growl = kGrowl;
        StartRoutine(IGrowl(m_boss));
    }
    for (std::size_t c = 0; c < m_cagedBalls.size(); ++c) StartRoutine(ICagedBall(m_cagedBalls[c], static_cast<int>(c)));
    co_await eng::Wait::Seconds(growl + 1);
    // The ball hops along its path.
    for (std::size_t j = 1; j < m_path.size(); ++j) {
        SoundManager::PlaySound("jump");
        eng::GameObject* ball = m_ball.get();
        eng::GameObject* to = m_path[j] < static_cast<int>(m_islands.size()) ? m_islands[m_path[j]].get() : nullptr;
        if (ball && to) ball->transform().SetParent(&to->transform(), false);
        if (to && j + 1 == m_path.size())
            if (auto* img = to->GetComponent<eng::Image>()) img->setColor(Hex(kGreen));
        co_await eng::Wait::Seconds(0.9f);
    }
    co_await eng::Wait::Seconds(0.25f);
    // The intro hands over to the level the player has reached, not the one just won.
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl) co_return;
    const int world = cl->worldLevel(), level = cl->mapLevel();
    const int l = cl->GetFakeLevelIndex(level, world);
    eng::Log::Info("world target: starting level {} of world {}", level, world);
    LevelStarts::PlayGame(world, level, PlayMode::Normal, [l] { TrackingManager::ShowInterstitialPlay("INTERSTITIAL_PLAY_EVENT", l); },
                          "INTERSTITIAL_PLAY_EVENT");
}

ENGINE_REGISTER(WorldTargetView)
} // namespace game
