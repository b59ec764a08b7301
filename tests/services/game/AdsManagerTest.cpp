/*
 * Drives AdsManager against a scripted mediation: Script decides how a load or a show ends, and
 * Calls records what the manager asked for. A test usually starts the ads through
 * SystemController::InitAds, lets the delayed loads finish, requests an ad and compares the
 * recorded calls with the answers. Those answers come back through callbacks and static events,
 * which the fixture collects in order. Load delays, cool-down, guard and retries run on game time,
 * so the steps given to Seconds and Frames are chosen to land just before or just after a limit.
 */
#include "services/AdsManager.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "services/AppOpenAdManager.h"
#include "services/ServiceConnections.h"
#include "services/StandinVideoPanel.h"
#include "engine/scene/Scene.h"
#include "core/StartupServices.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using game::AdsManager;

// Collects the manager's signals in lists and not as last values, so a test sees their order and
// also that a signal did not come.
class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        game::SystemController::noticeEvent.Add([this](std::string n) { notices.push_back(n); });
        game::SystemController::activeLoadingEvent.Add([this](bool on) { loading.push_back(on); });
        AdsManager::activeInputEvent.Add([this](bool on) { input.push_back(on); });
        ads = eng::GameObject::Create("ads")->AddComponent<AdsManager>();
        // The keys and ad units are set after the component is added but before InitAds, which is
        // when the manager hands them to the mediation.
        ads->m_androidAppKey = "android-key-7f3a";
        ads->m_iOSAppKey = "ios-key-91bc";
        ads->m_rewardedAdUnitId = "rw-unit";
        ads->m_interstitialAdUnitId = "in-unit";
        ads->m_bannerAdUnitId = "bn-unit";
    }
    void TearDown() override {
        // The listener on this static event captures the fixture, which does not live past the
        // test.
        AdsManager::activeInputEvent.Clear();
        game::ConnectGameServices();
        ServicesTest::TearDown();
    }

    // Start-up raises the ads step; the mediation answers on a later frame; both ads have loaded
    // (interstitial at 1 s, rewarded at 2 s) by the end.
    void StartAds() {
        game::SystemController::InitAds();
        Frames(2);
        ASSERT_TRUE(ads->initialized());
        Seconds(2.2f);
    }
    void ShowRewarded() {
        // paid counts how often the reward action ran, so a double payment shows as well as a
        // missing one.
        ads->ShowVideoReward("WATCH_AD_X2REWARD", [this] { ++paid; });
    }
    // Interstitial request; the result lands in `results`.
    void RequestInterstitial(const std::string& placement = "INTERSTITIAL_WIN_LEVEL") {
        // No new entry means the request is still pending. false means that no ad was shown, and
        // true that one was shown and has closed.
        ads->ShowInterstitial(placement, [this](bool shown) { results.push_back(shown); });
    }
    std::size_t Count(const std::string& call) const { return Calls::Count("ads", call); }
    std::vector<std::string> QueuedNames() const {
        std::vector<std::string> n;
        // Reads the tracking events that wait in the queue without taking them out, so counts add
        // up over a whole test.
        for (auto& e : game::TrackingManager::m_api().firebaseQueue()) n.push_back(e.name);
        return n;
    }
    std::size_t Queued(const std::string& name) const {
        auto n = QueuedNames();
        return static_cast<std::size_t>(std::count(n.begin(), n.end(), name));
    }

    AdsManager* ads = nullptr;
    std::vector<std::string> notices;
    std::vector<bool> loading, input, results;
    int paid = 0;
};

TEST_F(AdsTest, StartsMediationWithThePlatformKeyAndLoadsEachKindOnItsDelay) {
    game::SystemController::InitAds();
    auto init = Calls::Of("ads", "Initialize");
    ASSERT_EQ(init.size(), 1u);
    // The recorder notes just whether a key was given. The check at the end of the test makes sure
    // that the key itself does not reach the log either.
    EXPECT_EQ(init[0].args["appKey"], "<set>");
    EXPECT_EQ(Calls::Of("ads", "SetPauseGameOnFullscreen").at(0).args["pause"], true);
    Frames(2);
    ASSERT_TRUE(ads->initialized());
    EXPECT_EQ(Calls::Of("ads", "CreateRewarded").at(0).args["adUnitId"], "rw-unit");
    EXPECT_EQ(Calls::Of("ads", "CreateInterstitial").at(0).args["adUnitId"], "in-unit");
    EXPECT_EQ(Count("CreateBanner"), 0u) << "the banner is off by default";
    // The two loads are staggered: none at 0.9 s, the interstitial by 1.1 s, the rewarded video by
    // 2.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Count("interstitial.Load"), 0u);
    Seconds(0.2f);
    EXPECT_EQ(Count("interstitial.Load"), 1u);
    EXPECT_EQ(Count("rewarded.Load"), 0u);
    Seconds(1.0f);
    EXPECT_EQ(Count("rewarded.Load"), 1u);
    EXPECT_FALSE(log.Contains("android-key-7f3a"));
}

TEST_F(AdsTest, WithoutAKeyOrAfterAFailedStartThereAreNoAds) {
    // The two keys are for Android and iOS, so this platform starts the mediation without one.
    eng::Device::SetPlatform("LinuxPlayer");
    Script::Set("ads.init", "failed");
    game::SystemController::InitAds();
    EXPECT_EQ(Calls::Of("ads", "Initialize").at(0).args["appKey"], "<empty>");
    Frames(3);
    EXPECT_FALSE(ads->initialized());
    EXPECT_TRUE(log.Contains("Initialize mediation failed"));
    // After a failed start a request must still be answered at once: the rewarded video with the
    // notice, the interstitial with false. A caller waiting for its completion would otherwise
    // hang.
    ShowRewarded();
    EXPECT_EQ(notices, std::vector<std::string>{AdsManager::kNoVideoNotice});
    RequestInterstitial();
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(AdsTest, EarnedRewardedVideoPaysOnceAfterItCloses) {
    StartAds();
    ShowRewarded();
    // Input goes off and comes back on within the show call, before the video has closed.
    EXPECT_EQ(input, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ads->resumeFromAds());
    ASSERT_EQ(Calls::Of("ads", "rewarded.Show").at(0).args["placement"], "WATCH_AD_X2REWARD");
    // The scripted mediation sends one step per frame: displayed, rewarded, closed. Earning the
    // reward and paying it are therefore separate moments.
    Frames(2);  // displayed, then rewarded
    EXPECT_EQ(paid, 0) << "the reward waits for the close";
    Frames(1);  // closed
    EXPECT_EQ(paid, 1);
    // Long enough for both timers after the close, the 3 s after which resumeFromAds clears and
    // the 5 s after which the next video loads. The second payment check shows that neither pays
    // again.
    Seconds(6);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Queued("rewarded_show"), 1u);
    EXPECT_EQ(Queued("rewarded_show_complete"), 1u);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(ads->resumeFromAds()) << "cleared 3 s after the close";
    EXPECT_EQ(Count("rewarded.Load"), 2u) << "reloaded 5 s after the paid close";
    // The display reported its revenue, sent to attribution at once.
    EXPECT_EQ(NamesOf("attribution", "SendEvent"), std::vector<std::string>{"ad_impression"});
    EXPECT_EQ(Calls::Count("attribution", "LogAdRevenue"), 1u);
}

TEST_F(AdsTest, RewardedVideoClosedEarlyPaysNothing) {
    // An array gives one outcome per show, in order: the first video is closed early, the second
    // is earned.
    Script::Set("ads.rewarded.show", nlohmann::json::array({"closed", "rewarded"}));
    StartAds();
    ShowRewarded();
    Seconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Queued("rewarded_show_complete"), 0u);
    // Longer than the 5 s after which a paid video would have loaded the next one.
    Seconds(6);
    EXPECT_EQ(Count("rewarded.Load"), 1u) << "no reload after an unpaid close";
    // The next video, paid, runs only its own action.
    int second = 0;
    // The action of a request that finds no ad is dropped, not kept for later. If it were kept,
    // second would end at 2 and not at 1.
    ads->ShowVideoReward("WATCH_AD_CHEST", [&] { ++second; });  // not ready: loads at once
    EXPECT_EQ(second, 0);
    Frames(3);
    ads->ShowVideoReward("WATCH_AD_CHEST", [&] { ++second; });
    Seconds(1);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(second, 1);
}

// The stand-in's video on screen: it counts down and pays once it has run to its end; closed
// early it pays nothing; torn down unseen it pays nothing either.
TEST_F(AdsTest, TheStandinVideoPlaysOnScreenAndPaysOnlyWhenWatchedToItsEnd) {
    // The argument is the length of the video in seconds.
    game::StandinVideoPanel::Install(3);
    // A destructor puts the setting back even when an assertion leaves the test early, so the
    // panel does not stay on for later tests.
    struct Uninstall {
        ~Uninstall() { game::StandinVideoPanel::Install(0); }
    } uninstall;
    StartAds();
    auto panel = [] { return eng::Scene::FindObjectOfType<game::StandinVideoPanel>(); };
    enum class Leave { Watch, Close, TearDown };
    int expectPaid = 0;
    // The three ways out share one manager, so a payment left over from one round would show in
    // the next. paid is compared with a running total for that reason.
    for (Leave leave : {Leave::Watch, Leave::Close, Leave::TearDown}) {
        SCOPED_TRACE(static_cast<int>(leave));
        const int before = paid;
        ShowRewarded();
        Frames(2);
        game::StandinVideoPanel* p = panel();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->placement(), "WATCH_AD_X2REWARD");
        Seconds(1.5f);
        EXPECT_EQ(paid, before) << "nothing is paid while the video plays";
        ASSERT_EQ(panel(), p);
        // The countdown moves in whole seconds: after 1.5 s of 3 one second has been taken off,
        // which leaves 2.
        EXPECT_NEAR(p->secondsLeft(), 2, 1e-3);
        if (leave == Leave::Watch) {
            // 3.5 s in all, past the end of the video, which then closes without a press.
            Seconds(2);
            ++expectPaid;
        } else if (leave == Leave::Close) {
            p->CloseOnclick();
        } else {
            // The panel goes without its close button being used. The manager still has to finish
            // the request, and without paying.
            eng::Destroy(&p->gameObject());
        }
        Frames(3);
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(paid, expectPaid);
        Seconds(6);  // a paid video loads the next by itself
        if (leave == Leave::Close) {
            ShowRewarded();  // an unpaid one does not: this ask only loads it
            Frames(3);
        }
    }
    // Three videos were shown and one was watched to its end, so there is a single completion
    // event.
    EXPECT_EQ(Queued("rewarded_show_complete"), 1u);
}

TEST_F(AdsTest, RewardedVideoThatFailsToShowTellsThePlayer) {
    Script::Set("ads.rewarded.show", "failed");
    StartAds();
    ShowRewarded();
    // Shorter than the 3 s that resumeFromAds stays set after a normal close, so the failure
    // itself has to clear it.
    Seconds(1);
    EXPECT_EQ(notices, std::vector<std::string>{"No Video ads are available at the moment"});
    EXPECT_FALSE(ads->resumeFromAds());
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsTest, RewardRequestWithoutAnAdGivesTheNoticeAndLoadsForTheNextRequest) {
    // The load at start-up fails and the next one succeeds.
    Script::Set("ads.rewarded.load", nlohmann::json::array({"failed", "loaded"}));
    StartAds();
    EXPECT_TRUE(log.Contains("=========ADS:: REWARDED LOAD FAIL"));
    ShowRewarded();
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(Count("rewarded.Show"), 0u);
    Frames(3);
    EXPECT_EQ(Count("rewarded.Load"), 2u) << "a failed readiness query loads at once";
    // The load begun by the first request has finished in the frames between, so this one shows
    // its video and gives no second notice.
    ShowRewarded();
    EXPECT_EQ(Count("rewarded.Show"), 1u);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(AdsTest, InsideACutsceneInputStaysOffDuringTheVideo) {
    StartAds();
    game::MainModel::inCutscene = true;
    ShowRewarded();
    // Outside a cutscene the same call gives false and then true. Here the manager leaves input
    // off, because the cutscene has it off for its own reasons.
    EXPECT_EQ(input, std::vector<bool>{false});
}

// The level gate of each entry against its remote threshold (strictly below the progress index).
struct GateCase {
    int threshold;
    int progress;
    bool shown;
};

// Each case runs on a fixture of its own, with a new manager and no earlier ad that could block
// it.
class InterstitialGateTest : public AdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(InterstitialGateTest, EachEntryFollowsItsOwnThreshold) {
    const GateCase& c = GetParam();
    StartAds();
    SetProgress(c.progress);
    Seconds(61);  // past the default cool-down
    using Done = std::function<void(bool)>;
    // Pairs an entry with the address of the threshold it should obey, so the loop can change the
    // live config value.
    struct Kind {
        int* threshold;
        std::function<void(Done)> request;
    };
    const std::vector<Kind> kinds = {
        {&game::RemoteConfig::levelShowInterstitial, [this](Done d) { ads->ShowInterstitial("INTERSTITIAL_WIN_LEVEL", d); }},
        {&game::RemoteConfig::levelShowLoseInterstitial,
         [this](Done d) { ads->ShowLoseInterstitial("INTERSTITIAL_FAIL_LEVEL", d); }},
        {&game::RemoteConfig::levelShowPopupBackInterstitial,
         [this](Done d) { ads->ShowPopupBackInterstitial("INTERSTITIAL_POPUP_BACK", d); }}};
    for (const auto& k : kinds) {
        // One threshold is changed at a time and put back afterwards. An entry that read the value
        // of another kind would then be judged by that kind's usual value and not by the case.
        int saved = *k.threshold;
        *k.threshold = c.threshold;
        std::vector<bool> got;
        k.request([&](bool s) { got.push_back(s); });
        if (c.shown) {
            EXPECT_TRUE(got.empty()) << "completes only when the ad closed";
            Seconds(0.2f);
            EXPECT_EQ(got, std::vector<bool>{true});
            Seconds(61);  // guard and cool-down over for the next kind
        } else {
            // A refusal completes within the call, so no time has to pass before the check.
            EXPECT_EQ(got, std::vector<bool>{false});
        }
        *k.threshold = saved;
    }
}

// The cases stand on both sides of the limit: with threshold 5, progress 4 and 5 are refused and 6
// is shown. Equal values are refused at 0 as well.
INSTANTIATE_TEST_SUITE_P(Thresholds, InterstitialGateTest,
                         ::testing::Values(GateCase{1, 1, false}, GateCase{1, 2, true}, GateCase{5, 4, false},
                                           GateCase{5, 5, false}, GateCase{5, 6, true}, GateCase{0, 0, false}));

TEST_F(AdsTest, FirstInterstitialNeedsMoreThanTheCoolDownLessOneSecondOfGameTime) {
    StartAds();
    SetProgress(5);
    // Subtracting the time already spent in StartAds brings game time to 58.9 s whatever the
    // start-up took. The limit is 60 - 1 = 59 s, so this request is refused and the one at 59.2 s
    // goes through.
    Seconds(58.9f - static_cast<float>(eng::Time::time()));
    RequestInterstitial();
    EXPECT_EQ(results, std::vector<bool>{false});
    Seconds(0.3f);
    RequestInterstitial();
    // Still one entry: the second request has been accepted and waits for its ad to close. The
    // loading screen is on for that time and goes off with the result.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(Calls::Of("ads", "interstitial.Show").at(0).args["placement"], "INTERSTITIAL_WIN_LEVEL");
    EXPECT_EQ(loading, std::vector<bool>{true});
    Seconds(0.2f);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(Queued("interstial_show"), 1u);
    EXPECT_EQ(Queued("interstial_show_completed"), 1u);
}

TEST_F(AdsTest, CoolDownComesFromTheRemoteTableRowOfTheProgressLevel) {
    // The rows overlap from level 5 to 10. Level 7 fits both, and the first one in the table wins,
    // which gives 30 s and not 90 s.
    auto table = game::InterstitialTimeConfig::Parse(
        R"({"data":[{"level_start":1,"level_end":10,"time":30},{"level_start":5,"level_end":20,"time":90}]})");
    ASSERT_TRUE(table);
    game::RemoteConfig::interstitialTimes = *table;
    StartAds();
    SetProgress(7);  // first matching row: 30 s
    // The first ad may come one second early, so 29.5 s is enough for a cool-down of 30 s.
    Seconds(29.5f - static_cast<float>(eng::Time::time()));
    RequestInterstitial();
    Seconds(0.2f);
    ASSERT_EQ(results, std::vector<bool>{true});
    // The cool-down runs from the close of the ad, so the stored time lies within the last short
    // step.
    EXPECT_NEAR(ads->lastTimeShowInterstitial(), eng::Time::time(), 0.2);

    Seconds(2.0f);  // inside the 3 s guard after any full-screen ad
    RequestInterstitial();
    Seconds(20.0f);  // guard over, still inside the cool-down
    RequestInterstitial();
    // 2 + 20 + 8.5 = 30.5 s since the close. The refused requests in between did not restart the
    // clock, or this one would be refused too.
    Seconds(8.5f);  // past 30 s since the close
    RequestInterstitial();
    Seconds(0.2f);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, true}));

    // Level 15 lies outside the first row, so the second applies: 60 s after the last ad is too
    // early, and 91 s is enough.
    SetProgress(15);  // 90 s row
    Seconds(60);
    RequestInterstitial();
    Seconds(31);
    RequestInterstitial();
    Seconds(0.2f);
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, true, false, true}));
}

TEST_F(AdsTest, InterstitialThatFailsToDisplayCompletesFalseAndKeepsTheCoolDownClock) {
    Script::Set("ads.interstitial.show", nlohmann::json::array({"failed", "closed"}));
    StartAds();
    SetProgress(5);
    Seconds(61);
    RequestInterstitial();
    Seconds(0.2f);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(ads->resumeFromAds());
    // -1 means that no interstitial has been shown. A failed display leaves it so and does not
    // cost the player's next ad its turn.
    EXPECT_EQ(ads->lastTimeShowInterstitial(), -1);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    // No guard after a failure: the next request tries at once (the failed ad is gone, so it loads).
    RequestInterstitial();
    Frames(3);
    RequestInterstitial();
    Seconds(0.2f);
    // The second request finds no ad, answers false and starts a load. The third shows what that
    // load brought.
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
}

TEST_F(AdsTest, NoCallbackEntryShowsToo) {
    StartAds();
    SetProgress(5);
    Seconds(61);
    // With no completion to call, the show still has to run through to its tracking event.
    ads->ShowInterstitial("INTERSTITIAL_CHECK_POINT_SHOP", nullptr);
    Seconds(0.2f);
    EXPECT_EQ(Count("interstitial.Show"), 1u);
    EXPECT_EQ(Queued("interstial_show_completed"), 1u);
}

class BannerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Switched on before InitAds, because the banner is created during start-up and the
        // setting decides whether it is.
        game::RemoteConfig::showAdBanner = true;
    }
    // False also when no banner has been created.
    bool Visible() const { return ads->banner() && ads->banner()->visible(); }
};

TEST_F(BannerTest, LoadsHiddenAtTheBottomAndShowsWhenLoaded) {
    game::RemoteConfig::useBannerAdaptive = true;
    game::SystemController::InitAds();
    Frames(2);
    auto made = Calls::Of("ads", "CreateBanner");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].args["adUnitId"], "bn-unit");
    EXPECT_EQ(made[0].args["adaptive"], true);
    EXPECT_EQ(made[0].args["bottom"], true);
    // The banner loads unseen and the manager shows it afterwards, which leaves room for the
    // height check in between.
    EXPECT_EQ(made[0].args["displayOnLoad"], false);
    EXPECT_EQ(made[0].args["respectSafeArea"], false);
    EXPECT_EQ(Count("banner.Load"), 0u);
    Seconds(0.55f);
    EXPECT_EQ(Count("banner.Load"), 1u);
    Frames(2);
    EXPECT_TRUE(ads->bannerReady());
    EXPECT_TRUE(Visible());
}

TEST_F(BannerTest, RetriesAfterAFailureUntilItLoads) {
    Script::Set("ads.banner.load", nlohmann::json::array({"failed", "failed", "loaded"}));
    game::SystemController::InitAds();
    Frames(2);
    Seconds(0.6f);
    EXPECT_FALSE(ads->bannerReady());
    EXPECT_TRUE(log.Contains("=========ADS:: BANNER LOAD FAIL::"));
    EXPECT_TRUE(log.Contains("Banner Ad Load Failed. Try again after 3s"));
    EXPECT_EQ(Count("CreateBanner"), 1u);
    // 3.4 s after the start is not yet 3 s after the failure, which came a little later than half
    // a second in. The next step, to 3.7 s, is past it.
    Seconds(2.8f);
    EXPECT_EQ(Count("CreateBanner"), 1u);
    Seconds(0.3f);
    EXPECT_EQ(Count("CreateBanner"), 2u) << "a new banner 3 s after the failure";
    EXPECT_EQ(Count("banner.Destroy"), 1u) << "the failed one is dropped";
    // Covers the second failure and another wait of 3 s, after which the third banner loads.
    Seconds(4);
    EXPECT_EQ(Count("CreateBanner"), 3u);
    EXPECT_TRUE(ads->bannerReady());
    EXPECT_TRUE(Visible());
    Seconds(10);
    EXPECT_EQ(Count("CreateBanner"), 3u) << "no more retries once loaded";
}

TEST_F(BannerTest, ShowBeforeLoadRetriesThroughTheChainAndALoadCancelsIt) {
    game::SystemController::InitAds();
    Frames(2);
    ads->ShowBanner();  // not loaded yet: a retry in 3 s
    Seconds(1);         // it loads meanwhile
    ASSERT_TRUE(ads->bannerReady());
    // 8 s after the early ShowBanner its 3 s retry would long have made a second banner. The load
    // in the meantime has cancelled it.
    Seconds(7);
    EXPECT_EQ(Count("CreateBanner"), 1u);
}

TEST_F(BannerTest, TooHighBannerIsHiddenAndShowsAgainAtTheNextSceneSwitch) {
    eng::DeviceProfile p = eng::Device::profile();
    p.dpi = 320;  // two pixels per point
    eng::Device::Set(p);
    // The scale normally depends on a canvas. This sets it to 1, so the limit is 180 pixels.
    AdsManager::canvasHeightScale = [] { return std::optional<float>(1.0f); };
    svc::AdInfo info;
    info.size = svc::AdSize{320, 90};
    EXPECT_TRUE(ads->CheckBannerHeight(info));  // 180 <= 180
    // 91 points at two pixels each make 182, just over the limit. A banner of unknown size, tested
    // next, counts as fitting.
    info.size->height = 91;
    EXPECT_FALSE(ads->CheckBannerHeight(info));
    info.size.reset();
    EXPECT_TRUE(ads->CheckBannerHeight(info));

    // 100 points make 200 pixels, so the loaded banner is hidden.
    Script::Set("ads.banner.height", 100);
    game::SystemController::InitAds();
    Frames(2);
    Seconds(1);
    ASSERT_TRUE(ads->bannerReady());
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Count("banner.Hide"), 1u);
    // Showing a loaded banner does not repeat the height check, so the same banner becomes
    // visible.
    ads->ShowBanner();  // the scene switch
    EXPECT_TRUE(Visible());
}

TEST_F(BannerTest, TooHighBannerStaysWhenHidingIsSwitchedOffOrThereIsNoScene) {
    Script::Set("ads.banner.height", 250);
    // With this switch off, the height of the loaded ad must not matter.
    game::RemoteConfig::hideHighBanner = false;
    AdsManager::canvasHeightScale = [] { return std::optional<float>(0.1f); };
    game::SystemController::InitAds();
    Frames(2);
    Seconds(1);
    EXPECT_TRUE(Visible());
}

TEST_F(BannerTest, SwitchedOffBannerIsNeverLoadedShownOrHidden) {
    game::RemoteConfig::showAdBanner = false;
    StartAds();
    ads->ShowBanner();
    ads->HideBanner();
    // Longer than the 3 s retry, so a retry started by ShowBanner would show as a created banner.
    Seconds(10);
    EXPECT_EQ(Count("CreateBanner"), 0u);
}

TEST_F(BannerTest, RemoteFetchShowsOrHidesALoadedBanner) {
    // The 2.2 s of StartAds cover the banner's load as well.
    StartAds();
    ASSERT_TRUE(Visible());
    game::RemoteConfig::showAdBanner = false;
    // A finished config fetch applies the setting to the banner that is already loaded, in both
    // directions and without waiting for a frame.
    game::SystemController::LoadConfigSuccess();
    EXPECT_FALSE(Visible());
    game::RemoteConfig::showAdBanner = true;
    game::SystemController::LoadConfigSuccess();
    EXPECT_TRUE(Visible());
}

TEST_F(AdsTest, ReturnAfterANativeAdClickShowsNothingOnceThenTheResumeAd) {
    // With this flag false, the return to the app is answered by the manager's interstitial.
    eng::GameObject::Create("aoa")->AddComponent<game::AppOpenAdManager>()->ConfigResumeApp = false;
    StartAds();
    SetProgress(5);
    Seconds(61);
    // Good for one return: the first coming back uses it up and shows nothing, and the second gets
    // the resume ad.
    ads->resumeFromNativeAds = true;
    eng::Runtime::ApplicationPause(true);
    eng::Runtime::ApplicationPause(false);
    EXPECT_EQ(Count("interstitial.Show"), 0u);
    EXPECT_FALSE(ads->resumeFromNativeAds);
    eng::Runtime::ApplicationPause(true);
    EXPECT_EQ(Count("interstitial.Show"), 0u) << "nothing on the way into the background";
    eng::Runtime::ApplicationPause(false);
    ASSERT_EQ(Count("interstitial.Show"), 1u);
    EXPECT_EQ(Calls::Of("ads", "interstitial.Show").at(0).args["placement"], "INTERSTITIAL_RESUME");
}

TEST_F(AdsTest, ReturnRightAfterAFullScreenAdShowsNothing) {
    eng::GameObject::Create("aoa")->AddComponent<game::AppOpenAdManager>()->ConfigResumeApp = false;
    StartAds();
    SetProgress(5);
    Seconds(61);
    ShowRewarded();
    // The video has closed, but resumeFromAds stays set for 3 s, so this return still counts as
    // coming from the ad. The level and the cool-down would have allowed one.
    Frames(4);
    eng::Runtime::ApplicationPause(false);
    EXPECT_EQ(Count("interstitial.Show"), 0u);
}

TEST_F(AdsTest, StartUpCodeReachesTheAdsAndAnalyticsThroughItsBindings) {
    StartAds();
    SetProgress(5);
    Seconds(61);
    std::vector<bool> shown, earned;
    // Goes through the same level gate and cool-down as a direct request, hence the progress and
    // the 61 s above.
    game::StartupServices::ShowInterstitial("INTERSTITIAL_PLAY_HOME", [&](bool s) { shown.push_back(s); });
    Seconds(1);
    EXPECT_EQ(shown, std::vector<bool>{true});
    // This entry reports the outcome as a bool, whereas ShowVideoReward of the manager takes an
    // action that runs when the video is paid.
    game::StartupServices::ShowVideoReward("WATCH_AD_SKIP_LEVEL", [&](bool e) { earned.push_back(e); });
    Seconds(1);
    EXPECT_EQ(earned, std::vector<bool>{true});
    game::StartupServices::Impression("LOADING_START");
    EXPECT_EQ(Queued("LOADING_START"), 1u);
}

TEST_F(AdsTest, FirstInstanceStaysTheEntry) {
    auto* second = eng::GameObject::Create("ads2")->AddComponent<AdsManager>();
    // api is the static entry point. A later instance must not take it over, or requests would go
    // to a manager that has not been started.
    EXPECT_EQ(AdsManager::api.get(), ads);
    EXPECT_NE(second, ads);
}

} // namespace
} // namespace test

namespace test {
namespace {

TEST_F(AdsTest, AuthoredServicesObjectCarriesTheSettings) {
    // The catalogue is cleared before and after, so the template comes from the shipped objects
    // folder alone and nothing from it stays registered.
    eng::Catalogue::Clear();
    eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects");
    eng::GameObject* go = eng::Templates::Instantiate("services");
    eng::Catalogue::Clear();
    ASSERT_NE(go, nullptr);
    auto* authored = go->GetComponent<AdsManager>();
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->m_rewardedAdUnitId, "rewarded-main");
    // The authored manager is the second one here, next to the fixture's, so its settings are read
    // from the component and not through api.
    EXPECT_EQ(AdsManager::api.get(), ads) << "the first manager stays the entry";
    for (const char* type : {"RemoteConfig", "AppOpenAdManager", "InAppReviewManager", "InAppUpdateManager",
                             "NotificationManager", "AppsflyerManager", "FacebookManager", "FirebaseMessaging",
                             "PubmaticManager"}) {
        bool found = false;
        // Types are compared by their name as text, so the test needs no header for each service.
        for (auto* c : go->GetComponents<eng::Component>()) found = found || std::string(c->TypeName()) == type;
        EXPECT_TRUE(found) << type;
    }
    EXPECT_FALSE(log.Contains("unknown"));
}

} // namespace
} // namespace test
