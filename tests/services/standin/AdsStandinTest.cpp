#include "tests/services/standin/StandinFixture.h"

using namespace svc;

namespace {

class StandinTest : public test::StandinFixture {
protected:
    // Frame numbers at which each named step happened.
    std::vector<std::pair<std::string, long long>> steps;
    // Stores the frame number with the name, so a test can tell steps in the same frame (equal
    // numbers) from steps on successive frames.
    void Mark(const std::string& what) { steps.emplace_back(what, frame); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so a callback fired inside Frames(1) is marked with
            // its own frame. One call of Frames(n) would give all its callbacks the same number.
            ++frame;
            Frames(1);
        }
    }
    long long frame = 0;
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (auto& s : steps) r.push_back(s.first);
        return r;
    }
};

TEST_F(StandinTest, ScriptedRewardedVideoGoesReadyDisplayedRewardedClosedOnLaterFrames) {
    auto& ads = Services::ads();
    ads.initializationCompleted.Add([&](bool) { Mark("initialised"); });
    std::vector<ImpressionData> impressions;
    ads.adRevenue.Add([&](const ImpressionData& d) { impressions.push_back(d); });
    ads.Initialize("secret-app-key");
    EXPECT_TRUE(steps.empty());  // never inside the call
    Step();
    ASSERT_EQ(Names(), (std::vector<std::string>{"initialised"}));

    auto rewarded = ads.CreateRewarded("unit-rewarded");
    rewarded->loaded.Add([&](const AdInfo&) { Mark("loaded"); });
    rewarded->displayed.Add([&](const AdInfo& i) { Mark("displayed:" + i.placement); });
    rewarded->rewarded.Add([&](const AdInfo&) { Mark("rewarded"); });
    rewarded->closed.Add([&](const AdInfo&) { Mark("closed"); });
    EXPECT_FALSE(rewarded->IsReady());
    rewarded->Load();
    Step();
    EXPECT_TRUE(rewarded->IsReady());
    rewarded->Show("WATCH_AD_REVIVE");
    // Show uses up the loaded ad at once, before the displayed callback arrives, so another Show
    // needs another Load.
    EXPECT_FALSE(rewarded->IsReady());
    // Still only "initialised" and "loaded": Show itself reports nothing.
    EXPECT_EQ(steps.size(), 2u);
    // Three frames for three callbacks, one each: displayed, rewarded, closed.
    Step(3);
    EXPECT_EQ(Names(), (std::vector<std::string>{"initialised", "loaded", "displayed:WATCH_AD_REVIVE", "rewarded", "closed"}));
    EXPECT_LT(steps[2].second, steps[3].second);  // each on its own, later frame
    EXPECT_LT(steps[3].second, steps[4].second);
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].placement, "WATCH_AD_REVIVE");
    ASSERT_TRUE(impressions[0].revenue);

    // The record shows every call, and the key only as given.
    auto init = Calls::Of("ads", "Initialize");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].args["appKey"], "<set>");
    EXPECT_EQ(Calls::Count("ads", "rewarded.Show"), 1u);
    // Goes through the whole record, so the key can't slip in with some other call either.
    for (auto& c : Calls::All()) EXPECT_EQ(c.args.dump().find("secret-app-key"), std::string::npos);
}

TEST_F(StandinTest, ScriptedFailuresAndClosesWithoutReward) {
    Script::Set("ads.rewarded.load", Json::array({"failed", "loaded"}));
    Script::Set("ads.rewarded.show", Json::array({"closed", "failed"}));
    // A scripted null means a report that carries no revenue, which differs from a revenue of
    // zero.
    Script::Set("ads.revenue", nullptr);
    auto rewarded = Services::ads().CreateRewarded("u");
    int failedLoads = 0, rewards = 0, closes = 0, displayFails = 0;
    std::vector<ImpressionData> impressions;
    Services::ads().adRevenue.Add([&](const ImpressionData& d) { impressions.push_back(d); });
    rewarded->loadFailed.Add([&](const AdError&) { ++failedLoads; });
    rewarded->rewarded.Add([&](const AdInfo&) { ++rewards; });
    rewarded->closed.Add([&](const AdInfo&) { ++closes; });
    rewarded->displayFailed.Add([&](const AdError&) { ++displayFails; });

    rewarded->Load();
    Step(2);
    EXPECT_EQ(failedLoads, 1);
    EXPECT_FALSE(rewarded->IsReady());
    // This Show does not use up an entry of the show script: the next one, with an ad loaded,
    // still gets "closed".
    rewarded->Show("P");  // nothing ready: display fails later
    Step(2);
    EXPECT_EQ(displayFails, 1);

    rewarded->Load();
    Step();
    rewarded->Show("P");  // scripted "closed": no reward
    Step(4);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    // An ad closed without a reward still counts as an impression, while the earlier Show with
    // nothing ready added none.
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_FALSE(impressions[0].revenue);  // a report without revenue

    rewarded->Load();
    Step();
    rewarded->Show("P");  // scripted "failed"
    Step(4);
    // One failure came from showing with nothing ready, the other from the script. A failed
    // display does not raise closed, so that count stays at 1.
    EXPECT_EQ(displayFails, 2);
    EXPECT_EQ(closes, 1);
}

TEST_F(StandinTest, InterstitialAndBanner) {
    auto inter = Services::ads().CreateInterstitial("inter");
    std::vector<std::string> seen;
    inter->displayed.Add([&](const AdInfo&) { seen.push_back("displayed"); });
    inter->closed.Add([&](const AdInfo&) { seen.push_back("closed"); });
    inter->Load();
    Step();
    inter->Show("INTERSTITIAL_WIN_LEVEL");
    Step(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "closed"}));

    Script::Set("ads.banner.load", Json::array({"failed", "loaded"}));
    Script::Set("ads.banner.height", 90);
    BannerOptions o;
    o.adaptive = true;
    auto banner = Services::ads().CreateBanner("banner", o);
    int fails = 0;
    // Empty until loaded fires, so a callback that never came can't be mistaken for a size of
    // zero.
    std::optional<AdSize> size;
    banner->loadFailed.Add([&](const AdError&) { ++fails; });
    banner->loaded.Add([&](const AdInfo& i) { size = i.size; });
    banner->Load();
    Step();
    EXPECT_EQ(fails, 1);
    // The same banner can be loaded again after a failure, and takes the next scripted entry.
    banner->Load();
    Step();
    ASSERT_TRUE(size);
    EXPECT_FLOAT_EQ(size->height, 90);
    EXPECT_FALSE(banner->visible());  // not displayed on load
    banner->Show();
    // Show and Hide work at once, with no frame in between.
    EXPECT_TRUE(banner->visible());
    banner->Hide();
    EXPECT_FALSE(banner->visible());
    // Releasing the owning pointer ends the banner, and the record notes it as one banner.Destroy.
    banner.reset();
    EXPECT_EQ(Calls::Count("ads", "banner.Destroy"), 1u);
}

TEST_F(StandinTest, ACallbackWhoseAdIsGoneIsDropped) {
    auto rewarded = Services::ads().CreateRewarded("u");
    int loaded = 0;
    rewarded->loaded.Add([&](const AdInfo&) { ++loaded; });
    rewarded->Load();
    // The load is still pending here. Its answer must not reach the destroyed ad or its listeners,
    // and three frames give it ample time to come due, as one is enough for a load in the other
    // tests.
    rewarded.reset();
    Step(3);
    EXPECT_EQ(loaded, 0);
}

TEST_F(StandinTest, ConsentAndAppOpenAds) {
    Script::Set("consent.update", Json::array({"network down", ""}));
    Script::Set("consent.canRequestAds", false);
    std::vector<std::string> errors;
    Services::consent().RequestInfoUpdate([&](const std::string& e) { errors.push_back(e); });
    Services::consent().RequestInfoUpdate([&](const std::string& e) { errors.push_back(e); });
    EXPECT_TRUE(errors.empty());
    // Both requests were made before this frame. They are answered together in it, in the order
    // they were made, each with its own entry.
    Step();
    EXPECT_EQ(errors, (std::vector<std::string>{"network down", ""}));
    EXPECT_FALSE(Services::consent().CanRequestAds());

    Script::Set("appopen.load", Json::array({"failed", "loaded"}));
    Script::Set("appopen.show", "failed");
    std::vector<std::string> seen;
    std::shared_ptr<AppOpenAd> ad;
    // Called once for each load. The error pointer is tested before its message is read, and ad is
    // set only when there is one, so a failed load can't clear it. The copied shared_ptr keeps the
    // ad alive for the Show further down.
    auto onLoad = [&](std::shared_ptr<AppOpenAd> a, const AdError* e) {
        seen.push_back(e ? "error:" + e->message : "ad");
        if (a) ad = a;
    };
    Services::appOpenAds().Load("aoa", onLoad);
    Services::appOpenAds().Load("aoa", onLoad);
    Step();
    ASSERT_EQ(seen.size(), 2u);
    // rfind starting at 0 can match only at the front, which makes this a prefix check that leaves
    // the message wording open.
    EXPECT_EQ(seen[0].rfind("error:", 0), 0u);
    ASSERT_TRUE(ad);
    ad->failedToOpen.Add([&](const AdError&) { seen.push_back("failedToOpen"); });
    // The listener is added before Show, and the failure comes a frame later.
    ad->Show();
    Step();
    EXPECT_EQ(seen.back(), "failedToOpen");
}

TEST_F(StandinTest, NativeAdHolderWithAndWithoutIcon) {
    Script::Set("native.icon", Json::array({false, true}));
    auto holder = Services::CreateNativeAdHolder();
    int loads = 0;
    holder->adLoaded.Add([&] { ++loads; });
    holder->Load();
    Step();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(holder->hasIcon());
    // A second load on the same holder takes the next entry, so the icon can appear after a load
    // that had none.
    holder->Load();
    Step();
    EXPECT_TRUE(holder->hasIcon());
    holder->ClearIcon();
    EXPECT_FALSE(holder->hasIcon());
}

TEST_F(StandinTest, ScriptFileAndDelayFrames) {
    // The delay of 3 holds the failure back: still nothing after two frames, there on the third.
    EXPECT_TRUE(Script::LoadText(R"({"delayFrames": 3, "ads.init": "failed"})"));
    std::string error;
    Services::ads().initializationFailed.Add([&](const AdError& e) { error = e.message; });
    Services::ads().Initialize("");
    Step(2);
    EXPECT_TRUE(error.empty());
    Step();
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Services::ads().initialized());
    EXPECT_EQ(Calls::Of("ads", "Initialize")[0].args["appKey"], "<empty>");

    // Valid JSON, but a list instead of an object with keys; it is refused with false, not with an
    // exception.
    EXPECT_FALSE(Script::LoadText("[1, 2]"));
    EXPECT_FALSE(Script::LoadFile("/nonexistent/services.json"));
    EXPECT_TRUE(log.Contains("use their defaults"));
    EXPECT_FALSE(Script::LoadFile("/dev/zero"));  // read up to a cap, not without end
    EXPECT_TRUE(log.Contains("'/dev/zero' is larger than"));
    Script::Set("ads.init", 5);  // wrong kind: logged, default used
    // The "failed" loaded earlier for this key has been overwritten, so "success" can only be the
    // default passed in here.
    EXPECT_EQ(Script::NextText("ads.init", "success"), "success");
    EXPECT_TRUE(log.Contains("should be a text"));
}

} // namespace
