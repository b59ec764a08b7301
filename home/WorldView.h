#pragma once
// The home's world strip: one page per world the player can see, then a locked page. The page of
// the player's world shows the ball in the current skin; a tap on a reached world opens its
// level pages. The page that settles fades in, the one left fades out, and the title names it.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

#include <string>
#include <vector>

namespace eng {
class CanvasGroup;
}

namespace game {

class WorldView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WorldView, eng::Behaviour)
    static constexpr float kFade = 0.25f;

    // Authored: the title over the strip, the row's content and its paged scroller.
    eng::Ref<eng::Text> m_textWorld;
    eng::Ref<eng::GameObject> m_worldContent;
    eng::Ref<eng::HorizontalScrollSnap> m_scroll;
    static void DeclareFields(eng::FieldSet<WorldView>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ItemOnclick();
    void OnWorldSelectChange(int page);
    void OnChangeSkin(std::string oldSkin, std::string newSkin);

    bool ready() const { return m_ready; }
    // The pages in row order (the locked page last) and the one shown.
    const std::vector<eng::Ref<eng::GameObject>>& pages() const { return m_pages; }
    eng::GameObject* currentPage() const { return m_currentPage.get(); }
    // The world record a page shows (-1 for the locked page).
    int recordOf(int page) const { return page >= 0 && page < static_cast<int>(m_records.size()) ? m_records[page] : -1; }
    static float Alpha(const eng::GameObject* page);
    eng::Image* ball() const { return m_ball.get(); }

private:
    eng::Routine IInit();
    eng::Routine IDelay(eng::Ref<eng::GameObject> page, bool isCurrent, bool isShown, bool unlock);
    eng::GameObject* MakePage(int page, int record);
    eng::GameObject* MakeLockPage();
    // A page is as wide as the strip.
    float PageWidth() const;
    void Fade(eng::GameObject* page, float to);

    eng::Subscriptions m_subs;
    std::vector<eng::Ref<eng::GameObject>> m_pages;
    std::vector<int> m_records;
    eng::Ref<eng::GameObject> m_currentPage;
    eng::Ref<eng::Image> m_ball;
    bool m_ready = false;
    int m_progressWorld = 0;
    int m_shownWorld = 0;   // the page the strip opens on
    int m_leftLevel = -1;   // the level left with HOME on that page, or -1
};

} // namespace game
