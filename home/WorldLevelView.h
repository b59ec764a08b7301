#pragma once
// The level map: a paged row of level pages (twelve islands each) running through every world the
// player can see, a row of premium pages paged in step with it, and the last level's result.
#include "core/GameRecords.h"
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "home/EventViewParts.h"
#include "home/HomeRules.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

struct WorldLevelConfig;
class LevelSelectionPage;
class LevelSelectionPagePremium;

// One level island: label, lock, stars, the ball on the progress level, a flag, a badge.
class WorldLevelIsland : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WorldLevelIsland, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<WorldLevelIsland>&) {}
    void Build();
    void UpdateIcon(bool isLock);
    void DisplayStar(bool toDisplay, int point);
    void PlayCurrentAnim();
    void ActivateFlag(bool on);
    void ShowBadge(const std::string& text, const char* color);
    void UpdateText(const std::string& text);
    eng::Button* button() const { return m_button.get(); }
    bool locked() const { return m_locked; }
    bool ballShown() const;
    bool flagShown() const { return m_flag.get() && m_flag->activeSelf(); }
    // The badge's text, empty when none shows.
    std::string badge() const;
    bool starsShown() const;
    int colouredStars() const;

private:
    eng::Ref<eng::Image> m_image;
    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::Text> m_text;
    eng::Ref<eng::GameObject> m_stars, m_ball, m_flag, m_badge;
    bool m_locked = false;
};

// One premium island: comes up through a portal until played, then shows its stars.
class WorldLevelIslandPremium : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WorldLevelIslandPremium, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<WorldLevelIslandPremium>&) {}
    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void Build(int worldSlot, int premiumIndex);
    void Appear(bool played, bool appearStart);
    void UpdateStar(bool toDisplay);
    void OnActivateButton(bool on) { m_ready = on; }
    void Press();
    bool ready() const { return m_ready; }
    bool portalShown() const { return m_portal.get() && m_portal->gameObject().activeSelf(); }
    float pictureScale() const { return m_image.get() ? m_image->transform().localScale().x : 0; }
    bool starsShown() const;
    int colouredStars() const;
    int greyStars() const;
    std::string key() const;

private:
    eng::Routine IAppear();
    eng::Subscriptions m_subs;
    eng::Ref<eng::Image> m_image, m_portal;
    eng::Ref<eng::GameObject> m_stars;
    eng::RoutineHandle m_appear;
    int m_world = 0, m_index = 0;
    bool m_ready = false;
};

// Where the map's parts stand on a wide screen and on one held upright (the canvas is 1080 wide
// there): six islands a row in two rows, or three a row in four; other shapes shrink to fit.
struct MapLayout {
    bool tall = false;
    int columns = 6;
    eng::Vec2 bar{1880, 104}, title{0, -62}, result{0, -160};
    eng::Vec2 levels{0, 90}, levelsSize{1560, 620};
    float arrowGap = 860;
    eng::Vec2 arrowSize{100, 140};
    eng::Vec2 premium{0, 130}, premiumSize{1560, 220}, premiumTitle{-620, 250};
    eng::Vec2 cell{260, 300};  // an island's room on the page
    float premiumStep = 320;   // between premium islands
    float islandScale = 1;
    static MapLayout For(int screenWidth, int screenHeight);
    // The centre of island i of a page, from the page's centre.
    eng::Vec2 IslandAt(int i) const;
};

class WorldLevelView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WorldLevelView, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<WorldLevelView>&) {}
    // Whether the island of `level` in world slot `slot` (level path `path`) shows its boss: every
    // boss level of the progress world does, on whichever page it stands, but for the bosses the
    // first worlds keep for later (worlds 1 and 5: level 12 until the progress passes level 6,
    // level 6 after it; world 3: level 5).
    static bool BossShown(int slot, int level, const std::string& path, int progressWorld, int progressLevel);
    // Raised on every page change; the premium pages follow it.
    static inline eng::Event<int> changeLevelViewPageEvent;

    void Awake() override;
    void OnDestroy() override;

    void OnShow(int worldIndex, int pageIndex);
    void OnActiveReady(bool ready);
    void OnShowLevelResult(std::shared_ptr<LevelResult> result);
    void OnChangePage(int pageIndex);
    void CloseOnclick();
    void ItemOnclick(int world, int level);

    bool shown() const;
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_pages.totalPages(); }
    const WorldPages& pages() const { return m_pages; }
    const MapLayout& layout() const { return m_layout; }
    eng::HorizontalScrollSnap* scroll() const { return m_scroll.get(); }
    // The islands made so far on a page (none until the page or its neighbour was in view).
    std::vector<WorldLevelIsland*> IslandsOf(int page) const;
    std::vector<WorldLevelIslandPremium*> PremiumIslandsOf(int page) const;
    LevelSelectionPage* PageOf(int page) const;
    LevelSelectionPagePremium* PremiumPageOf(int page) const;
    // The text of the result banner shown (empty when none is).
    const std::string& resultText() const;
    eng::GameObject* winBanner() const { return m_winObject.get(); }
    eng::GameObject* failBanner() const { return m_failObject.get(); }
    CoinRain* rain() const { return m_rain.get(); }

private:
    void Build();
    // Lays the parts out for the screen's shape (each opening: the screen may have turned).
    void Place();
    void UpdateTitle(int page);

    eng::Subscriptions m_subs;
    WorldPages m_pages;
    MapLayout m_layout;
    int m_worldIndex = 0, m_currentPage = -1;
    bool m_ready = false;
    eng::Ref<eng::GameObject> m_panel;
    eng::Ref<eng::Image> m_background;
    eng::Ref<eng::Text> m_title, m_textStar, m_textCoin, m_textWin, m_textFail;
    eng::Ref<eng::GameObject> m_winObject, m_failObject;
    eng::Ref<CoinRain> m_rain;
    eng::Ref<eng::HorizontalScrollSnap> m_scroll, m_premiumScroll;
    // The pages, each with its LevelSelectionPage or LevelSelectionPagePremium.
    std::vector<eng::Ref<eng::GameObject>> m_levelPages, m_premiumPages;
};

} // namespace game
