/*
 * Checks how TrackingManager's static calls turn into events at the analytics and attribution
 * services. Ordinary calls join a queue, and once SystemVariable::firebaseReady is true, one event
 * leaves it per frame for both services, in call order. Two kinds of report bypass the queue: the
 * numbered early level start goes to both services at once, and ad revenue goes to attribution at
 * once while its analytics events wait. The tests compare names, order and JSON types, because
 * analytics gets typed parameters and attribution a map of texts.
 */
#include "services/TrackingManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using game::TrackingManager;
using Json = nlohmann::json;

class TrackingTest : public ServicesTest {
protected:
    // at() throws when fewer than i + 1 events were recorded, so a missing event fails the test
    // instead of reading past the end.
    static Json AnalyticsParams(std::size_t i) { return Calls::Of("analytics", "LogEvent").at(i).args["params"]; }
    static Json AttributionValues(std::size_t i) { return Calls::Of("attribution", "SendEvent").at(i).args["values"]; }
};

TEST_F(TrackingTest, ThreeCallsInOneFrameGoOutOnThreeFramesInOrder) {
    game::SystemVariable::firebaseReady = true;
    TrackingManager::Impression("IMPRESSION_SPIN");
    TrackingManager::WatchAds("WATCH_AD_CHEST");
    TrackingManager::InterstitialShow();
    // The platform is ready, yet nothing is out: the calls only queue, and sending is left to the
    // frame step.
    EXPECT_TRUE(AnalyticsNames().empty());
    const std::vector<std::string> order{"IMPRESSION_SPIN", "WATCH_AD_CHEST", "interstial_show"};
    // After frame n exactly the first n names are out; after frame 2 these are IMPRESSION_SPIN and
    // WATCH_AD_CHEST.
    for (std::size_t n = 1; n <= 3; ++n) {
        Frames(1);
        ASSERT_EQ(AnalyticsNames(), std::vector<std::string>(order.begin(), order.begin() + n)) << "frame " << n;
        ASSERT_EQ(AttributionNames(), std::vector<std::string>(order.begin(), order.begin() + n)) << "frame " << n;
    }
    // The queue is empty by now, so further frames must not send anything a second time.
    Frames(3);
    EXPECT_EQ(AnalyticsNames().size(), 3u);
    EXPECT_TRUE(AnalyticsParams(0).is_null()) << "no parameter array for a bare event";
    // A bare event looks different at each service: null for analytics, an empty object for
    // attribution.
    EXPECT_EQ(AttributionValues(0), Json::object());
}

TEST_F(TrackingTest, EventsWaitForThePlatformAndKeepTheirOrder) {
    TrackingManager::Impression("LOADING_START");
    Frames(5);
    EXPECT_TRUE(AnalyticsNames().empty());
    EXPECT_TRUE(AttributionNames().empty()) << "attribution also waits for the analytics platform";
    // The event is held, not dropped, while the flag is false.
    EXPECT_EQ(TrackingManager::m_api().firebaseQueue().size(), 1u);
    game::SystemVariable::firebaseReady = true;
    TrackingManager::Impression("LOADING_FINISH");
    // Both events may leave now, but one frame releases only the older one.
    Frames(1);
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"LOADING_START"});
    Frames(1);
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"LOADING_START", "LOADING_FINISH"}));
    EXPECT_EQ(AttributionNames(), (std::vector<std::string>{"LOADING_START", "LOADING_FINISH"}));
}

TEST_F(TrackingTest, InsideTheAuthoringToolNothingIsSent) {
    eng::Device::SetPlatform("LinuxEditor");
    // With the ready flag set, the platform name alone is what holds the events back.
    game::SystemVariable::firebaseReady = true;
    TrackingManager::Impression("IMPRESSION_SPIN");
    Frames(5);
    EXPECT_TRUE(AnalyticsNames().empty());
    EXPECT_TRUE(AttributionNames().empty());
}

TEST_F(TrackingTest, EarlyLevelStartsGoOutAtOnceBeforeTheQueuedEvent) {
    // World index 5 wraps to the third world: 50 levels come before it.
    TrackingManager::StartLevel(0, 5);
    // firebaseReady is still false here, so this numbered event can't have come through the queue.
    ASSERT_EQ(AnalyticsNames(), std::vector<std::string>{"LEVEL_START_50"});
    ASSERT_EQ(AttributionNames(), std::vector<std::string>{"LEVEL_START_50"});
    // 5 * 10 + 1 = 51. Together with 50 above, it marks the edge where the numbered event stops.
    TrackingManager::StartLevel(1, 5);
    EXPECT_EQ(AnalyticsNames().size(), 1u) << "index 51 sends only the queued event";
    game::SystemVariable::firebaseReady = true;
    Frames(4);
    // The queue adds one plain LEVEL_START for each call, so position 1 belongs to level 50 and
    // position 2 to level 51.
    ASSERT_EQ(AnalyticsNames(), (std::vector<std::string>{"LEVEL_START_50", "LEVEL_START", "LEVEL_START"}));
    EXPECT_EQ(AnalyticsParams(1), Json::parse(R"([{"name":"game_level","value":50}])"));
    EXPECT_TRUE(AnalyticsParams(2)[0]["value"].is_number_integer());
    // Attribution carries the level as the text "51", where analytics keeps an integer.
    EXPECT_EQ(AttributionValues(2), Json::parse(R"({"game_level":"51"})"));
}

TEST_F(TrackingTest, EarlyLevelCompletionsAreQueuedWithTheirNumber) {
    game::SystemVariable::firebaseReady = true;
    // Level 3 of world 1 is index 13 and gives two events, the numbered one first. The next call
    // is index 51 and gives only the plain one, so three events need three of the five frames.
    TrackingManager::CompleteLevel(3, 1);
    TrackingManager::CompleteLevel(1, 5);
    // Unlike a numbered start, a numbered completion waits for a frame even when the platform is
    // ready.
    EXPECT_TRUE(AnalyticsNames().empty());
    Frames(5);
    EXPECT_EQ(AnalyticsNames(), (std::vector<std::string>{"COMPLETE_LEVEL_13", "COMPLETE_LEVEL", "COMPLETE_LEVEL"}));
}

// Each event's name and values as both services receive them.
struct EventCase {
    // Held as a function, so the whole table is built before the first event is queued.
    std::function<void()> call;
    std::string name;
    const char* analytics;    // JSON of the parameter array, "null" for none
    const char* attribution;  // JSON of the text map
};

TEST_F(TrackingTest, EventsCarryTheirNamesAndTypedValues) {
    // ShowInterstitialBackHome takes no level and reads this state instead: level 4 of world 1
    // gives the "14" in its case.
    game::MainModel::InitGameInfo(4, 1, game::PlayMode::Normal);
    // Where a call takes two numbers, the level within the world comes first and the world second:
    // FailLevel(2, 1) reports 1 * 10 + 2 = 12. A level passed as text stays text for analytics
    // too, as with "14" for the cutscene. Some names are built from the argument: "fire_trail"
    // ends up in capitals in WATCH_AD_TRAIL_PET_FIRE_TRAIL.
    const std::vector<EventCase> cases = {
        {[] { TrackingManager::FailLevel(2, 1); }, "FAIL_LEVEL", R"([{"name":"game_level","value":12}])",
         R"({"game_level":"12"})"},
        {[] { TrackingManager::WatchAdsGameDezEzur(2, 1); }, "WATCH_AD_INGAME_X4_SIZE",
         R"([{"name":"game_level","value":12}])", R"({"game_level":"12"})"},
        {[] { TrackingManager::CutsceneBoardSave(0, 2); }, "IMPRESSION_INGAME_CUTSCENE_BOARD_SAVE",
         R"([{"name":"game_level","value":20}])", R"({"game_level":"20"})"},
        {[] { TrackingManager::ReviveLevel(9, 0); }, "WATCH_AD_REVIVE", R"([{"name":"game_level","value":9}])",
         R"({"game_level":"9"})"},
        {[] { TrackingManager::WatchAdReplayRun(7); }, "WATCH_AD_REPLAY_RUN", R"([{"name":"game_level","value":7}])",
         R"({"game_level":"7"})"},
        {[] { TrackingManager::ImpressionIdleChestIngame(2); }, "IMPRESSION_IDLE_CHEST_INGAME",
         R"([{"name":"idle_chest","value":2}])", R"({"idle_chest":"2"})"},
        {[] { TrackingManager::BuySpinGold(300); }, "BUY_SPIN_GOLD", R"([{"name":"value","value":300}])",
         R"({"value":"300"})"},
        {[] { TrackingManager::UnlockSkin("ninja"); }, "UNLOCK_SKIN", R"([{"name":"skin","value":"ninja"}])",
         R"({"skin":"ninja"})"},
        {[] { TrackingManager::WatchAdsDoCutScene("14"); }, "WATCH_AD_CUTSCENE_BOARD_BUTTON_ADS",
         R"([{"name":"game_level","value":"14"}])", R"({"game_level":"14"})"},
        {[] { TrackingManager::IngameAction("12_0"); }, "INGAME_ACTION", R"([{"name":"ingame_action","value":"12_0"}])",
         R"({"ingame_action":"12_0"})"},
        {[] { TrackingManager::StartLevelPremium(3, 1); }, "LEVEL_PREMIUM_START",
         R"([{"name":"level_premium","value":"w1-l3"}])", R"({"level_premium":"w1-l3"})"},
        {[] { TrackingManager::PetDecorUnlock("2", "lamp"); }, "PET_DECOR_UNLOCK",
         R"([{"name":"map","value":"2"},{"name":"deco_name","value":"lamp"}])", R"({"map":"2","deco_name":"lamp"})"},
        {[] { TrackingManager::ShowInterstitialPlay("INTERSTITIAL_PLAY_SELECT", 9); }, "INTERSTITIAL_PLAY_SELECT",
         R"([{"name":"game_level_str","value":"9"}])", R"({"game_level_str":"9"})"},
        {[] { TrackingManager::ShowInterstitialBackHome(); }, "INTERSTITIAL_BACK_HOME",
         R"([{"name":"event_name","value":"Normal"},{"name":"game_level_str","value":"14"}])",
         R"({"event_name":"Normal","game_level_str":"14"})"},
        {[] { TrackingManager::ShowInterstitialPlayEvent(game::PlayMode::RedBlue, 3, true); },
         "INTERSTITIAL_PLAY_EVENT_SELECT",
         R"([{"name":"event_name","value":"RedBlue"},{"name":"game_level_str","value":"3"}])",
         R"({"event_name":"RedBlue","game_level_str":"3"})"},
        {[] { TrackingManager::ShowInterstitialPlayEvent(game::PlayMode::Fly, 2, false); }, "INTERSTITIAL_PLAY_EVENT",
         R"([{"name":"event_name","value":"Fly"},{"name":"game_level_str","value":"2"}])",
         R"({"event_name":"Fly","game_level_str":"2"})"},
        {[] { TrackingManager::ShowInterstitialRestart("INTERSTITIAL_RESTART_LEVEL_DEAD", game::PlayMode::Run, 5); },
         "INTERSTITIAL_RESTART_LEVEL_DEAD",
         R"([{"name":"event_name","value":"Run"},{"name":"game_level_str","value":"5"}])",
         R"({"event_name":"Run","game_level_str":"5"})"},
        {[] { TrackingManager::WatchAdTrailPet("fire_trail"); }, "WATCH_AD_TRAIL_PET_FIRE_TRAIL", "null", "{}"},
        {[] { TrackingManager::WatchAdsBuyBooster("MAGNET"); }, "WATCH_AD_BUY_BOOSTER_MAGNET", "null", "{}"},
        {[] { TrackingManager::StartLevelRedBlue(4); }, "LEVEL_START_RB_4", "null", "{}"},
        {[] { TrackingManager::CompleteSurvivalLevel(8); }, "SURVIVAL_COMPLETE_8", "null", "{}"},
        {[] { TrackingManager::VideoRewardComplete(); }, "rewarded_show_complete", "null", "{}"},
        {[] { TrackingManager::ShowImpressionPubscaleRivive(); }, "IMPRESSION_PUBSCALE_RIVIVE", "null", "{}"},
    };
    game::SystemVariable::firebaseReady = true;
    for (auto& c : cases) c.call();
    // One event leaves per frame, so there must be at least as many frames as cases; the two spare
    // ones would bring out an event too many.
    Frames(static_cast<int>(cases.size()) + 2);
    // ASSERT, because the loop below reads the events by position.
    ASSERT_EQ(AnalyticsNames().size(), cases.size());
    ASSERT_EQ(AttributionNames().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(AnalyticsNames()[i], cases[i].name);
        // Compared as text, because the JSON library's == treats 12 and 12.0 as equal, while their
        // dumps differ. This catches an integer that has turned into a float.
        EXPECT_EQ(AnalyticsParams(i).dump(), Json::parse(cases[i].analytics).dump());
        EXPECT_EQ(AttributionNames()[i], cases[i].name);
        // Plain equality is enough here: the expected values are texts, and a JSON text never
        // equals a number.
        EXPECT_EQ(AttributionValues(i), Json::parse(cases[i].attribution));
    }
}

TEST_F(TrackingTest, BackHomeOutsideNormalModeReportsTheRunsOwnLevel) {
    // The same level 4 and world 1 give "14" in normal mode. In Survival the world is not counted
    // in, and "4" is reported.
    game::MainModel::InitGameInfo(4, 1, game::PlayMode::Survival);
    game::SystemVariable::firebaseReady = true;
    TrackingManager::ShowInterstitialBackHome();
    Frames(3);
    ASSERT_EQ(AttributionNames().size(), 1u);
    EXPECT_EQ(AttributionValues(0), Json::parse(R"({"event_name":"Survival","game_level_str":"4"})"));
}

TEST_F(TrackingTest, AdRevenueWithoutAValueReportsZeroEverywhere) {
    // The revenue field is left unset. It has to come out as the text "0" in the attribution
    // event, as 0.0 in the revenue call and as a float for analytics.
    svc::ImpressionData d;
    d.adNetwork = "netA";
    d.adUnit = "unitA";
    d.instanceName = "inst";
    d.adFormat = "BANNER";
    d.country = "VN";
    d.placement = "home";
    d.precision = "estimated";
    // A null report is ignored: the single event and the single revenue call checked below both
    // come from d.
    TrackingManager::AdsImpression(nullptr);
    TrackingManager::AdsImpression(&d);
    // Attribution gets the report at once.
    ASSERT_EQ(AttributionNames(), std::vector<std::string>{"ad_impression"});
    EXPECT_EQ(AttributionValues(0), Json::parse(R"({"ad_platform":"Standin","ad_source":"netA","ad_unit_name":"unitA",
        "ad_format":"inst","currency":"USD","value":"0","precision":"estimated"})"));
    auto revenue = Calls::Of("attribution", "LogAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].args["networkName"], "standin");
    EXPECT_EQ(revenue[0].args["mediationNetwork"], "Standin");
    EXPECT_EQ(revenue[0].args["currency"], "USD");
    EXPECT_EQ(revenue[0].args["amount"], 0.0);
    // The fields change names on the way: "ad_unit" holds adFormat and "ad_type" holds adNetwork,
    // while the event above puts instanceName under "ad_format".
    EXPECT_EQ(revenue[0].args["extra"],
              Json::parse(R"({"country":"VN","ad_unit":"BANNER","ad_type":"netA","placement":"home"})"));
    game::SystemVariable::firebaseReady = true;
    Frames(4);
    // One report gives two analytics events, first the full one, then one with only currency and
    // value.
    ASSERT_EQ(AnalyticsNames(), (std::vector<std::string>{"ad_impression", "ad_impression_tobrel"}));
    Json p = AnalyticsParams(0);
    std::vector<std::string> names;
    for (auto& e : p) names.push_back(e["name"]);
    // The parameters are an array, so their order is part of the check, and the value sits at
    // index 5.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency",
                                               "value", "precision"}));
    // Needed beside the equality check, which an integer 0 would pass as well.
    EXPECT_TRUE(p[5]["value"].is_number_float());
    EXPECT_EQ(p[5]["value"], 0.0);
    EXPECT_EQ(AnalyticsParams(1).dump(), Json::parse(R"([{"name":"currency","value":"USD"},{"name":"value","value":0.0}])").dump());
}

TEST_F(TrackingTest, AdRevenueValueGoesAsAFloatAndAsText) {
    svc::ImpressionData d;
    d.revenue = 0.0125;
    TrackingManager::AdsImpression(&d);
    // No frame has run, so this was sent inside the call. The text has no padding; std::to_string
    // would have given "0.012500".
    EXPECT_EQ(AttributionValues(0)["value"], "0.0125");
    EXPECT_DOUBLE_EQ(Calls::Of("attribution", "LogAdRevenue").at(0).args["amount"].get<double>(), 0.0125);
}

} // namespace
} // namespace test
