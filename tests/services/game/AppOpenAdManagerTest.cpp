#include "services/AppOpenAdManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using game::AppOpenAdManager;
using Json = nlohmann::json;

class AppOpenTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        game::RemoteConfig::showAppOpen = true;
        // A fixed clock makes the ad's age exact: it changes only when a test sets the clock
        // again.
        eng::WallClock::SetFixed(1'800'000'000.0);
        aoa = eng::GameObject::Create("aoa")->AddComponent<AppOpenAdManager>();
        aoa->adUnitId = "aoa-unit";
    }
    // Start-up's app-open step: consent refreshed, form dismissed, service initialised, first load.
    void StartUp() {
        game::SystemController::InitAppOpen();
        Frames(1);  // consent information arrives; the form may be up
        EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the game stands still while the form may be up";
        Frames(1);  // form dismissed
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
    std::size_t Count(const std::string& call) const { return Calls::Count("appOpenAds", call); }
    AppOpenAdManager* aoa = nullptr;
};

// Progress 2 is the lowest that passes the level gate. After StartUp, one frame asks for the load,
// the next delivers and shows the ad, and the two after that open and close it.
TEST_F(AppOpenTest, ColdStartShowsTheFirstLoadedAdAboveTheLevelGate) {
    SetProgress(2);
    StartUp();
    Frames(1);  // initialised: the first load is asked
    ASSERT_TRUE(aoa->initStatus());
    ASSERT_EQ(Count("Load"), 1u);
    EXPECT_EQ(Calls::Of("appOpenAds", "Load").at(0).args["adUnitId"], "aoa-unit");
    Frames(1);  // loaded: shown at once
    EXPECT_EQ(Count("Show"), 1u);
    EXPECT_TRUE(aoa->showFirstOpen);
    Frames(1);
    EXPECT_TRUE(aoa->isShowingAd);
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(Count("Show"), 1u) << "never twice while one is on screen";
    Frames(1);  // closed: the next one loads
    EXPECT_FALSE(aoa->isShowingAd);
    EXPECT_EQ(Count("Load"), 2u);
    EXPECT_TRUE(log.Contains("AOA - App open ad full screen content closed."));
}

TEST_F(AppOpenTest, AdLoadedAfterTheLoadingScreenWaitsForTheNextReturn) {
    SetProgress(2);
    StartUp();
    // Ending the loading screen before the first load arrives is what stops the automatic show;
    // the ad then stays available until it is asked for.
    game::SystemController::LoadingComplete();
    Frames(3);
    ASSERT_TRUE(aoa->IsAdAvailable());
    EXPECT_EQ(Count("Show"), 0u);
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(Count("Show"), 1u);
}

TEST_F(AppOpenTest, LevelGateAndFreshness) {
    StartUp();
    game::SystemController::LoadingComplete();
    Frames(3);
    ASSERT_TRUE(aoa->ad);
    // Progress 0 and 1 are refused even with a fresh ad. At progress 2 an age of 14399 seconds
    // still shows and 14400 does not, so the four-hour limit is exclusive.
    struct Case {
        int progress;
        double ageSeconds;
        bool shown;
    } cases[] = {{1, 0, false}, {2, 0, true}, {2, 4 * 3600.0 - 1, true}, {2, 4 * 3600.0, false}, {0, 0, false}};
    const double loadedAt = aoa->loadTime;
    // No frame runs inside the loop, so no opened or closed answer arrives between rows and one
    // load serves the whole table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        SetProgress(c.progress);
        eng::WallClock::SetFixed(loadedAt + c.ageSeconds);
        std::size_t before = Count("Show");
        aoa->ShowAdIfAvailable();
        EXPECT_EQ(Count("Show") - before, c.shown ? 1u : 0u);
    }
}

TEST_F(AppOpenTest, ThreeFailedLoadsInARowGiveUpWithTheAttemptBackAtOne) {
    Script::Set("appopen.load", "failed");
    StartUp();
    // Ten frames leave ample room for a fourth request, which makes the count of three meaningful.
    Frames(10);
    EXPECT_EQ(Count("Load"), 3u) << "no fourth request";
    EXPECT_EQ(aoa->tierIndex, 1);
    EXPECT_TRUE(log.Contains("Start request Open App Ads Tier 3"));
    EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: No fill (scripted)), tier 3"));
    EXPECT_FALSE(log.Contains("Tier 4"));
}

// A failed show must not leave the dead ad behind: one frame later it is gone and load number two
// has been asked.
TEST_F(AppOpenTest, FailureToShowDropsTheAdAndLoadsAnother) {
    Script::Set("appopen.show", "failed");
    SetProgress(3);
    StartUp();
    Frames(2);  // initialised, loaded, shown at cold start
    ASSERT_EQ(Count("Show"), 1u);
    Frames(1);
    EXPECT_FALSE(aoa->IsAdAvailable());
    EXPECT_EQ(Count("Load"), 2u);
    EXPECT_TRUE(log.Contains("AOA - App open ad failed to open full screen content with error : Failed to open (scripted)"));
    Frames(3);
    EXPECT_TRUE(aoa->IsAdAvailable()) << "the replacement waits for the next return";
}

TEST_F(AppOpenTest, ConsentThatRefusesAdsOrFailsInitialisesNothing) {
    struct Case {
        const char* key;
        Json answer;
    } cases[] = {{"consent.canRequestAds", false}, {"consent.update", "network down"}, {"consent.form", "form broke"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        svc::Services::UseStandins();
        Script::Set(c.key, c.answer);
        game::SystemController::InitAppOpen();
        Frames(4);
        // Each refusal must also release the time scale, or the game would stay frozen behind a
        // form that is gone.
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        EXPECT_EQ(Count("Initialize"), 0u);
        EXPECT_FALSE(aoa->initStatus());
    }
    EXPECT_TRUE(log.Contains("network down"));
    EXPECT_TRUE(log.Contains("form broke"));
    EXPECT_EQ(Calls::Count("consent", "LoadAndShowFormIfRequired"), 1u) << "no form after an update error";
}

TEST_F(AppOpenTest, WithTheRemoteSwitchOffEachReturnRunsAConsentCheckThatStopsShort) {
    game::RemoteConfig::showAppOpen = false;
    for (std::size_t i = 1; i <= 2; ++i) {
        aoa->ShowAdIfAvailable();  // the ads service on a return from the background
        Frames(3);
        EXPECT_EQ(Calls::Count("consent", "RequestInfoUpdate"), i);
    }
    EXPECT_EQ(Count("Initialize"), 0u);
    EXPECT_FALSE(aoa->initStatus());
}

TEST_F(AppOpenTest, InsideTheAuthoringToolTheColdStartShowIsUsedUp) {
    // The platform is set before the component is added because the flag is checked straight after
    // creation, with no frame in between.
    eng::Device::SetPlatform("LinuxEditor");
    auto* other = eng::GameObject::Create("aoa2")->AddComponent<AppOpenAdManager>();
    EXPECT_TRUE(other->showFirstOpen);
    EXPECT_EQ(AppOpenAdManager::instance.get(), other) << "each new instance replaces the last";
}

} // namespace
} // namespace test
