#include "tests/services/standin/StandinFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace svc;

namespace {

class ServicesStandin : public test::StandinFixture {};

TEST_F(ServicesStandin, RemoteConfigDefaultsFetchActivateAndTypedValues) {
    Script::Set("remote.values", Json{{"SHOW_APP_OPEN", true}, {"SHOW_INTER_AT_LEVEL", 7}, {"LEVELS", " 5,13 "},
                                      {"AS_TEXT_NUMBER", "42"}, {"AS_TEXT_FLAG", "true"}, {"BAD_NUMBER", "lots"}});
    auto& rc = Services::remoteConfig();
    // SHOW_INTER_AT_LEVEL is both a default (1) and a server value (7), so one getter shows which
    // source is in force. RAMADAN_EVENT is a default alone, and SHOW_APP_OPEN is on the server
    // alone.
    rc.SetDefaults({{"SHOW_INTER_AT_LEVEL", std::int64_t{1}}, {"RAMADAN_EVENT", true}, {"MAP", std::string("x")}});
    EXPECT_EQ(rc.GetLong("SHOW_INTER_AT_LEVEL"), 1);  // defaults until a fetch is activated
    EXPECT_TRUE(rc.GetBool("RAMADAN_EVENT"));
    EXPECT_FALSE(rc.GetBool("SHOW_APP_OPEN"));

    std::vector<std::string> order;
    rc.Fetch(0, [&](bool ok) {
        order.push_back(ok ? "fetched" : "fetch failed");
        // Activate starts inside the fetch callback, so its own answer falls one frame later:
        // frame 1 adds "fetched", frame 2 adds "activated".
        rc.Activate([&](bool changed) { order.push_back(changed ? "activated" : "unchanged"); });
    });
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"fetched"}));
    EXPECT_EQ(rc.GetLong("SHOW_INTER_AT_LEVEL"), 1);  // fetched, not yet active
    Frames(1);
    EXPECT_EQ(order.back(), "activated");
    EXPECT_EQ(rc.GetLong("SHOW_INTER_AT_LEVEL"), 7);
    EXPECT_TRUE(rc.GetBool("SHOW_APP_OPEN"));
    EXPECT_TRUE(rc.GetBool("RAMADAN_EVENT"));  // not on the server: the default
    EXPECT_EQ(rc.GetString("LEVELS"), " 5,13 ");
    // Typed getters convert across kinds: the text "42" reads as 42, the text "true" as true, and
    // the number 7 as the text "7".
    EXPECT_EQ(rc.GetLong("AS_TEXT_NUMBER"), 42);
    EXPECT_TRUE(rc.GetBool("AS_TEXT_FLAG"));
    EXPECT_EQ(rc.GetString("SHOW_INTER_AT_LEVEL"), "7");
    EXPECT_EQ(rc.GetLong("UNKNOWN"), 0);
    EXPECT_EQ(rc.GetString("UNKNOWN"), "");
    // Text that is no number reads as 0, the same as an unknown key, but it also leaves the log
    // line checked below.
    EXPECT_EQ(rc.GetLong("BAD_NUMBER"), 0);
    EXPECT_EQ(rc.GetValue("SHOW_APP_OPEN"), "true");
    EXPECT_EQ(rc.GetValue("MAP"), "x");
    // GetValue tells a missing key from a present one, which GetLong cannot, since 0 may be a real
    // value.
    EXPECT_FALSE(rc.GetValue("UNKNOWN"));
    EXPECT_TRUE(log.Contains("not a number"));
    EXPECT_EQ(Calls::Of("remoteConfig", "Fetch")[0].args["cacheAgeSeconds"], 0);
}

TEST_F(ServicesStandin, RemoteConfigServedFromAFileAndFailedFetches) {
    // The process id in the name keeps two test processes running at once from sharing the file.
    auto path = std::filesystem::temp_directory_path() / ("rb-remote-" + std::to_string(::getpid()) + ".json");
    { std::ofstream(path) << R"({"CHEST_REWARD": 2500})"; }
    // The stream that wrote the file was a temporary, so it is already flushed and closed when the
    // script points at the file.
    Script::Set("remote.file", path.string());
    // An array is used up one entry per call: the first Fetch fails and the second succeeds.
    Script::Set("remote.fetch", Json::array({"fail", "ok"}));
    auto& rc = Services::remoteConfig();
    // Both start as true, so the false values checked below prove that the callbacks ran.
    bool ok = true, changed = true;
    rc.Fetch(0, [&](bool r) { ok = r; });
    Frames(1);
    rc.Activate([&](bool c) { changed = c; });
    Frames(1);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(changed);
    // After a failed fetch there is nothing to activate, so the key still reads as unknown.
    EXPECT_EQ(rc.GetLong("CHEST_REWARD"), 0);
    rc.Fetch(3600, [&](bool r) { ok = r; });
    Frames(1);
    rc.Activate([&](bool c) { changed = c; });
    Frames(1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(rc.GetLong("CHEST_REWARD"), 2500);
    // The checks above are EXPECTs, which do not leave the test, so the file is removed even when
    // one of them fails.
    std::filesystem::remove(path);
}

TEST_F(ServicesStandin, AnalyticsDependencyCheckAndTypedEvents) {
    Script::Set("analytics.available", Json::array({false, true}));
    std::vector<bool> answers;
    // Both checks are asked before any frame passes. Each still takes its own entry of the
    // scripted array, and the answers come back in call order.
    Services::analytics().CheckDependencies([&](bool a) { answers.push_back(a); });
    Services::analytics().CheckDependencies([&](bool a) { answers.push_back(a); });
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // The explicit std::int64_t and std::string choose the parameter's type, which the call record
    // must keep.
    Services::analytics().LogEvent("LEVEL_START", std::vector<AnalyticsParam>{{"game_level", std::int64_t{12}}});
    Services::analytics().LogEvent("ad_impression", std::vector<AnalyticsParam>{{"value", 0.5}, {"currency", std::string("USD")}});
    Services::analytics().LogEvent("LOADING_START", std::nullopt);
    auto events = Calls::Of("analytics", "LogEvent");
    // An ASSERT, because the lines below index the events and must not run on a shorter list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].args["params"][0]["value"], 12);
    // JSON numbers 12 and 12.0 compare equal, so the check above cannot tell them apart and the
    // stored kind is checked separately.
    EXPECT_TRUE(events[0].args["params"][0]["value"].is_number_integer());
    EXPECT_TRUE(events[1].args["params"][0]["value"].is_number_float());
    EXPECT_EQ(events[1].args["params"][1]["value"], "USD");
    // Parameters left out altogether are recorded as null, not as an empty list.
    EXPECT_TRUE(events[2].args["params"].is_null());
}

// Puts all four callbacks into one list, with a prefix for the kind, so a single check covers both
// what was called and in which order.
struct Listener : ConversionListener {
    std::vector<std::string> got;
    void onConversionDataSuccess(const std::string& d) override { got.push_back("ok:" + d); }
    void onConversionDataFail(const std::string& e) override { got.push_back("fail:" + e); }
    void onAppOpenAttribution(const std::string& d) override { got.push_back("open:" + d); }
    void onAppOpenAttributionFailure(const std::string& e) override { got.push_back("openfail:" + e); }
};

TEST_F(ServicesStandin, AttributionRecordsAndCallsItsListenerOnlyWhenGivenOne) {
    auto& at = Services::attribution();
    Listener l;
    at.SetHost("", "appsflyer.com");
    at.SetDebug(false);
    // Running without a listener is allowed: Init and Start must get through two frames with
    // nobody to call.
    at.Init("dev-key-123", "app", nullptr);
    at.Start();
    Frames(2);
    EXPECT_TRUE(l.got.empty());
    // A second Init hands over the listener. It is a plain pointer to a local, so `l` has to live
    // until the answer has been delivered.
    at.Init("dev-key-123", "app", &l);
    at.Start();
    EXPECT_TRUE(l.got.empty());
    Frames(1);
    ASSERT_EQ(l.got.size(), 1u);
    // substr(3) drops the "ok:" that Listener put in front, leaving the data text to parse.
    EXPECT_EQ(at.CallbackDataToMap(l.got[0].substr(3)).at("af_status"), "Organic");
    // Text that is not JSON gives an empty map instead of an exception.
    EXPECT_TRUE(at.CallbackDataToMap("not json").empty());
    at.SendEvent("LEVEL_START", {{"game_level", "3"}});
    at.LogAdRevenue(AdRevenue{"standin", "Standin", "USD", 0.25, {{"country", "VN"}}});
    // The record shows that a key was given, not the key's text.
    EXPECT_EQ(Calls::Of("attribution", "Init")[0].args["devKey"], "<set>");
    EXPECT_EQ(Calls::Of("attribution", "LogAdRevenue")[0].args["amount"], 0.25);
    EXPECT_EQ(Calls::Of("attribution", "SendEvent")[0].args["values"]["game_level"], "3");
}

TEST_F(ServicesStandin, PushSocialAndDeviceServices) {
    auto& push = static_cast<StandinPushMessaging&>(Services::push());
    std::vector<std::string> got;
    push.tokenReceived.Add([&](const std::string& t) { got.push_back(t); });
    push.messageReceived.Add([&](const PushMessage& m) { got.push_back("from " + m.from); });
    push.SendToken("tok");
    push.SendMessage({"sender-1", {}});
    EXPECT_TRUE(got.empty());
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"tok", "from sender-1"}));

    auto& social = Services::social();
    EXPECT_FALSE(social.IsInitialized());
    bool activated = false;
    // The service counts as initialized once the callback has run a frame later, not when Init
    // returns.
    social.Init([&] { social.ActivateApp(); activated = true; });
    EXPECT_FALSE(activated);
    Frames(1);
    EXPECT_TRUE(activated && social.IsInitialized());

    auto& n = Services::notifications();
    EXPECT_EQ(n.GetStatus(1000), NotificationStatus::Undetermined);
    // The channel has to be registered before a notification names it; the send to "nowhere"
    // further down shows the log line that follows otherwise.
    n.RegisterChannel({"notification-18h", "Channel 18h", "Generic notifications", 3});
    n.Send({1000, "notification-18h", "title", "text", 0, 86400});
    EXPECT_EQ(n.GetStatus(1000), NotificationStatus::Scheduled);
    // The script key ends in the notification's id, so this sets the status of 7, which was not
    // sent here, and leaves 1000 alone.
    Script::Set("notifications.status.7", "Delivered");
    EXPECT_EQ(n.GetStatus(7), NotificationStatus::Delivered);
    n.Send({8, "nowhere", "", "", 0, 0});
    EXPECT_TRUE(log.Contains("unregistered channel"));

    Script::Set("review.request", "ErrorNetwork");
    std::vector<std::string> review;
    Services::review().RequestReviewInfo([&](const StoreError& e) { review.push_back(e); });
    // Just the request step is scripted to fail. The launch has no scripted answer and reports
    // "NoError", and both arrive in call order on one frame.
    Services::review().LaunchReviewFlow([&](const StoreError& e) { review.push_back(e); });
    Frames(1);
    EXPECT_EQ(review, (std::vector<std::string>{"ErrorNetwork", "NoError"}));

    Script::Set("update.check", Json{{"success", true}, {"available", true}});
    UpdateInfo info;
    Services::update().RequestUpdateInfo([&](const UpdateInfo& i) { info = i; });
    Frames(1);
    EXPECT_TRUE(info.success && info.updateAvailable);
    std::string started;
    Services::update().StartImmediateUpdate(true, [&](const StoreError& e) { started = e; });
    Frames(1);
    EXPECT_EQ(started, "NoError");
    EXPECT_EQ(Calls::Of("update", "StartImmediateUpdate")[0].args["allowAssetPackDeletion"], true);

    Services::vibration().Vibrate(40);
    Services::urls().OpenURL("market://details?id=com.rollingball.game");
    EXPECT_EQ(Calls::Of("vibration", "Vibrate")[0].args["milliseconds"], 40);
    EXPECT_EQ(Calls::Of("urls", "OpenURL")[0].args["url"], "market://details?id=com.rollingball.game");
}

TEST_F(ServicesStandin, ScriptedPushTokenAndMessagesArriveAfterTheFirstAsk) {
    Script::LoadText(R"({"push.token": "tok-1", "push.messages": [{"from": "a", "data": {"k": "v", "n": 2}}, {"from": "b"}]})");
    auto& push = Services::push();
    std::vector<std::string> got;
    // Scripted pushes wait for a frame, so handlers added right after the first push() call still
    // hear all of them.
    push.tokenReceived.Add([&](const std::string& t) { got.push_back("token " + t); });
    push.messageReceived.Add([&](const PushMessage& m) {
        // Data values arrive as text whatever their kind in the script: 2 becomes "2". The second
        // message has no data and takes the empty branch.
        got.push_back("from " + m.from + (m.data.count("n") ? " n=" + m.data.at("n") : ""));
    });
    EXPECT_TRUE(got.empty());
    Frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"token tok-1", "from a n=2", "from b"}));
}

// Answers of the wrong kind are logged and read as the default; they never end the game.
TEST_F(ServicesStandin, ScriptedAnswersOfTheWrongKindReadAsTheDefault) {
    Script::LoadText(R"({"push.messages": [{"from": 5, "data": {"k": 1}}, {"from": "b"}],
                         "update.check": {"success": "yes", "available": 1, "error": 7},
                         "remote.values": {"CHEST_REWARD": 1e20, "LEVEL": 12.0}, "delayFrames": 99999999999})");
    auto& push = Services::push();
    std::vector<std::string> got;
    push.messageReceived.Add([&](const PushMessage& m) {
        // The quotes make an empty sender visible. The number 5 is refused as a sender, while the
        // number 1 inside `data` is turned into the text "1".
        got.push_back("from '" + m.from + "'" + (m.data.count("k") ? " k=" + m.data.at("k") : ""));
    });
    std::optional<UpdateInfo> info;
    Services::update().RequestUpdateInfo([&](const UpdateInfo& i) { info = i; });
    auto& remote = Services::remoteConfig();
    bool fetched = false;
    remote.Fetch(0, [&](bool) { remote.Activate([&](bool) { fetched = true; }); });
    // The script asks for 99999999999 frames, so the callbacks arrive here only if that is cut
    // down: 3 * 3600 + 2 = 10802 frames. Fetch and Activate wait one after the other, because the
    // second starts in the first one's callback.
    Frames(3600 * 3 + 2);  // the longest delay a script may ask for, for the three steps
    EXPECT_EQ(got, (std::vector<std::string>{"from '' k=1", "from 'b'"}));
    EXPECT_TRUE(log.Contains("'from' holds 5 where a text was expected"));
    ASSERT_TRUE(info);
    // The defaults differ by field: an unusable `success` reads as true, an unusable `available`
    // as false.
    EXPECT_TRUE(info->success);
    EXPECT_FALSE(info->updateAvailable);
    EXPECT_EQ(info->error, "NoError");
    ASSERT_TRUE(fetched);
    // 1e20 is beyond the largest 64-bit integer, about 9.2e18, so it reads as 0 and is logged.
    // 12.0 has no fraction and reads as 12.
    EXPECT_EQ(remote.GetLong("CHEST_REWARD"), 0);
    EXPECT_TRUE(log.Contains("'CHEST_REWARD' = 1e+20 does not fit a whole number"));
    EXPECT_EQ(remote.GetLong("LEVEL"), 12);
}

// The example script loads and every answer in it is one the stand-ins understand.
TEST_F(ServicesStandin, TheExampleScriptLoadsCleanly) {
    ASSERT_TRUE(Script::LoadFile(std::string(GAME_SOURCE_DIR) + "/services/standin/services-example.json"));
    Services::ads().Initialize("key");
    auto rewarded = Services::ads().CreateRewarded("u");
    int loaded = 0;
    // Only successful loads are counted, and each Load gets a frame of its own to answer in.
    rewarded->loaded.Add([&](const AdInfo&) { ++loaded; });
    rewarded->Load();
    Frames(1);
    rewarded->Load();
    Frames(1);
    EXPECT_EQ(loaded, 1);  // failed, then loaded
    bool available = false;
    Services::analytics().CheckDependencies([&](bool a) { available = a; });
    Services::remoteConfig().Fetch(0, [](bool) {});
    Frames(1);
    // Activate waits until the frame above has completed the fetch, so that there are values to
    // put in force.
    Services::remoteConfig().Activate([](bool) {});
    Frames(1);
    EXPECT_TRUE(available);
    EXPECT_EQ(Services::remoteConfig().GetLong("SHOW_INTER_AT_LEVEL"), 1);
    EXPECT_EQ(Services::notifications().GetStatus(1000), NotificationStatus::Undetermined);
    EXPECT_FALSE(log.Contains("should be"));
}

TEST_F(ServicesStandin, WebViewBridge) {
    auto view = Services::CreateWebView();
    // A borrowed pointer for driving the page's side of the bridge; `view` keeps the ownership.
    auto* standin = static_cast<StandinWebView*>(view.get());
    std::vector<std::string> fromPage;
    bool ready = false;
    view->WhenInitialized([&] {
        ready = true;
        // The handler is joined before the page is loaded, so no message from the page can come
        // too early for it.
        view->messageEmitted.Add([&](const std::string& m) {
            fromPage.push_back(m);
            view->PostMessage("reply to " + m);
        });
        view->LoadHtml("<html><button>GetWidth</button></html>");
    });
    Frames(1);
    ASSERT_TRUE(ready);
    standin->EmitFromPage("GetWidth");
    EXPECT_TRUE(fromPage.empty());
    Frames(1);
    EXPECT_EQ(fromPage, (std::vector<std::string>{"GetWidth"}));
    // The reply is posted from inside the message handler, so it is there in the same frame as the
    // message.
    EXPECT_EQ(standin->posted(), (std::vector<std::string>{"reply to GetWidth"}));
    EXPECT_NE(standin->html().find("GetWidth"), std::string::npos);
}

TEST_F(ServicesStandin, InstalledServicesReplaceTheStandins) {
    struct Counting : Vibration {
        int n = 0;
        bool HasVibrator() const override { return false; }
        void Vibrate(std::int64_t) override { ++n; }
        void Cancel() override {}
    };
    auto c = std::make_unique<Counting>();
    // Ownership moves to Services below. This pointer is good only while the service stays
    // installed, so the count is read before UseStandins replaces it.
    auto* raw = c.get();
    Services::Install(std::unique_ptr<Vibration>(std::move(c)));
    Services::vibration().Vibrate(10);
    EXPECT_EQ(raw->n, 1);
    EXPECT_EQ(Calls::Count("vibration", "Vibrate"), 0u);
    Services::UseStandins();
    EXPECT_TRUE(Services::vibration().HasVibrator());
}

} // namespace
