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

} // namespace
