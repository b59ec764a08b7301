// Paints the survival run and the three event maps on a wide and an upright screen and writes
// each as a picture (into HOME_SHOT_DIR when set, else the temp folder) to be checked by eye;
// every island stands inside the screen.
#include "tests/home/HomeFixture.h"
#include "tests/support/Screenshot.h"

#include "engine/platform/Device.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "home/RamadanEventView.h"
#include "home/RamadanViewManager.h"
#include "home/RedBlueViewManager.h"
#include "home/SurvivalViewManager.h"

namespace {

using game::PlayMode;

// Runs once for each screen size in the parameter list. SetUp builds a scaled canvas for the home
// content, Make hangs a view on it, and ExpectOnScreen measures the result in screen pixels.
class ViewShots : public test::HomeTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        const auto [w, h] = GetParam();
        // Screen size and renderer are set before the base fixture starts, and TearDown takes them
        // away after the base has finished, so the base runs with both in place from beginning to
        // end.
        eng::ScreenMetrics::SetSize(w, h);
        eng::RenderSystem::Init(eng::BackendKind::Null, w, h);
        HomeTest::SetUp();
        // The current profile is read, changed and set again, so the fields not named here keep
        // their values. The safe area covers the whole screen, which leaves no inset to shift the
        // views.
        eng::DeviceProfile p = eng::Device::profile();
        p.screenWidth = w;
        p.screenHeight = h;
        p.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        eng::Device::Set(p);
        eng::GameObject::Create("camera")->AddComponent<eng::Camera>();
        Worlds({10, 10, 10, 10, 10, 10, 10});
        ShippedModeLists();  // ten islands a map
        // Indexes the seven worlds of ten levels asked for above, giving paths from World1/Level1
        // to World7/Level10; the survival list at the end of the test uses five of them. The
        // counter is w2 because w is already the width.
        for (int w2 = 0; w2 < 7; ++w2)
            for (int l = 0; l < 10; ++l) config->config.worlds[w2].levels[l].levelPath = "World" + std::to_string(w2 + 1) + "/Level" + std::to_string(l + 1);
        root = eng::GameObject::Create("HomeContent");
        root->AddComponent<eng::Canvas>();
        auto* scaler = root->AddComponent<eng::CanvasScaler>();
        // The reference is upright. A 540x960 screen is exactly half of it both ways, while
        // 960x540 is 0.89 of its width and 0.28 of its height, so there the even match of 0.5 has
        // to weigh two different ratios.
        scaler->m_UiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
        scaler->m_ReferenceResolution = {1080, 1920};
        scaler->m_MatchWidthOrHeight = 0.5f;
    }
    void TearDown() override {
        HomeTest::TearDown();
        eng::RenderSystem::Shutdown();
        eng::ScreenMetrics::Reset();
    }
    // For example "homeviews-ramadan-960x540"; the size keeps the pictures of the two screens
    // apart.
    std::string Name(const char* view) const { return std::string("homeviews-") + view + "-" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second); }
    template <typename V> V* Make(const char* name) {
        auto* go = eng::GameObject::Create(name);
        go->AddComponent<eng::RectTransform>();
        go->transform().SetParent(&root->transform(), false);
        auto* rt = go->GetComponent<eng::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        rt->setSizeDelta({0, 0});
        // The view is added last, when its object already fills the canvas, so it never starts on
        // an unplaced rect.
        auto* v = go->AddComponent<V>();
        Frames(1);
        return v;
    }
    // Every island's centre lies on the screen.
    void ExpectOnScreen(eng::GameObject& container, const std::string& what) {
        // Lays the canvases out now, so that the positions read below are current.
        eng::Canvas::ForceUpdateCanvases();
        eng::Canvas* canvas = root->GetComponent<eng::Canvas>();
        const auto [w, h] = GetParam();
        for (eng::Transform* t : container.transform().children()) {
            eng::Vec3 s = canvas->WorldToScreen(t->position());
            // The bounds are strict: a centre exactly on an edge, such as x = 0, fails.
            EXPECT_TRUE(s.x > 0 && s.x < w && s.y > 0 && s.y < h) << what << " " << t->gameObject().name() << " at " << s.x << "," << s.y;
        }
    }
    eng::GameObject* root = nullptr;
};

// The views are shown one after another on the same canvas. Those before the last are left with
// Back once their picture is taken, so that they do not stand in the next one.
TEST_P(ViewShots, EachViewOnThisScreen) {
    config->setRamadanMapLevel(2);
    // Stars by island, separated by commas: three on the first and two on the second.
    eng::PrefStore::SetString("ramadan-point-", "3,2");
    game::MainModel::totalCoin = 4200;
    auto* ramadan = Make<game::RamadanViewManager>("ramadan-view");
    game::MainController::ShowRamadanView();
    Seconds(1.5f);
    ExpectOnScreen(ramadan->transform().Find("panel/islands")->gameObject(), "ramadan");
    EXPECT_EQ(ramadan->islands().size(), 10u);
    test::Screenshot(Name("ramadan"), "HOME_SHOT_DIR");
    ramadan->BackOnClick();

    // The event map just after a win, the ball on its way.
    LastRun(0, 1, true, PlayMode::RamadanEvent);
    // Island 1 was won and the progress set below is 2, so the ball has one island to cross while
    // the picture is taken.
    game::MainModel::levelResult->mapLevel = 1;
    game::MainModel::levelResult->coin = 20;
    config->setRamadanEventMapLevel(2);
    auto* event = Make<game::RamadanEventView>("ramadan-event-view");
    game::MainController::ShowRamadanEventView();
    Seconds(3.0f);
    ExpectOnScreen(event->transform().Find("panel/islands")->gameObject(), "ramadan event");
    test::Screenshot(Name("ramadan-event"), "HOME_SHOT_DIR");
    event->BackOnClick();

    // Without this the win would still be there when the next map opens; the two-ball map is to be
    // drawn at rest on its progress.
    game::MainModel::levelResult.reset();
    config->setRedBlueMapLevel(1);
    auto* redBlue = Make<game::RedBlueViewManager>("red-blue-view");
    game::MainController::ShowRedBlueView();
    Seconds(1.0f);
    ExpectOnScreen(redBlue->transform().Find("panel/islands")->gameObject(), "two-ball");
    test::Screenshot(Name("red-blue"), "HOME_SHOT_DIR");
    redBlue->BackOnClick();

    game::SurvivalViewManager::StoreList({"World1/Level3", "World1/Level6", "World2/Level2", "World3/Level3", "World4/Level2"});
    game::SurvivalViewManager::StorePosition(2);
    auto* survival = Make<game::SurvivalViewManager>("survival-view");
    game::MainController::ShowSurvivalView();
    Seconds(1.0f);
    ExpectOnScreen(survival->transform().Find("panel/islands")->gameObject(), "survival");
    test::Screenshot(Name("survival"), "HOME_SHOT_DIR");
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewShots, ::testing::Values(std::pair{960, 540}, std::pair{540, 960}),
                         [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

} // namespace
