/*
 * Shows the world map as two rows of pages, levels and premium levels, and starts the level that
 * is tapped. OnShow rebuilds both rows from the configuration, using the layout that Place works
 * out from the screen, and ends in OnChangePage. From then on a swipe of the level row also ends
 * in OnChangePage, which moves the premium row along, spawns islands near the page and sets the
 * title. Islands only draw their state and hold taps back until ready. A level result arrives as
 * an event and becomes a banner and a rain of coins.
 */
#include "home/WorldLevelView.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/PlayerPrefController.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeUi.h"
#include "home/LevelSelectionPage.h"
#include "home/LevelSelectionPagePremium.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace game {

using namespace homeui;

namespace {
// resultText returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;

// Three stars in a row under `parent`; earned ones gold, the rest grey.
eng::GameObject* MakeStars(eng::Transform* parent, eng::Vec2 pos, float size) {
    // At size 38 the row is 129.2 wide, with stars at x -41.8, 0 and 41.8 and the middle one
    // raised by 5.7.
    auto* row = Node(parent, "stars", kCenter, pos, {size * 3.4f, size});
    for (int i = 0; i < 3; ++i) Box(&row->transform(), fmt::format("star-{}", i), kCenter, {(i - 1) * size * 1.1f, i == 1 ? size * 0.15f : 0}, {size, size}, kGold, eng::ImageShape::Star);
    return row;
}

// A star's rank is its position among the row's children: with 2 points, children 0 and 1 turn
// gold and child 2 grey. CountStars reads m_Gray back, so flag and colour have to change together.
void PaintStars(eng::GameObject* stars, int point) {
    if (!stars) return;
    int i = 0;
    for (eng::Transform* c : stars->transform().children()) {
        if (auto* img = c->gameObject().GetComponent<eng::Image>()) {
            img->m_Gray = i >= point;
            img->setColor(Hex(i < point ? kGold : "#5C6B85"));
        }
        // Counted outside the image check, so a child without an image still takes up a rank.
        ++i;
    }
}

// A hidden row counts as 0 for either colour, so 0 grey stars does not mean that all three are
// earned.
int CountStars(eng::GameObject* stars, bool grey) {
    if (!stars || !stars->activeSelf()) return 0;
    int n = 0;
    for (eng::Transform* c : stars->transform().children())
        if (auto* img = c->gameObject().GetComponent<eng::Image>()) n += img->m_Gray == grey;
    return n;
}
} // namespace

// ---- islands -----------------------------------------------------------------------------------

void WorldLevelIsland::Build() {
    eng::Transform* t = &transform();
    m_image = Box(t, "image", kCenter, {0, 20}, {150, 150}, kGreen, eng::ImageShape::Circle);
    m_image->m_RaycastTarget = true;
    m_button = m_image->gameObject().AddComponent<eng::Button>();
    m_text = Label(&m_image->transform(), "text", kCenter, {0, 0}, {150, 80}, "", 44, kWhite);
    m_stars = MakeStars(t, {0, -85}, 38);
    // The ball takes its colour from the skin current at build time; no method here repaints it
    // later.
    m_ball = &Box(t, "ball", kCenter, {0, 120}, {70, 70}, SkinColor(MainModel::currentSkin()), eng::ImageShape::Circle)->gameObject();
    // A pennant on a pole.
    m_flag = Node(t, "flag", kCenter, {70, 80}, {50, 70});
    Box(&m_flag->transform(), "pole", kCenter, {-18, 0}, {6, 70}, kWhite, eng::ImageShape::Rectangle);
    Box(&m_flag->transform(), "cloth", kCenter, {6, 18}, {42, 28}, kGold, eng::ImageShape::Rectangle);
    // The level's tag sits on its own island picture, across its lower rim, above the stars.
    eng::Image* badge = Box(&m_image->transform(), "badge", kCenter, {0, -50}, {120, 38}, "#1B2433", eng::ImageShape::RoundedRectangle, 19);
    badge->m_RaycastTarget = false;  // a tap on the tag plays the island
    Label(&badge->transform(), "text", kCenter, {0, 0}, {120, 38}, "", 26, kGold)->m_RaycastTarget = false;
    m_badge = &badge->gameObject();
    // Ball, flag and tag start hidden and each waits for its own call: PlayCurrentAnim,
    // ActivateFlag or ShowBadge. The stars are not hidden here; that is up to DisplayStar.
    m_ball->SetActive(false);
    m_flag->SetActive(false);
    m_badge->SetActive(false);
}

// This writes the same image colour as PlayCurrentAnim, so on the current island it has to run
// first, or the highlight is painted over with green or grey.
void WorldLevelIsland::UpdateIcon(bool isLock) {
    m_locked = isLock;
    if (eng::Image* i = m_image.get()) {
        i->setColor(Hex(isLock ? "#4A5670" : kGreen));
        i->m_Gray = isLock;
    }
    if (eng::Text* t = m_text.get()) t->setColor(Hex(isLock ? kGrey : kWhite));
}

void WorldLevelIsland::DisplayStar(bool toDisplay, int point) {
    if (eng::GameObject* s = m_stars.get()) {
        s->SetActive(toDisplay);
        // The points are used only when the row is shown; hiding it leaves the old colours, and
        // the next showing repaints them.
        if (toDisplay) PaintStars(s, point);
    }
}

// Shows the ball and tints the picture, but leaves m_Gray and m_locked as UpdateIcon set them.
void WorldLevelIsland::PlayCurrentAnim() {
    if (eng::GameObject* b = m_ball.get()) b->SetActive(true);
    if (eng::Image* i = m_image.get()) i->setColor(Hex("#F4A261"));
}

void WorldLevelIsland::ActivateFlag(bool on) {
    if (eng::GameObject* f = m_flag.get()) f->SetActive(on);
}

void WorldLevelIsland::ShowBadge(const std::string& text, const char* color) {
    eng::GameObject* b = m_badge.get();
    if (!b) return;
    // An empty text is the way to take the tag away; badge() then answers with an empty string as
    // well.
    b->SetActive(!text.empty());
    if (auto* t = b->GetComponentInChildren<eng::Text>(true)) {
        t->setText(text);
        t->setColor(Hex(color));
    }
}

std::string WorldLevelIsland::badge() const {
    eng::GameObject* b = m_badge.get();
    if (!b || !b->activeSelf()) return "";
    auto* t = b->GetComponentInChildren<eng::Text>(true);
    return t ? t->text() : "";
}

void WorldLevelIsland::UpdateText(const std::string& text) {
    if (eng::Text* t = m_text.get()) {
        t->setText(text);
        // Up to three characters keep the large size, so "100" is drawn at 44 and the eight
        // letters of "Tutorial" at 28.
        t->setFontSize(text.size() > 3 ? 28 : 44);  // "Tutorial" inside the island
    }
}

bool WorldLevelIsland::ballShown() const { return m_ball && m_ball->activeSelf(); }
bool WorldLevelIsland::starsShown() const { return m_stars && m_stars->activeSelf(); }
int WorldLevelIsland::colouredStars() const { return CountStars(m_stars.get(), false); }

void WorldLevelIslandPremium::Awake() { m_subs.Add(MainController::activateButtonPremiumLevelEvent, this, &WorldLevelIslandPremium::OnActivateButton); }

void WorldLevelIslandPremium::Build(int worldSlot, int premiumIndex) {
    // Slot and index are the island's identity: key() builds the points key from them and Press
    // starts the level with them. The label counts from one, so index 0 reads "P1".
    m_world = worldSlot;
    m_index = premiumIndex;
    eng::Transform* t = &transform();
    m_portal = Box(t, "portal", kCenter, {0, 10}, {170, 170}, "#9B5DE5", eng::ImageShape::Circle);
    m_image = Box(t, "image", kCenter, {0, 10}, {130, 130}, "#C77DFF", eng::ImageShape::Star);
    m_image->m_RaycastTarget = true;
    Label(&m_image->transform(), "text", kCenter, {0, -6}, {130, 60}, fmt::format("P{}", premiumIndex + 1), 34, kWhite);
    m_stars = MakeStars(t, {0, -78}, 30);
    auto* b = m_image->gameObject().AddComponent<eng::Button>();
    m_subs.Add(b->onClick, [this] { Press(); });
}

std::string WorldLevelIslandPremium::key() const { return PlayerPrefController::PremiumKey(m_world, m_index); }

// A played island is complete and can be tapped at once. An unplayed one starts at scale 0 and
// stays closed to taps until IAppear has run through. The second argument is not used.
void WorldLevelIslandPremium::Appear(bool played, bool) {
    m_ready = false;
    // An earlier animation has to end first, or it would go on writing scales over the new state
    // and set m_ready in its own time.
    StopRoutine(m_appear);
    // Every appearance starts from a closed portal, whichever page it comes up on.
    if (eng::Image* p = m_portal.get()) {
        p->gameObject().SetActive(!played);
        p->transform().setLocalScale({0, 0, 1});
    }
    if (eng::Image* i = m_image.get()) {
        i->transform().setLocalScale({played ? 1.0f : 0.0f, played ? 1.0f : 0.0f, 1});
        // An animation stopped halfway leaves the picture turned, so the rotation is reset along
        // with the scale.
        i->transform().setLocalRotation(0);
    }
    if (played)
        m_ready = true;
    else
        m_appear = StartRoutine(IAppear());
    // Stars belong to played islands only; an unplayed one hides its row.
    UpdateStar(played);
}

// The waits add up to 2.5 seconds: 1 to open, 0.5 to spin, 0.5 to hold and 0.5 to close. The
// images are fetched again after each wait, since they may be gone by then.
eng::Routine WorldLevelIslandPremium::IAppear() {
    // The portal opens, the island spins up out of it (two turns), and the portal closes away:
    // the island then looks the same on every page.
    const float steps = 30;
    // steps is a float so that i / steps keeps its fraction: 15 / 30 gives 0.5, where whole
    // numbers would give 0 up to the last step.
    for (int i = 1; i <= steps; ++i) {
        co_await eng::Wait::Seconds(1.0f / steps);
        if (eng::Image* p = m_portal.get()) p->transform().setLocalScale({i / steps, i / steps, 1});
    }
    for (int i = 1; i <= steps; ++i) {
        co_await eng::Wait::Seconds(0.5f / steps);
        if (eng::Image* im = m_image.get()) {
            im->transform().setLocalScale({i / steps, i / steps, 1});
            // The angle ends at -720, two full turns, so the picture stands upright again without
            // a last correction.
            im->transform().setLocalRotation(-720 * i / steps);
        }
    }
    co_await eng::Wait::Seconds(0.5f);
    // The portal is already at full size, so closing starts at 29/30 and reaches 0 on the
    // thirtieth step.
    for (int i = steps - 1; i >= 0; --i) {
        co_await eng::Wait::Seconds(0.5f / steps);
        if (eng::Image* p = m_portal.get()) p->transform().setLocalScale({i / steps, i / steps, 1});
    }
    if (eng::Image* p = m_portal.get()) p->gameObject().SetActive(false);
    // Set last, so a tap during the animation is dropped by the check in Press.
    m_ready = true;
}

void WorldLevelIslandPremium::UpdateStar(bool toDisplay) {
    eng::GameObject* s = m_stars.get();
    if (!s) return;
    s->SetActive(toDisplay);
    if (!toDisplay) return;
    // With no points loaded, or no entry for this key, the island counts as 0 points and shows
    // three grey stars. OnShow loads the points before it builds the pages for this reason.
    const int* p = MainModel::premiumPoints ? MainModel::premiumPoints->Find(key()) : nullptr;
    PaintStars(s, p ? *p : 0);
}

bool WorldLevelIslandPremium::starsShown() const { return m_stars && m_stars->activeSelf(); }
int WorldLevelIslandPremium::colouredStars() const { return CountStars(m_stars.get(), false); }
int WorldLevelIslandPremium::greyStars() const { return CountStars(m_stars.get(), true); }

void WorldLevelIslandPremium::Press() {
    if (!m_ready) return;
    // Cleared before anything else happens, so a second tap cannot start the level twice.
    m_ready = false;
    MainController::ActivateButtonPremiumLevel(false);
    SoundManager::PlaySound("click");
    // The callback gets copies of the two numbers instead of the island itself, so it can still
    // run after the island has been destroyed with its page.
    const int world = m_world, index = m_index;
    LevelStarts::PlayGame(world, index, PlayMode::Premium,
                          [world, index] {
                              // GetFakeLevelIndex takes the index first and the world second, the
                              // reverse of PlayGame. Without a loader the level is given as 0.
                              const int l = ConfigLoader::instance ? ConfigLoader::instance->GetFakeLevelIndex(index, world) : 0;
                              TrackingManager::ShowInterstitialPlayEvent(PlayMode::Premium, l, true);
                          },
                          "INTERSTITIAL_PLAY_EVENT_SELECT");
}

// ---- the view ----------------------------------------------------------------------------------

void WorldLevelView::Awake() {
    // The nodes have to exist before the events are connected, because OnShow uses the panel and
    // both rows directly.
    Build();
    m_subs.Add(MainController::showWorldLevelsEvent, this, &WorldLevelView::OnShow);
    m_subs.Add(MainController::activeReadyEvent, this, &WorldLevelView::OnActiveReady);
    m_subs.Add(MainController::showLevelResultInLevelSelectionEvent, this, &WorldLevelView::OnShowLevelResult);
}

// Drops the subscriptions to events that outlive the view, so none of them calls into it after it
// is destroyed.
void WorldLevelView::OnDestroy() { m_subs.Clear(); }

MapLayout MapLayout::For(int screenWidth, int screenHeight) {
    MapLayout l;
    // At least 1 each way, so a screen reported as 0 cannot lead to a division by zero below.
    const float w = std::max(screenWidth, 1), h = std::max(screenHeight, 1);
    // A square screen counts as wide and keeps the default values of MapLayout.
    l.tall = h > w;
    if (l.tall) {
        // A phone held upright: 1080 wide, so three islands a row and four rows.
        l.columns = 3;
        l.bar = {1040, 104};
        l.title = {0, -170};
        l.result = {0, -240};
        l.levels = {0, 40};
        l.levelsSize = {880, 1200};
        l.arrowGap = 495;
        l.arrowSize = {80, 130};
        l.premium = {0, 130};
        l.premiumSize = {1000, 220};
        l.premiumTitle = {-330, 275};
        l.cell = {300, 290};
        l.premiumStep = 300;
    }
    // The canvas keeps the geometric mean of 1080 x 1920: a squarer or longer screen than 16:9
    // leaves less room one way, and the map shrinks that way to fit.
    const float scale = std::sqrt((w / 1080.0f) * (h / 1920.0f));
    // cw times ch always equals 1080 x 1920, so at most one of kx and ky falls below 1. On a 1080
    // x 2400 screen, scale is about 1.118 and cw about 966, so kx is about 0.894 while ky stays 1;
    // the arrow gap shrinks from 495 to about 443.
    const float cw = w / scale, ch = h / scale;
    const float kx = std::min(1.0f, cw / (l.tall ? 1080.0f : 1920.0f)), ky = std::min(1.0f, ch / (l.tall ? 1920.0f : 1080.0f));
    if (kx < 1 || ky < 1) {
        l.bar.x *= kx;
        l.levels.y *= ky;
        l.levelsSize = {l.levelsSize.x * kx, l.levelsSize.y * ky};
        l.arrowGap *= kx;
        l.premiumSize.x *= kx;
        l.premiumTitle.x *= kx;
        l.premiumStep *= kx;
        l.cell = {l.cell.x * kx, l.cell.y * ky};
        // Cells may shrink one way only, but an island takes the smaller factor both ways, so it
        // keeps its shape and still fits its cell.
        l.islandScale = std::min(kx, ky);
    }
    return l;
}

eng::Vec2 MapLayout::IslandAt(int i) const {
    // Rounded up, so a last row that is only partly filled still counts when the grid is centred.
    const int rows = (WorldPages::kIslandsPerPage + columns - 1) / columns;
    const int c = i % columns, r = i / columns;
    // The grid is centred on 0 and the first row is on top. With three columns, four rows and a
    // cell of 300 x 290, island 0 lies at (-300, 435) and island 4 at (0, 145).
    return {cell.x * (c - (columns - 1) / 2.0f), cell.y * ((rows - 1) / 2.0f - r)};
}

// Positions and sizes given here are starting values for the nodes that Place moves each time the
// map opens. Place finds those nodes by name, so a name changed here has to change there too.
void WorldLevelView::Build() {
    eng::Transform* root = &transform();
    auto* panel = Fill(root, "panel");
    m_panel = panel;
    eng::Transform* p = &panel->transform();
    auto* bg = Fill(p, "background")->AddComponent<eng::Image>();
    bg->setColor(Hex(WorldColor(0)));
    bg->m_RaycastTarget = true;  // the map covers the home while open
    m_background = bg;
    Box(p, "top-bar", kTop, {0, -62}, {1880, 104}, kPanel, eng::ImageShape::RoundedRectangle, 30);
    m_title = Label(p, "title", kTop, {0, -62}, {900, 80}, "", 50, kWhite);
    Box(p, "star-icon", kTopLeft, {84, -62}, {70, 70}, kGold, eng::ImageShape::Star);
    m_textStar = Label(p, "text-star", kTopLeft, {220, -62}, {180, 80}, "0", 46, kGold, eng::TextAnchor::MiddleLeft);
    auto* close = ButtonBox(p, "button-close", kTopRight, {-120, -62}, {190, 84}, kRed, "BACK", 40);
    m_subs.Add(close->onClick, [this] {
        SoundManager::PlaySound("click");
        CloseOnclick();
    });
    // The last level's result: a banner for a win or a fail, and its coins raining into the
    // map's purse.
    auto* coinIcon = Box(p, "coin-icon", kTopRight, {-420, -62}, {60, 60}, kGold, eng::ImageShape::Circle);
    m_textCoin = Label(p, "text-coin", kTopRight, {-290, -62}, {200, 80}, std::to_string(MainModel::totalCoin), 44, kGold,
                       eng::TextAnchor::MiddleLeft);
    m_subs.Add(MainController::updateCoinEvent, [this](int c) {
        if (eng::Text* t = m_textCoin.get()) t->setText(std::to_string(c));
    });
    // Both banners share one position and start hidden; OnShowLevelResult turns on one and turns
    // off the other.
    auto banner = [p](const char* name, const char* color) {
        eng::Image* b = Box(p, name, kTop, {0, -160}, {900, 84}, color, eng::ImageShape::RoundedRectangle, 42);
        b->gameObject().SetActive(false);
        return b;
    };
    m_winObject = &banner("banner-win", kGold)->gameObject();
    m_failObject = &banner("banner-fail", kRed)->gameObject();
    m_textWin = Label(&m_winObject->transform(), "text", kCenter, {0, 0}, {880, 76}, "LEVEL COMPLETE!", 50, kInk);
    m_textFail = Label(&m_failObject->transform(), "text", kCenter, {0, 0}, {880, 76}, "LEVEL FAILED", 50, kWhite);
    auto* holder = Node(p, "coin-holder", kCenter, {0, 90}, {900, 320});
    Box(&holder->transform(), "coin", kCenter, {0, 0}, {52, 52}, kGold, eng::ImageShape::Circle)->gameObject().SetActive(false);
    // This point has the banner's position, and Place moves both to the same spot, so the coins'
    // start stays with the banner.
    auto* start = Node(p, "coin-start", kTop, {0, -160}, {10, 10});
    m_rain = panel->AddComponent<CoinRain>();
    m_rain->m_coinCompleteHolder = holder;
    m_rain->m_coinLevelStartPos = start;
    m_rain->m_coinCompleteFinishPos = &coinIcon->gameObject();

    PagedRow levels = MakePagedRow(p, "level-pages", kCenter, {0, 90}, {1560, 620});
    m_scroll = levels.snap;
    // Only the level row reports its page changes to the view; the premium row is led from
    // OnChangePage.
    m_subs.Add(levels.snap->OnSelectionChangeEndEvent, this, &WorldLevelView::OnChangePage);
    Label(p, "premium-title", kBottom, {-620, 250}, {300, 50}, "PREMIUM", 34, "#C77DFF");
    PagedRow premium = MakePagedRow(p, "premium-pages", kBottom, {0, 130}, {1560, 220});
    m_premiumScroll = premium.snap;
    AddPageArrows(m_subs, p, levels, {0, 90}, 860, {100, 140});
    panel->SetActive(false);
}

void WorldLevelView::Place() {
    // The screen is measured on each opening. The layout is stored before the panel check because
    // OnShow hands m_layout to every page it builds.
    m_layout = MapLayout::For(eng::Device::screenWidth(), eng::Device::screenHeight());
    const MapLayout& l = m_layout;
    eng::Transform* p = m_panel ? &m_panel->transform() : nullptr;
    if (!p) return;
    auto set = [p](const char* name, eng::Vec2 pos, eng::Vec2 size) {
        eng::Transform* t = p->Find(name);
        auto* rt = t ? t->gameObject().GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) return;
        rt->setAnchoredPosition(pos);
        // A size of zero means that only the position changes, as for the coin start and the
        // premium title.
        if (size.x > 0) rt->setSizeDelta(size);
    };
    set("top-bar", {0, -62}, l.bar);
    set("title", l.title, {l.tall ? 1000.0f : 900.0f, 80});
    set("banner-win", l.result, {l.tall ? 1000.0f : 900.0f, 84});
    set("banner-fail", l.result, {l.tall ? 1000.0f : 900.0f, 84});
    set("coin-start", l.result, {});
    set("level-pages", l.levels, l.levelsSize);
    set("premium-pages", l.premium, l.premiumSize);
    set("premium-title", l.premiumTitle, {});
    set("button-left", {l.levels.x - l.arrowGap, l.levels.y}, l.arrowSize);
    set("button-right", {l.levels.x + l.arrowGap, l.levels.y}, l.arrowSize);
    // The rows' contents are as wide as their view.
    for (auto* row : {m_scroll.get(), m_premiumScroll.get()})
        if (row && row->scrollRect() && row->scrollRect()->content())
            row->scrollRect()->content()->setSizeDelta({row == m_scroll.get() ? l.levelsSize.x : l.premiumSize.x, 0});
}

bool WorldLevelView::shown() const { return m_panel && m_panel->activeSelf(); }
// Looks at the banners' own switches and not at the panel, so the text can still be read after
// CloseOnclick.
const std::string& WorldLevelView::resultText() const {
    eng::Text* t = m_winObject && m_winObject->activeSelf() ? m_textWin.get() : m_failObject && m_failObject->activeSelf() ? m_textFail.get() : nullptr;
    return t ? t->text() : kEmpty;
}

void WorldLevelView::OnShow(int worldIndex, int pageIndex) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    // Leaves before anything is changed, so a map without worlds does not open. The slot % n
    // further down also relies on there being at least one world.
    if (!cl || cl->worlds().empty()) {
        eng::Log::Warning("world map: no worlds configured");
        return;
    }
    // Makes the map answer taps again after ItemOnclick switched it off to start a level.
    MainController::ActiveReady(true);
    // No page has the number -1, so the OnChangePage call at the end is not dropped as a repeat
    // when the map reopens on the same page.
    m_currentPage = -1;
    m_worldIndex = worldIndex;
    if (eng::Text* t = m_textStar.get()) t->setText(std::to_string(MainModel::totalStar));
    if (eng::Text* t = m_textCoin.get()) t->setText(std::to_string(MainModel::totalCoin));
    m_panel->SetActive(true);
    Place();
    m_pages = WorldPages::FromConfig(*cl);
    PlayerPrefController::LoadPremiumPoints();

    // Pages from scratch each time the map opens.
    for (auto* row : {m_scroll.get(), m_premiumScroll.get()}) {
        eng::Transform* content = row ? &row->scrollRect()->content()->transform() : nullptr;
        if (!content) continue;
        // Both loops walk a copy, because destroying or detaching a child can change the list
        // being walked.
        for (eng::Transform* c : std::vector<eng::Transform*>(content->children())) eng::Destroy(&c->gameObject());
        // Children still attached after Destroy are detached, so the new pages do not share the
        // row with old ones.
        for (eng::Transform* c : std::vector<eng::Transform*>(content->children())) c->SetParent(nullptr);
    }
    m_levelPages.clear();
    m_premiumPages.clear();
    const int total = m_pages.totalPages();
    const int n = static_cast<int>(cl->worlds().size());
    // pageIndex counts from the first page of the world: if that is page 2, then pageIndex 1 means
    // page 3, or page 2 when the map has only three pages. The inner max calls keep the upper
    // bounds from falling below 0, which std::clamp does not allow.
    const int chosen = std::clamp(m_pages.firstPage(std::clamp(worldIndex, 0, std::max(m_pages.slots() - 1, 0))) + pageIndex, 0, std::max(total - 1, 0));
    PagedRow levels{m_scroll.get(), &m_scroll->scrollRect()->content()->transform()};
    PagedRow premium{m_premiumScroll.get(), &m_premiumScroll->scrollRect()->content()->transform()};
    for (int t = 0; t < total; ++t) {
        const int slot = m_pages.worldOfPage(t);
        // Slots beyond the configured worlds start over: with four worlds, slot 4 uses record 0
        // again.
        const WorldLevelConfig* record = &cl->worlds()[static_cast<std::size_t>(slot % n)];
        // When pageIndex is 0 this is true for the first page of every world, not just the chosen
        // one; for any other pageIndex it is false throughout.
        const bool first = pageIndex == 0 && m_pages.isFirstPageOfWorld(t, slot);
        eng::GameObject* levelPage = AddPage(levels, fmt::format("page-{}", t));
        m_levelPages.push_back(levelPage);
        auto* page = levelPage->AddComponent<LevelSelectionPage>();
        page->m_layout = m_layout;
        page->Init(t, slot, m_pages.levelStart(t), m_pages.islandCount(t), record, first, ConfigLoader::LoadPoints(slot));
        eng::GameObject* premiumPage = AddPage(premium, fmt::format("premium-{}", t));
        m_premiumPages.push_back(premiumPage);
        auto* pp = premiumPage->AddComponent<LevelSelectionPagePremium>();
        pp->m_layout = m_layout;
        // The last argument is the page's place within its own world, counted from 0.
        pp->Init(t, slot, record, m_pages.premiumCount(t), t - m_pages.firstPage(slot));
        // Only the chosen page and its direct neighbours get their islands now; OnChangePage
        // spawns the others as the player comes near them.
        if (std::abs(t - chosen) <= 1) page->SpawnAllIsland(worldIndex);
    }
    // With no pages there is no screen to go to, so the rows and the title are left alone.
    if (total == 0) return;
    // A row shown for the first time starts on its starting page: make that the chosen one.
    m_scroll->m_StartingScreen = chosen;
    m_premiumScroll->m_StartingScreen = chosen;
    m_scroll->UpdateLayout();
    m_premiumScroll->UpdateLayout();
    m_scroll->GoToScreen(chosen, true);
    // Called directly, so the title and islands are set even if the jump reports no change. If it
    // did report one, the repeat is dropped by the page check.
    OnChangePage(chosen);
}

// Only the world the player has reached shows boss tags. In slots 0 and 4, level 5 and level 11
// take turns: at progress 5 the tag is on level 5, and from 6 on it is on level 11. Level 4 of
// slot 2 never shows one, even if its path is a boss level.
bool WorldLevelView::BossShown(int slot, int level, const std::string& path, int progressWorld, int progressLevel) {
    if (slot != progressWorld || !ConfigLoader::IsBossLevel(path)) return false;
    if (slot == 0 || slot == 4) {
        if (level == 11 && progressLevel <= 5) return false;
        if (level == 5 && progressLevel >= 6) return false;
    }
    return !(slot == 2 && level == 4);
}

void WorldLevelView::OnChangePage(int pageIndex) {
    // Repeats and pages out of range end here, so a page can be reported more than once without
    // raising the event again.
    if (pageIndex == m_currentPage || pageIndex < 0 || pageIndex >= m_pages.totalPages()) return;
    if (auto* p = m_premiumScroll.get()) p->GoToScreen(pageIndex);
    // Listeners are told while m_currentPage and m_worldIndex still hold the old page; they should
    // rely on the number passed to them.
    changeLevelViewPageEvent.Raise(pageIndex);
    m_currentPage = pageIndex;
    m_worldIndex = m_pages.worldOfPage(pageIndex);
    eng::Log::Info("level map: page {} of {}, world {}", pageIndex + 1, m_pages.totalPages(), m_worldIndex + 1);
    // The premium pages follow the change themselves; the level pages near it show their islands.
    for (const auto& g : m_levelPages) {
        auto* page = g ? g->GetComponent<LevelSelectionPage>() : nullptr;
        if (!page || page->pageIndex < 0) break;
        // On page 3, pages 2 to 4 have their islands and the rest hide theirs, so a swipe either
        // way meets a filled page.
        if (std::abs(page->pageIndex - pageIndex) <= 1)
            page->SpawnAllIsland(m_worldIndex);
        else
            page->ShowHideChild(false);
    }
    UpdateTitle(pageIndex);
}

void WorldLevelView::UpdateTitle(int page) {
    ConfigLoader* cl = ConfigLoader::instance.get();
    if (!cl || cl->worlds().empty()) return;
    const int slot = m_pages.worldOfPage(page);
    const int n = static_cast<int>(cl->worlds().size());
    const int q = page - m_pages.firstPage(slot);
    // The counter appears only for a world of several pages: the second of two pages in slot 1
    // reads "2.", the world's name and "(2/2)".
    const std::string part = m_pages.pagesOf(slot) > 1 ? fmt::format("  ({}/{})", q + 1, m_pages.pagesOf(slot)) : "";
    if (eng::Text* t = m_title.get()) t->setText(fmt::format("{}. {}{}", slot + 1, cl->worlds()[slot % n].worldName, part));
    // The factor darkens the colour but scales alpha too, so 0.45 is added back: an opaque colour
    // ends at 0.55 + 0.45 = 1.
    if (eng::Image* bg = m_background.get()) bg->setColor(Hex(WorldColor(slot % n)) * 0.55f + eng::Color{0, 0, 0, 0.45f});
}

// Besides gating taps in ItemOnclick, this stops the level row from being swiped while a level is
// starting.
void WorldLevelView::OnActiveReady(bool ready) {
    m_ready = ready;
    if (eng::HorizontalScrollSnap* s = m_scroll.get()) {
        s->setEnabled(ready);
        if (auto* r = s->scrollRect()) r->setEnabled(ready);
    }
}

void WorldLevelView::OnShowLevelResult(std::shared_ptr<LevelResult> result) {
    if (!result) return;
    eng::SetActive(m_winObject.get(), result->isComplete);
    eng::SetActive(m_failObject.get(), !result->isComplete);
    if (eng::Text* t = m_textWin.get()) t->setText(fmt::format("LEVEL {} COMPLETE!", result->fakeLevelIndex));
    if (eng::Text* t = m_textFail.get()) t->setText(fmt::format("LEVEL {} FAILED", result->fakeLevelIndex));
    // The coins of the stored last result (a fail keeps what it picked up too).
    const std::shared_ptr<LevelResult>& stored = MainModel::levelResult;
    // The stored result takes precedence; the one passed in supplies the coins only when none is
    // stored.
    const int count = stored ? stored->coin : result->coin;
    CoinRain* r = m_rain.get();
    // The banners above are set even while the map is closed, but the rain needs an open map and
    // at least one coin.
    if (!r || !shown() || count <= 0) return;
    // The purse counts the rained coins up from what it held before them.
    if (eng::Text* t = m_textCoin.get()) t->setText(std::to_string(MainModel::totalCoin - RainIcons(count) * 5));
    r->CreateCompleteCoin(count);
}

void WorldLevelView::CloseOnclick() {
    // Only the panel is hidden. The pages stay until the next OnShow replaces them, and the view
    // goes on receiving its events.
    if (eng::GameObject* p = m_panel.get()) p->SetActive(false);
}

void WorldLevelView::ItemOnclick(int world, int level) {
    SoundManager::PlaySound("click");
    if (!m_ready) return;
    // Readiness is withdrawn before the routine starts, so that further taps stop at the check
    // above; they still make the click sound.
    MainController::ActiveReady(false);
    // The routine runs on the view and not on the page, so it does not depend on a page that
    // OnShow may destroy.
    StartRoutine(LevelSelectionPage::IPlaySelected(world, level));
}

namespace {
template <typename T> std::vector<T*> ComponentsOfPage(const std::vector<eng::Ref<eng::GameObject>>& pages, int page) {
    std::vector<T*> out;
    // A page number out of range, or a page already destroyed, gives an empty list. Only direct
    // children of the page are looked at, in their order on the page.
    if (page >= 0 && page < static_cast<int>(pages.size()) && pages[page])
        for (eng::Transform* c : pages[page]->transform().children())
            if (auto* i = c->gameObject().GetComponent<T>()) out.push_back(i);
    return out;
}
} // namespace

std::vector<WorldLevelIsland*> WorldLevelView::IslandsOf(int page) const { return ComponentsOfPage<WorldLevelIsland>(m_levelPages, page); }

LevelSelectionPage* WorldLevelView::PageOf(int page) const {
    // Null for a number out of range or a destroyed page, so callers have to check; PremiumPageOf
    // answers in the same way.
    return page >= 0 && page < static_cast<int>(m_levelPages.size()) && m_levelPages[page] ? m_levelPages[page]->GetComponent<LevelSelectionPage>() : nullptr;
}

LevelSelectionPagePremium* WorldLevelView::PremiumPageOf(int page) const {
    return page >= 0 && page < static_cast<int>(m_premiumPages.size()) && m_premiumPages[page] ? m_premiumPages[page]->GetComponent<LevelSelectionPagePremium>()
                                                                                               : nullptr;
}

std::vector<WorldLevelIslandPremium*> WorldLevelView::PremiumIslandsOf(int page) const {
    return ComponentsOfPage<WorldLevelIslandPremium>(m_premiumPages, page);
}

ENGINE_REGISTER(WorldLevelIsland)
ENGINE_REGISTER(WorldLevelIslandPremium)
ENGINE_REGISTER(WorldLevelView)
} // namespace game
