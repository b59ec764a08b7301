// Paints each shipped popup at 960x540 on the software target and writes it as a picture (into
// POPUP_SHOT_DIR when set, else the temp folder) so its look can be checked by eye; every drawn
// piece of a popup's panel lies inside the screen.
#include "popups/PopupLuckySpin.h"
#include "popups/PopupSkin.h"
#include "popups/PopupTreasure.h"
#include "tests/popups/PopupFixture.h"
#include "tests/support/Screenshot.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ScrollRect.h"
#include "popups/SkinStoreTabs.h"

namespace {

using game::PopupType;

class PopupShots : public test::PopupTest {
protected:
    void SetUp() override {
        eng::ScreenMetrics::SetSize(960, 540);
        eng::RenderSystem::Init(eng::BackendKind::Null, 960, 540);
        PopupTest::SetUp();
        auto* cam = eng::GameObject::Create("camera");
        cam->AddComponent<eng::Camera>();
        eng::GameObject* go = &manager->gameObject();
        go->AddComponent<eng::Canvas>();
        auto* scaler = go->AddComponent<eng::CanvasScaler>();
        scaler->m_UiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
        scaler->m_ReferenceResolution = {1080, 1920};
        scaler->m_MatchWidthOrHeight = 0.5f;
    }
    void TearDown() override {
        PopupTest::TearDown();
        eng::RenderSystem::Shutdown();
        eng::ScreenMetrics::Reset();
    }
    void Shoot(PopupType type, const char* name, float settle = 0.6f) {
        game::MainController::OpenPopup(type, true);
        Seconds(settle);
        eng::GameObject* popup = manager->instanceOf(type);
        ASSERT_NE(popup, nullptr) << name;
        ExpectOnScreen(*popup, name);
        test::Screenshot(name, "POPUP_SHOT_DIR");
    }
    void ExpectOnScreen(eng::GameObject& root, const std::string& what) {
        eng::Canvas::ForceUpdateCanvases();
        eng::Transform* panel = root.transform().Find("panel");
        ASSERT_NE(panel, nullptr);
        auto* rt = panel->gameObject().GetComponent<eng::RectTransform>();
        eng::Canvas* canvas = panel->gameObject().GetComponent<eng::Graphic>()->canvas();
        ASSERT_NE(canvas, nullptr);
        for (eng::Vec3 corner : rt->GetWorldCorners()) {
            eng::Vec3 s = canvas->rootCanvas()->WorldToScreen(corner);
            EXPECT_TRUE(s.x >= -1 && s.x <= 961 && s.y >= -1 && s.y <= 541) << what << " reaches " << s.x << "," << s.y;
        }
    }
};

TEST_F(PopupShots, EachPopupAtDesktopSize) {
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
    game::MainModel::levelResult->skin = 21;
    game::MainModel::UpdateKeyTreasure(3);
    game::MainModel::UpdateTotalAdsToken(1);
    game::MainController::UpdateCoin(2500);
    const std::pair<PopupType, const char*> shots[] = {
        {PopupType::DailyReward, "popup-daily-reward"}, {PopupType::LuckySpin, "popup-lucky-spin"},
        {PopupType::Treasure, "popup-treasure"},       {PopupType::BoosterStore, "popup-store-booster"},
        {PopupType::UniqueSkinStore, "popup-store-unique-skin"}, {PopupType::Chest, "popup-chest-reward"},
        {PopupType::UnlockSkin, "popup-unlock-skin"},  {PopupType::SpecialShop, "popup-shop-special"},
        {PopupType::WatchAds, "popup-watch-ads"},      {PopupType::LuckyChest, "popup-lucky-chest"},
        {PopupType::Update, "popup-update"},           {PopupType::Skin, "popup-skin"}};
    for (auto [type, name] : shots) {
        SCOPED_TRACE(name);
        Shoot(type, name, type == PopupType::Treasure ? 2.0f : 0.6f);
        if (type == PopupType::Skin) {
            Tap(manager->instanceOf(type)->GetComponent<game::PopupSkin>(), "panel/tab-button-coin");
            Frames(8);
            test::Screenshot("popup-skin-coin", "POPUP_SHOT_DIR");
            Tap(manager->instanceOf(type)->GetComponent<game::PopupSkin>(), "panel/tab-button-rescue");
            Frames(8);
            test::Screenshot("popup-skin-rescue", "POPUP_SHOT_DIR");
        }
        if (type == PopupType::LuckySpin) {
            Tap(manager->instanceOf(type)->GetComponent<game::PopupLuckySpin>(), "panel/button-spin");
            Seconds(6.5f);
            test::Screenshot("popup-lucky-spin-result", "POPUP_SHOT_DIR");
        }
        if (type == PopupType::Treasure) {
            auto* t = manager->instanceOf(type)->GetComponent<game::PopupTreasure>();
            t->ItemOnclick(0);
            t->ItemOnclick(4);
            Seconds(0.7f);  // the keys reach their boxes
            test::Screenshot("popup-treasure-opened", "POPUP_SHOT_DIR");
            Seconds(1.2f);  // the boxes' trails on their way to the bar
            test::Screenshot("popup-treasure-trail", "POPUP_SHOT_DIR");
        }
        Close(type);
    }
}

// The premium list (the longest) scrolled half way: every piece drawn over the list's column that
// reaches past the view's top or bottom is clipped to the view; rows have left the view above,
// and rows stand cut across both edges.
TEST_F(PopupShots, TheSkinStoreListsAreClippedToTheirView) {
    game::MainController::OpenPopup(PopupType::Skin, true);
    Seconds(0.6f);
    auto* store = manager->instanceOf(PopupType::Skin)->GetComponent<game::PopupSkin>();
    ASSERT_NE(store, nullptr);
    Frames(40);  // the premium tab's groups are built over the first frames
    eng::GameObject* viewport = Part(store, "panel/tab-premium/viewport");
    ASSERT_NE(viewport, nullptr);
    auto* scroll = viewport->GetComponent<eng::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->setVerticalNormalizedPosition(0.5f);
    Frames(2);
    eng::Canvas::ForceUpdateCanvases();

    // The view's rectangle in screen pixels, y down as the screen list draws.
    auto* rt = viewport->GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = manager->gameObject().GetComponent<eng::Canvas>();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (eng::Vec3 corner : rt->GetWorldCorners()) {
        eng::Vec3 s = canvas->WorldToScreen(corner);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, 540 - s.y), y1 = std::max(y1, 540 - s.y);
    }
    ASSERT_GT(x1 - x0, 100);
    ASSERT_GT(y1 - y0, 100);

    test::Screenshot("popup-skin-scrolled", "POPUP_SHOT_DIR");
    // Only the list is left to draw: what reaches past the view then comes from its rows.
    for (eng::Transform* c : std::vector<eng::Transform*>(Part(store, "panel")->transform().children()))
        if (c->gameObject().name() != "tab-premium") c->gameObject().SetActive(false);
    Frames(2);
    // The screen list as the frame hands it to the painter, which clears it: a screenshot's frame,
    // since headless frames draw no lists. The two before it drew nothing, so the list must show
    // what changed on them.
    struct Capture : eng::FrameSystem {
        std::vector<eng::DrawCommand> commands;
        void Render() override { commands = eng::DrawList::Screen().commands(); }
        int Order() const override { return 999; }
    } capture;
    eng::Runtime::AddSystem(&capture);
    test::Screenshot("popup-skin-list", "POPUP_SHOT_DIR");
    eng::Runtime::RemoveSystem(&capture);
    ASSERT_FALSE(capture.commands.empty());
    int acrossTop = 0, acrossBottom = 0, above = 0;
    const float eps = 1;
    for (const eng::DrawCommand& c : capture.commands) {
        if (c.kind != eng::DrawKind::Rect && c.kind != eng::DrawKind::RoundedRect && c.kind != eng::DrawKind::Text) continue;
        if (c.rect.width <= 0 || c.rect.x < x0 - eps || c.rect.x + c.rect.width > x1 + eps) continue;  // not in the list's column
        const float top = c.rect.y, bottom = c.rect.y + c.rect.height;
        if (top >= y0 - eps && bottom <= y1 + eps) continue;  // wholly inside the view
        if (bottom <= y0) ++above;
        else if (top < y0) ++acrossTop;
        else if (bottom > y1 && top < y1) ++acrossBottom;
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(c.clip) << "a piece at y " << top << ".." << bottom << " is drawn past the view " << y0 << ".." << y1;
        EXPECT_GE(c.clipRect.y, y0 - eps);
        EXPECT_LE(c.clipRect.y + c.clipRect.height, y1 + eps);
    }
    EXPECT_GT(acrossTop, 0) << "a row cut by the view's top";
    EXPECT_GT(acrossBottom, 0) << "a row cut by the view's bottom";
    EXPECT_GT(above, 0) << "rows scrolled out above";
}

} // namespace
