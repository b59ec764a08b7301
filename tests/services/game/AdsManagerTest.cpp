#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using game::AdsManager;

class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        game::SystemController::noticeEvent.Add([this](std::string n) { notices.push_back(n); });
        game::SystemController::activeLoadingEvent.Add([this](bool on) { loading.push_back(on); });
        AdsManager::activeInputEvent.Add([this](bool on) { input.push_back(on); });
        auto* go = eng::GameObject::Create("ads");
        ads = go->AddComponent<AdsManager>();
        ads->m_androidAppKey = "android-key-7f3a";
        ads->m_iOSAppKey = "ios-key-91bc";
        ads->m_rewardedAdUnitId = "rw-unit";
        ads->m_interstitialAdUnitId = "in-unit";
        ads->m_bannerAdUnitId = "bn-unit";
    }
    void TearDown() override {
        AdsManager::activeInputEvent.Clear();
        AdsManager::canvasHeightScale = nullptr;
        ServicesTest::TearDown();
    }

    // Start-up raises the ads step; the service answers on a later frame.
    void StartAds() {
        game::SystemController::InitAds();
        ASSERT_EQ(mediation.initCalls, 1);
        mediation.initOk(false);
        ASSERT_TRUE(ads->initialized());
    }
    void MakeReady(FakeAd* ad) { ad->FinishLoad(); }
    // The rewarded video ends with the game's action counted in `paid`.
    void ShowRewarded() {
        ads->ShowVideoReward("WATCH_AD_X2REWARD", [this] { ++paid; });
    }
    std::vector<std::string> queuedNames() const {
        std::vector<std::string> n;
        for (auto& e : game::TrackingManager::m_api().firebaseQueue()) n.push_back(e.name);
        return n;
    }
    bool Queued(const std::string& name) const {
        auto n = queuedNames();
        return std::find(n.begin(), n.end(), name) != n.end();
    }
    // Interstitial request; the result lands in `results`.
    void RequestInterstitial(const std::string& placement = "INTERSTITIAL_WIN_LEVEL") {
        ads->ShowInterstitial(placement, [this](bool shown) { results.push_back(shown); });
    }

    AdsManager* ads = nullptr;
    std::vector<std::string> notices;
    std::vector<bool> loading, input, results;
    int paid = 0;
};

TEST_F(AdsTest, StartsMediationWithThePlatformKeyAndLoadsEachKindOnItsDelay) {
    StartAds();
    EXPECT_EQ(mediation.initKey, "android-key-7f3a");
    EXPECT_TRUE(mediation.pauseOnFullScreen);
    EXPECT_FALSE(log.Contains("android-key-7f3a"));
    ASSERT_NE(mediation.rewarded, nullptr);
    ASSERT_NE(mediation.inter, nullptr);
    EXPECT_EQ(mediation.unitIds, (std::vector<std::string>{"rw-unit", "in-unit"}));  // banner off by default
    Seconds(0.9f);
    EXPECT_EQ(mediation.inter->loads, 0);
    Seconds(0.2f);
    EXPECT_EQ(mediation.inter->loads, 1);
    EXPECT_EQ(mediation.rewarded->loads, 0);
    Seconds(1.0f);
    EXPECT_EQ(mediation.rewarded->loads, 1);
}

TEST_F(AdsTest, OnDesktopTheAppKeyIsEmptyAndAFailedStartLeavesNoAds) {
    eng::Device::SetPlatform("LinuxPlayer");
    game::SystemController::InitAds();
    EXPECT_EQ(mediation.initKey, "");
    mediation.initFail("offline");
    EXPECT_FALSE(ads->initialized());
    ShowRewarded();
    EXPECT_EQ(notices, std::vector<std::string>{AdsManager::kNoVideoNotice});
    RequestInterstitial();
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdsTest, EarnedRewardedVideoPaysOnceAfterItCloses) {
    StartAds();
    MakeReady(mediation.rewarded);
    ShowRewarded();
    ASSERT_EQ(mediation.rewarded->shows, std::vector<std::string>{"WATCH_AD_X2REWARD"});
    EXPECT_EQ(input, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ads->resumeFromAds());
    mediation.rewarded->Displayed();
    mediation.rewarded->Rewarded();
    EXPECT_EQ(paid, 0) << "the reward waits for the close";
    mediation.rewarded->Closed();
    EXPECT_EQ(paid, 1);
    mediation.rewarded->Closed();  // a repeated close from the service
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Queued("rewarded_show"));
    auto names = queuedNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "rewarded_show_complete"), 1);
    EXPECT_TRUE(notices.empty());
    // Reload 5 s after the paid close; the resume guard clears after 3 s.
    int loadsBefore = mediation.rewarded->loads;
    Seconds(3.1f);
    EXPECT_FALSE(ads->resumeFromAds());
    Seconds(2.0f);
    EXPECT_EQ(mediation.rewarded->loads, loadsBefore + 1);
}

TEST_F(AdsTest, RewardedVideoClosedEarlyPaysNothing) {
    StartAds();
    MakeReady(mediation.rewarded);
    ShowRewarded();
    mediation.rewarded->Displayed();
    mediation.rewarded->Closed();
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(Queued("rewarded_show_complete"));
    // A later paid video runs only its own action.
    MakeReady(mediation.rewarded);
    int second = 0;
    Seconds(3.1f);
    ads->ShowVideoReward("WATCH_AD_CHEST", [&] { ++second; });
    mediation.rewarded->Rewarded();
    mediation.rewarded->Closed();
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsTest, RewardedVideoThatFailsToShowTellsThePlayer) {
    StartAds();
    MakeReady(mediation.rewarded);
    ShowRewarded();
    mediation.rewarded->DisplayFailed();
    EXPECT_EQ(notices, std::vector<std::string>{"No Video ads are available at the moment"});
    EXPECT_FALSE(ads->resumeFromAds());
    mediation.rewarded->Closed();
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsTest, RewardRequestWithoutAnAdGivesTheNoticeAndLoadsForTheNextRequest) {
    StartAds();
    Seconds(2.5f);
    int loads = mediation.rewarded->loads;
    ShowRewarded();
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_TRUE(mediation.rewarded->shows.empty());
    Frames(2);
    EXPECT_EQ(mediation.rewarded->loads, loads + 1) << "a failed readiness query loads at once";
    MakeReady(mediation.rewarded);
    ShowRewarded();
    EXPECT_EQ(mediation.rewarded->shows.size(), 1u);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(AdsTest, InsideACutsceneInputStaysOffDuringTheVideo) {
    StartAds();
    MakeReady(mediation.rewarded);
    game::MainModel::inCutscene = true;
    ShowRewarded();
    EXPECT_EQ(input, std::vector<bool>{false});
}

// The level gate of each entry against its remote threshold (strictly below the progress index).
struct GateCase {
    const char* name;
    int threshold;
    int progress;
    bool shown;
};

class InterstitialGateTest : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGateTest, EachEntryFollowsItsOwnThreshold) {
    const GateCase& c = GetParam();
    StartAds();
    SetProgress(c.progress);
    Seconds(61);  // past the default cool-down
    using Entry = void (AdsManager::*)(const std::string&, std::function<void(bool)>);
    struct Kind {
        int* threshold;
        Entry entry;
    } kinds[] = {{&game::RemoteConfig::levelShowInterstitial, &AdsManager::ShowInterstitial},
                 {&game::RemoteConfig::levelShowLoseInterstitial, &AdsManager::ShowLoseInterstitial},
                 {&game::RemoteConfig::levelShowPopupBackInterstitial, &AdsManager::ShowPopupBackInterstitial}};
    for (auto& k : kinds) {
        SCOPED_TRACE(c.name);
        int saved = *k.threshold;
        *k.threshold = c.threshold;
        MakeReady(mediation.inter);
        std::vector<bool> got;
        (ads->*k.entry)("INTERSTITIAL_FAIL_LEVEL", [&](bool s) { got.push_back(s); });
        if (c.shown) {
            ASSERT_TRUE(got.empty());
            mediation.inter->Displayed();
            mediation.inter->Closed();
            EXPECT_EQ(got, std::vector<bool>{true});
            Seconds(61);  // guard and cool-down over for the next kind
        } else {
            EXPECT_EQ(got, std::vector<bool>{false});
        }
        *k.threshold = saved;
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, InterstitialGateTest,
                         ::testing::Values(GateCase{"default threshold, at it", 1, 1, false},
                                           GateCase{"default threshold, one above", 1, 2, true},
                                           GateCase{"below the threshold", 5, 4, false},
                                           GateCase{"at the threshold", 5, 5, false},
                                           GateCase{"above the threshold", 5, 6, true},
                                           GateCase{"first level", 0, 0, false}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AdsTest, FirstInterstitialNeedsMoreThanTheCoolDownLessOneSecondOfGameTime) {
    StartAds();
    SetProgress(5);
    MakeReady(mediation.inter);
    Seconds(58.9f);
    RequestInterstitial();
    EXPECT_EQ(results, std::vector<bool>{false});
    Seconds(0.3f);
    RequestInterstitial();
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(mediation.inter->shows, std::vector<std::string>{"INTERSTITIAL_WIN_LEVEL"});
    EXPECT_EQ(loading, std::vector<bool>{true});
}

TEST_F(AdsTest, CoolDownComesFromTheRemoteTableRowOfTheProgressLevel) {
    auto table = game::InterstitialTimeConfig::Parse(
        R"({"data":[{"level_start":1,"level_end":10,"time":30},{"level_start":5,"level_end":20,"time":90}]})");
    ASSERT_TRUE(table);
    game::RemoteConfig::interstitialTimes = *table;
    StartAds();
    SetProgress(7);  // first matching row: 30 s
    MakeReady(mediation.inter);
    Seconds(29.5f);
    RequestInterstitial();
    ASSERT_TRUE(mediation.inter->shows.size() == 1) << "30 s table row allows it after 29 s";
    mediation.inter->Displayed();
    mediation.inter->Closed();
    ASSERT_EQ(results, std::vector<bool>{true});
    const float closedAt = ads->lastTimeShowInterstitial();
    EXPECT_NEAR(closedAt, eng::Time::time(), 1e-3);
    EXPECT_TRUE(Queued("interstial_show"));
    EXPECT_TRUE(Queued("interstial_show_completed"));
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));

    MakeReady(mediation.inter);
    Seconds(2.0f);  // inside the 3 s guard after any full-screen ad
    RequestInterstitial();
    Seconds(20.0f);  // guard over, still inside the cool-down
    RequestInterstitial();
    Seconds(8.5f);  // 30.5 s since the close
    RequestInterstitial();
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(mediation.inter->shows.size(), 2u);

    SetProgress(15);  // 90 s row
    mediation.inter->Closed();
    MakeReady(mediation.inter);
    Seconds(60);
    RequestInterstitial();
    Seconds(31);
    RequestInterstitial();
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, true, false}));
    EXPECT_EQ(mediation.inter->shows.size(), 3u);
}

TEST_F(AdsTest, InterstitialThatFailsToDisplayCompletesFalseAndKeepsTheCoolDownClock) {
    StartAds();
    SetProgress(5);
    Seconds(61);
    MakeReady(mediation.inter);
    RequestInterstitial();
    mediation.inter->DisplayFailed();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(ads->resumeFromAds());
    EXPECT_EQ(ads->lastTimeShowInterstitial(), -1);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    // No guard after a failure: the next ready ad may show at once.
    MakeReady(mediation.inter);
    ads->ShowInterstitial("INTERSTITIAL_CHECK_POINT_SHOP", nullptr);
    EXPECT_EQ(mediation.inter->shows.size(), 2u);
}

TEST_F(AdsTest, InterstitialNotReadyCompletesFalseAndLoadsAtOnce) {
    StartAds();
    SetProgress(5);
    Seconds(61);
    int loads = mediation.inter->loads;
    RequestInterstitial();
    EXPECT_EQ(results, std::vector<bool>{false});
    Frames(2);
    EXPECT_EQ(mediation.inter->loads, loads + 1);
}

class BannerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        game::RemoteConfig::showAdBanner = true;
    }
};

TEST_F(BannerTest, LoadsHiddenAtTheBottomAndShowsWhenLoaded) {
    game::RemoteConfig::useBannerAdaptive = true;
    StartAds();
    FakeBanner* b = mediation.banner();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->options.adaptiveFullWidth);
    EXPECT_TRUE(b->options.bottomCentre);
    EXPECT_FALSE(b->options.displayOnLoad);
    EXPECT_FALSE(b->options.respectSafeArea);
    EXPECT_EQ(b->loads, 0);
    Seconds(0.55f);
    EXPECT_EQ(b->loads, 1);
    b->Loaded(game::AdSize{320, 50});
    EXPECT_TRUE(ads->bannerReady());
    EXPECT_TRUE(b->visible);
}

TEST_F(BannerTest, RetriesAfterAFailureUntilItLoads) {
    StartAds();
    Seconds(0.55f);
    mediation.banner()->Failed();
    EXPECT_FALSE(ads->bannerReady());
    EXPECT_TRUE(log.Contains("Banner Ad Load Failed. Try again after 3s"));
    EXPECT_EQ(mediation.banners.size(), 1u);
    Seconds(2.9f);
    EXPECT_EQ(mediation.banners.size(), 1u);
    Seconds(0.2f);
    ASSERT_EQ(mediation.banners.size(), 2u) << "a new banner 3 s after the failure";
    Seconds(0.55f);
    EXPECT_EQ(mediation.banner()->loads, 1);
    mediation.banner()->Failed();  // and again
    Seconds(3.6f);
    ASSERT_EQ(mediation.banners.size(), 3u);
    mediation.banner()->Loaded();
    EXPECT_TRUE(ads->bannerReady());
    EXPECT_TRUE(mediation.banner()->visible);
    Seconds(10);
    EXPECT_EQ(mediation.banners.size(), 3u) << "no more retries once loaded";
}

TEST_F(BannerTest, ShowBeforeLoadRetriesThroughTheChain) {
    StartAds();
    Seconds(0.55f);
    ads->ShowBanner();  // not loaded yet: retry in 3 s
    mediation.banner()->Loaded();  // loads meanwhile: the pending retry is cancelled
    Seconds(7);
    EXPECT_EQ(mediation.banners.size(), 1u);
}

TEST_F(BannerTest, TooHighBannerIsHiddenAndShowsAgainAtTheNextSceneSwitch) {
    eng::DeviceProfile p = eng::Device::profile();
    p.dpi = 320;  // two pixels per point
    eng::Device::Set(p);
    eng::Device::SetPlatform("Android");
    AdsManager::canvasHeightScale = [] { return std::optional<float>(1.0f); };
    StartAds();
    Seconds(0.55f);
    FakeBanner* b = mediation.banner();
    EXPECT_TRUE(ads->CheckBannerHeight(game::AdInfo{game::AdSize{320, 90}}));  // 180 <= 180
    EXPECT_FALSE(ads->CheckBannerHeight(game::AdInfo{game::AdSize{320, 91}}));
    b->Loaded(game::AdSize{320, 100});
    EXPECT_FALSE(b->visible);
    EXPECT_EQ(b->hides, 1);
    ads->ShowBanner();  // the scene switch
    EXPECT_TRUE(b->visible);
}

TEST_F(BannerTest, TooHighBannerStaysWhenHidingIsSwitchedOff) {
    game::RemoteConfig::hideHighBanner = false;
    AdsManager::canvasHeightScale = [] { return std::optional<float>(0.1f); };
    StartAds();
    Seconds(0.55f);
    mediation.banner()->Loaded(game::AdSize{320, 250});
    EXPECT_TRUE(mediation.banner()->visible);
}

TEST_F(BannerTest, SwitchedOffBannerIsNeverLoadedShownOrHidden) {
    game::RemoteConfig::showAdBanner = false;
    StartAds();
    ads->ShowBanner();
    ads->HideBanner();
    Seconds(10);
    EXPECT_TRUE(mediation.banners.empty());
}

TEST_F(BannerTest, RemoteFetchShowsOrHidesALoadedBanner) {
    StartAds();
    Seconds(0.55f);
    mediation.banner()->Loaded();
    game::RemoteConfig::showAdBanner = false;
    game::SystemController::LoadConfigSuccess();
    EXPECT_FALSE(mediation.banner()->visible);
    game::RemoteConfig::showAdBanner = true;
    game::SystemController::LoadConfigSuccess();
    EXPECT_TRUE(mediation.banner()->visible);
}

TEST_F(AdsTest, ReturnAfterANativeAdClickShowsNothingOnceThenTheResumeAd) {
    auto* go = eng::GameObject::Create("aoa");
    auto* aoa = go->AddComponent<game::AppOpenAdManager>();
    aoa->ConfigResumeApp = false;  // resume with the interstitial
    StartAds();
    SetProgress(5);
    Seconds(61);
    MakeReady(mediation.inter);
    ads->resumeFromNativeAds = true;
    eng::Runtime::ApplicationPause(true);
    eng::Runtime::ApplicationPause(false);
    EXPECT_TRUE(mediation.inter->shows.empty());
    EXPECT_FALSE(ads->resumeFromNativeAds);
    eng::Runtime::ApplicationPause(true);
    EXPECT_TRUE(mediation.inter->shows.empty()) << "nothing on the way into the background";
    eng::Runtime::ApplicationPause(false);
    EXPECT_EQ(mediation.inter->shows, std::vector<std::string>{"INTERSTITIAL_RESUME"});
}

TEST_F(AdsTest, ReturnRightAfterAFullScreenAdShowsNothing) {
    auto* go = eng::GameObject::Create("aoa");
    go->AddComponent<game::AppOpenAdManager>()->ConfigResumeApp = false;
    StartAds();
    MakeReady(mediation.rewarded);
    ShowRewarded();
    mediation.rewarded->Closed();
    MakeReady(mediation.inter);
    eng::Runtime::ApplicationPause(false);
    EXPECT_TRUE(mediation.inter->shows.empty());
}

TEST_F(AdsTest, FirstInstanceStaysTheEntry) {
    auto* second = eng::GameObject::Create("ads2")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::api.get(), ads);
    EXPECT_NE(second, ads);
}

} // namespace
} // namespace test
