/*
 * Fills a horizontal strip with one page per world slot and a locked page at the end, and fades
 * pages as the selection moves. IInit makes the pages in slot order and starts an IDelay for each
 * world page, which sets it up over the next frames; the one for the progress world also shows the
 * ball, sets m_ready and scrolls to the opening page. Until then selection changes are ignored. A
 * page's place among the children of m_worldContent is its world slot, and scrolling, tapping and
 * titles all rely on that.
 */
#include "home/WorldView.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "home/BallUi.h"
#include "home/HomeUi.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

using namespace homeui;

void WorldView::DeclareFields(eng::FieldSet<WorldView>& f) {
    ENGINE_FIELDS(f, m_textWorld, m_worldContent, m_scroll);
}

void WorldView::Awake() { m_subs.Add(MainController::changeSkinEvent, this, &WorldView::OnChangeSkin); }

void WorldView::Start() {
    // The scroller is set by whoever builds the strip, after the view is made.
    if (eng::HorizontalScrollSnap* s = m_scroll.get()) m_subs.Add(s->OnSelectionChangeEndEvent, this, &WorldView::OnWorldSelectChange);
    StartRoutine(IInit());
}

// This also drops the card button handlers, which hold a bare pointer to this view.
void WorldView::OnDestroy() { m_subs.Clear(); }

float WorldView::Alpha(const eng::GameObject* page) {
    const eng::CanvasGroup* g = page ? page->GetComponent<eng::CanvasGroup>() : nullptr;
    return g ? g->alpha() : 1.0f;
}

eng::Routine WorldView::IInit() {
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl || cl->worlds().empty() || !m_worldContent) co_return;
    const auto& worlds = cl->worlds();
    const int n = static_cast<int>(worlds.size());
    const int w = std::max(cl->worldLevel(), 0);
    const int loop = RemoteConfig::worldLoopBegin;
    m_progressWorld = w;
    // A level left with HOME: the strip opens on that level's world, whose card tells how the
    // level stands.
    const std::shared_ptr<GameInfo> left = MainModel::levelResult ? nullptr : MainModel::gameInfo;
    // -1 means that no card speaks of a left level: a level result is held, there is no game, it
    // was another mode, or its world lies outside 0 to w.
    m_leftLevel = left && left->playMode == PlayMode::Normal && left->world >= 0 && left->world <= w ? left->level : -1;
    m_shownWorld = m_leftLevel >= 0 ? left->world : w;
    if (eng::Text* t = m_textWorld.get()) t->setText(worlds[m_shownWorld % n].worldName);
    // The configured worlds, the first ones again from the loop's start on; past the last one
    // the list is walked again from its start up to the player's world.
    for (int i = 0; i < n; ++i) {
        // With 5 worlds and a loop start of 3, slots 0 to 4 take records 0, 1, 2, 0, 1. A loop
        // start of 0 or less gives each slot its own record.
        const int record = loop > 0 && i >= loop ? i % loop : i;
        StartRoutine(IDelay(MakePage(i, record), i == w, i == m_shownWorld, i <= w));
    }
    // With 5 worlds and the player in slot 7, this adds slots 5, 6 and 7 with records 0, 1 and 2.
    // The second condition caps the number of pages, however high the player's world is.
    for (int i = n; i <= w && i < n * 1001; ++i) StartRoutine(IDelay(MakePage(i, i % n), i == w, i == m_shownWorld, true));
    eng::GameObject* lock = MakeLockPage();
    lock->SetActive(false);
    co_await eng::Wait::NextFrame();
    lock->SetActive(true);
    if (auto* g = lock->GetComponent<eng::CanvasGroup>()) g->setAlpha(0);
}

eng::Routine WorldView::IDelay(eng::Ref<eng::GameObject> page, bool isCurrent, bool isShown, bool unlock) {
    eng::GameObject* go = page.get();
    if (!go) co_return;
    if (auto* g = go->GetComponent<eng::CanvasGroup>()) g->setAlpha(isShown ? 1 : 0);
    if (eng::Transform* card = go->transform().Find("card")) {
        if (unlock)
            if (auto* b = card->gameObject().GetComponent<eng::Button>()) m_subs.Add(b->onClick, [this] { ItemOnclick(); });
        if (eng::Transform* lock = card->Find("lock")) lock->gameObject().SetActive(!unlock);
    }
    co_await eng::Wait::NextFrame();
    if (!(go = page.get())) co_return;
    go->SetActive(true);
    eng::Transform* ball = go->transform().Find("card/ball");
    if (ball) ball->gameObject().SetActive(isCurrent);
    // Only the progress world's page goes on from here, so the strip is made ready once, by a
    // single routine.
    if (!isCurrent || !ball) co_return;
    m_ball = ball->gameObject().GetComponent<eng::Image>();
    ball->gameObject().AddComponent<BallUi>();
    co_await eng::Wait::NextFrame();
    if (eng::Image* b = m_ball.get()) b->setColor(Hex(SkinColor(MainModel::currentSkin())));
    co_await eng::Wait::NextFrame();
    // Set before the jump, so that a selection change raised by it is not ignored. The layout is
    // refreshed first because the pages became active only a few frames ago.
    m_ready = true;
    if (eng::HorizontalScrollSnap* s = m_scroll.get()) {
        s->UpdateLayout();
        s->GoToScreen(m_shownWorld, true);
    }
}

float WorldView::PageWidth() const {
    const eng::RectTransform* rt = m_scroll ? m_scroll->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    return rt ? rt->sizeDelta().x : 860;
}

// The caller must have checked the config and m_worldContent. The page comes back inactive, for
// IDelay to switch on. IDelay finds "card", "ball" and "lock" by name, so a name changed here must
// change there too.
eng::GameObject* WorldView::MakePage(int i, int record) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    const auto& worlds = cl->worlds();
    const int n = static_cast<int>(worlds.size());
    const float width = PageWidth();
    auto* page = eng::GameObject::Create(fmt::format("world-{}", i), &m_worldContent->transform());
    page->AddComponent<eng::RectTransform>();
    page->AddComponent<eng::CanvasGroup>();
    page->SetActive(false);
    eng::Transform* pt = &page->transform();
    eng::Image* card = Box(pt, "card", kCenter, {0, 0}, {width - 100, 440}, WorldColor(record), eng::ImageShape::RoundedRectangle, 48);
    card->m_RaycastTarget = true;
    card->gameObject().AddComponent<eng::Button>();
    // The page's picture is its world record's; the title and the progress are its slot's.
    Label(&card->transform(), "name", kTop, {0, -60}, {700, 70}, worlds[i % n].worldName, 52, kWhite);
    const bool reached = i <= std::max(cl->worldLevel(), 0);
    int stars = 0, won = 0;
    // Each stored entry counts as a won level. Entries 3, 2, 3 in a 12-level world read "3 / 12
    // levels" and "8 / 36 stars".
    for (int pts : ConfigLoader::LoadPoints(i)) {
        stars += pts;
        ++won;
    }
    const int levelCount = static_cast<int>(worlds[i % n].levels.size());
    Label(&card->transform(), "progress", kBottom, {0, 105}, {700, 50},
          reached ? fmt::format("{} / {} levels   {} / {} stars", std::min(won, levelCount), levelCount, stars, 3 * levelCount) : "", 32, kGold);
    std::string hint = reached ? "tap to see the levels" : "";
    const bool leftHere = m_leftLevel >= 0 && i == m_shownWorld;
    if (leftHere) {
        const std::vector<int> points = ConfigLoader::LoadPoints(i);
        // -1 stands for no stored points: with entries for levels 0 to 3, a left level 4 reads
        // "not won yet".
        const int best = m_leftLevel < static_cast<int>(points.size()) ? points[m_leftLevel] : -1;
        hint = ConfigLoader::GetLevelString(i, m_leftLevel, "Level ") + " left: " +
               (best < 0 ? std::string("not won yet") : fmt::format("won with {} / 3 stars", best));
    }
    Label(&card->transform(), "hint", kBottom, {0, 50}, {700, 50}, hint, 30, leftHere ? kGold : kWhite);
    auto* ball = Box(&card->transform(), "ball", kCenter, {0, 20}, {150, 150}, SkinColor(MainModel::currentSkin()), eng::ImageShape::Circle);
    ball->gameObject().SetActive(false);
    auto* lock = Box(&card->transform(), "lock", kCenter, {0, 0}, {width - 100, 440}, "#1E2A44C0", eng::ImageShape::RoundedRectangle, 48);
    Label(&lock->transform(), "text", kCenter, {0, -10}, {400, 100}, "LOCKED", 56, kGrey);
    m_pages.emplace_back(page);
    // m_pages and m_records grow together, so one index serves both; the locked page's record is
    // -1.
    m_records.push_back(record);
    return page;
}

eng::GameObject* WorldView::MakeLockPage() {
    const float width = PageWidth();
    auto* page = eng::GameObject::Create("world-locked", &m_worldContent->transform());
    page->AddComponent<eng::RectTransform>();
    page->AddComponent<eng::CanvasGroup>();
    eng::Image* card = Box(&page->transform(), "card", kCenter, {0, 0}, {width - 100, 440}, kPanel, eng::ImageShape::RoundedRectangle, 48);
    Label(&card->transform(), "title", kCenter, {0, 0}, {700, 120}, "?", 140, kGrey);
    m_pages.emplace_back(page);
    m_records.push_back(-1);
    return page;
}

void WorldView::ItemOnclick() {
    SoundManager::PlaySound("click");
    eng::HorizontalScrollSnap* s = m_scroll.get();
    // The handler is not told which card was tapped: it opens the page the scroller is on, whose
    // number is the world slot. Without a scroller that is slot 0.
    MainController::ShowWorldLevels(s ? s->CurrentPage() : 0);
    TrackingManager::Impression("IMPRESSION_SELECT_LEVEL");
}

void WorldView::Fade(eng::GameObject* page, float to) {
    auto* g = page ? page->GetComponent<eng::CanvasGroup>() : nullptr;
    if (!g) return;
    // A fade still running is stopped first, or a quick swipe back would leave two tweens pulling
    // the alpha opposite ways. The new one starts from the alpha reached so far.
    eng::DOKill(*g);
    eng::Ref<eng::CanvasGroup> ref = g;
    eng::Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                    [ref](float a) {
                        if (eng::CanvasGroup* c = ref.get()) c->setAlpha(a);
                    },
                    to, kFade)
        .SetTarget(g);
}

void WorldView::OnWorldSelectChange(int page) {
    if (!m_ready || !m_worldContent) return;
    const auto& children = m_worldContent->transform().children();
    if (page < 0 || page >= static_cast<int>(children.size())) return;
    eng::GameObject* go = &children[page]->gameObject();
    if (go == m_currentPage.get()) return;
    if (eng::GameObject* previous = m_currentPage.get()) Fade(previous, 0);
    Fade(go, 1);
    m_currentPage = go;
    eng::Text* t = m_textWorld.get();
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!t || !cl || cl->worlds().empty()) return;
    const int n = static_cast<int>(cl->worlds().size());
    // The last child is the locked page, which has no world to name. With 5 worlds, page 6 reads
    // "7." and the name of worlds()[1].
    t->setText(page < static_cast<int>(children.size()) - 1 ? fmt::format("{}.{}", page + 1, cl->worlds()[page % n].worldName) : std::string("???"));
}

void WorldView::OnChangeSkin(std::string, std::string newSkin) {
    // Before the ball exists this does nothing; IDelay reads the current skin itself when it sets
    // the ball up.
    if (eng::Image* b = m_ball.get()) b->setColor(Hex(SkinColor(newSkin)));
}

ENGINE_REGISTER(WorldView)
} // namespace game
