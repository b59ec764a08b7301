#include "services/AppOpenAdManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using game::AppOpenAdManager;

class AppOpenTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        game::RemoteConfig::showAppOpen = true;
        eng::WallClock::SetFixed(1'800'000'000.0);
        aoa = eng::GameObject::Create("aoa")->AddComponent<AppOpenAdManager>();
        aoa->adUnitId = "aoa-unit";
    }
    // Consent refreshed, no form error, service initialised: the first load is requested.
    void PassConsent() {
        game::SystemController::InitAppOpen();
        ASSERT_EQ(consent.updates, 1);
        consent.updateDone(std::nullopt);
        EXPECT_EQ(eng::Time::timeScale(), 0.0f) << "the game stands still while the form may be up";
        consent.formDone(std::nullopt);
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    }
    void Initialise() {
        PassConsent();
        ASSERT_EQ(appOpen.inits, 1);
        appOpen.initDone();
        ASSERT_TRUE(aoa->initStatus());
        ASSERT_EQ(appOpen.loadIds.size(), 1u);
    }
    AppOpenAdManager* aoa = nullptr;
};

TEST_F(AppOpenTest, ColdStartShowsTheFirstLoadedAdAboveTheLevelGate) {
    SetProgress(2);
    Initialise();
    EXPECT_EQ(appOpen.loadIds[0], "aoa-unit");
    auto ad = appOpen.Succeed();
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(aoa->showFirstOpen);
    ad->cb.opened();
    EXPECT_TRUE(aoa->isShowingAd);
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(ad->shows, 1) << "never twice while one is on screen";
    ad->cb.closed();
    EXPECT_FALSE(aoa->isShowingAd);
    EXPECT_EQ(aoa->ad, nullptr);
    EXPECT_EQ(appOpen.loadIds.size(), 2u) << "closing loads the next";
}

TEST_F(AppOpenTest, AdLoadedAfterTheLoadingScreenWaitsForTheNextReturn) {
    SetProgress(2);
    Initialise();
    game::SystemController::LoadingComplete();
    auto ad = appOpen.Succeed();
    EXPECT_EQ(ad->shows, 0);
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(ad->shows, 1);
}

TEST_F(AppOpenTest, LevelGateAndFreshness) {
    Initialise();
    game::SystemController::LoadingComplete();
    auto ad = appOpen.Succeed();
    struct Case {
        int progress;
        double ageSeconds;
        bool shown;
    } cases[] = {{1, 0, false}, {2, 0, true}, {2, 4 * 3600.0 - 1, true}, {2, 4 * 3600.0, false}, {0, 0, false}};
    const double loadedAt = aoa->loadTime;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        SetProgress(c.progress);
        eng::WallClock::SetFixed(loadedAt + c.ageSeconds);
        int before = ad->shows;
        aoa->isShowingAd = false;
        aoa->ShowAdIfAvailable();
        EXPECT_EQ(ad->shows - before, c.shown ? 1 : 0);
    }
}

TEST_F(AppOpenTest, ThreeFailedLoadsInARowGiveUpWithTheAttemptBackAtOne) {
    Initialise();
    appOpen.Fail();
    EXPECT_EQ(aoa->tierIndex, 2);
    appOpen.Fail();
    EXPECT_EQ(aoa->tierIndex, 3);
    appOpen.Fail();
    EXPECT_EQ(aoa->tierIndex, 1);
    EXPECT_EQ(appOpen.loadIds.size(), 3u);
    EXPECT_FALSE(appOpen.loadDone) << "no fourth request";
    EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: no fill), tier 3"));
    EXPECT_TRUE(log.Contains("Start request Open App Ads Tier 2"));
}

TEST_F(AppOpenTest, FailureToShowDropsTheAdAndLoadsAnother) {
    SetProgress(3);
    Initialise();
    game::SystemController::LoadingComplete();
    auto ad = appOpen.Succeed();
    aoa->ShowAdIfAvailable();
    ad->cb.failedToOpen("surface lost");
    EXPECT_EQ(aoa->ad, nullptr);
    EXPECT_EQ(appOpen.loadIds.size(), 2u);
    EXPECT_TRUE(log.Contains("AOA - App open ad failed to open full screen content with error : surface lost"));
}

TEST_F(AppOpenTest, ConsentThatRefusesAdsOrFailsInitialisesNothing) {
    consent.canRequest = false;
    PassConsent();
    EXPECT_EQ(appOpen.inits, 0);

    consent = FakeConsent{};
    game::SystemController::InitAppOpen();
    consent.updateDone(std::string("network"));
    EXPECT_EQ(consent.forms, 0);
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    consent = FakeConsent{};
    game::SystemController::InitAppOpen();
    consent.updateDone(std::nullopt);
    consent.formDone(std::string("form broke"));
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_EQ(appOpen.inits, 0);
    EXPECT_TRUE(log.Contains("form broke"));
}

TEST_F(AppOpenTest, WithTheRemoteSwitchOffEachReturnRunsAConsentCheckThatStopsShort) {
    game::RemoteConfig::showAppOpen = false;
    for (int i = 1; i <= 2; ++i) {
        aoa->ShowAdIfAvailable();  // the ads service on a return from the background
        EXPECT_EQ(consent.updates, i);
        consent.updateDone(std::nullopt);
        consent.formDone(std::nullopt);
    }
    EXPECT_EQ(appOpen.inits, 0);
    EXPECT_FALSE(aoa->initStatus());
}

TEST_F(AppOpenTest, InsideTheAuthoringToolTheColdStartShowIsUsedUp) {
    eng::Device::SetPlatform("LinuxEditor");
    auto* other = eng::GameObject::Create("aoa2")->AddComponent<AppOpenAdManager>();
    EXPECT_TRUE(other->showFirstOpen);
    EXPECT_EQ(AppOpenAdManager::instance.get(), other) << "each new instance replaces the last";
}

} // namespace
} // namespace test
