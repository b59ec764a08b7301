#include "services/TrackingManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using game::AnalyticsParam;
using game::TrackingManager;

class TrackingTest : public ServicesTest {
protected:
    static std::vector<AnalyticsParam> P(std::vector<AnalyticsParam> p) { return p; }
};

TEST_F(TrackingTest, ThreeCallsInOneFrameGoOutOnThreeFramesInOrder) {
    game::SystemVariable::firebaseReady = true;
    TrackingManager::Impression("IMPRESSION_SPIN");
    TrackingManager::WatchAds("WATCH_AD_CHEST");
    TrackingManager::InterstitialShow();
    EXPECT_TRUE(analytics.calls.empty());
    Frames(5);
    const std::vector<std::string> order{"IMPRESSION_SPIN", "WATCH_AD_CHEST", "interstial_show"};
    ASSERT_EQ(analytics.names(), order);
    ASSERT_EQ(attribution.names(), order);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(analytics.calls[i].frame, analytics.calls[i - 1].frame + 1);
        EXPECT_EQ(attribution.events[i].frame, attribution.events[i - 1].frame + 1);
    }
    EXPECT_FALSE(analytics.calls[0].params.has_value()) << "no parameter array for a bare event";
    EXPECT_TRUE(attribution.events[0].values.empty());
}

TEST_F(TrackingTest, EventsWaitForThePlatformAndKeepTheirOrder) {
    TrackingManager::Impression("LOADING_START");
    Frames(5);
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_TRUE(attribution.events.empty()) << "attribution also waits for the analytics platform";
    EXPECT_EQ(TrackingManager::m_api().firebaseQueue().size(), 1u);
    game::SystemVariable::firebaseReady = true;
    TrackingManager::Impression("LOADING_FINISH");
    Frames(3);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"LOADING_START", "LOADING_FINISH"}));
    EXPECT_EQ(attribution.names(), (std::vector<std::string>{"LOADING_START", "LOADING_FINISH"}));
}

TEST_F(TrackingTest, InsideTheAuthoringToolNothingIsSent) {
    eng::Device::SetPlatform("LinuxEditor");
    game::SystemVariable::firebaseReady = true;
    TrackingManager::Impression("IMPRESSION_SPIN");
    Frames(5);
    EXPECT_TRUE(analytics.calls.empty());
    EXPECT_TRUE(attribution.events.empty());
}

TEST_F(TrackingTest, EarlyLevelStartsGoOutAtOnceBeforeTheQueuedEvent) {
    // World index 5 wraps to the third world: 50 levels come before it.
    TrackingManager::StartLevel(0, 5);
    ASSERT_EQ(analytics.names(), std::vector<std::string>{"LEVEL_START_50"});
    ASSERT_EQ(attribution.names(), std::vector<std::string>{"LEVEL_START_50"});
    TrackingManager::StartLevel(1, 5);
    EXPECT_EQ(analytics.calls.size(), 1u) << "index 51 sends only the queued event";
    game::SystemVariable::firebaseReady = true;
    Frames(4);
    ASSERT_EQ(analytics.names(), (std::vector<std::string>{"LEVEL_START_50", "LEVEL_START", "LEVEL_START"}));
    EXPECT_EQ(*analytics.calls[1].params, P({{"game_level", 50LL}}));
    EXPECT_EQ(*analytics.calls[2].params, P({{"game_level", 51LL}}));
    EXPECT_EQ(attribution.events[2].values, (game::TextMap{{"game_level", "51"}}));
}

TEST_F(TrackingTest, EarlyLevelCompletionsAreQueuedWithTheirNumber) {
    game::SystemVariable::firebaseReady = true;
    TrackingManager::CompleteLevel(3, 1);
    TrackingManager::CompleteLevel(1, 5);
    Frames(5);
    EXPECT_EQ(analytics.names(), (std::vector<std::string>{"COMPLETE_LEVEL_13", "COMPLETE_LEVEL", "COMPLETE_LEVEL"}));
}

// Each event's name and values as both services receive them.
struct EventCase {
    std::function<void()> call;
    std::string name;
    std::optional<std::vector<AnalyticsParam>> analytics;
    game::TextMap attribution;
};

TEST_F(TrackingTest, EventsCarryTheirNamesAndTypedValues) {
    game::MainModel::InitGameInfo(4, 1, game::PlayMode::Normal);
    const std::vector<EventCase> cases = {
        {[] { TrackingManager::FailLevel(2, 1); }, "FAIL_LEVEL", P({{"game_level", 12LL}}), {{"game_level", "12"}}},
        {[] { TrackingManager::WatchAdsGameDezEzur(2, 1); }, "WATCH_AD_INGAME_X4_SIZE", P({{"game_level", 12LL}}),
         {{"game_level", "12"}}},
        {[] { TrackingManager::CutsceneBoardSave(0, 2); }, "IMPRESSION_INGAME_CUTSCENE_BOARD_SAVE",
         P({{"game_level", 20LL}}), {{"game_level", "20"}}},
        {[] { TrackingManager::WatchAdReplayRun(7); }, "WATCH_AD_REPLAY_RUN", P({{"game_level", 7LL}}),
         {{"game_level", "7"}}},
        {[] { TrackingManager::ImpressionIdleChestIngame(2); }, "IMPRESSION_IDLE_CHEST_INGAME",
         P({{"idle_chest", 2LL}}), {{"idle_chest", "2"}}},
        {[] { TrackingManager::BuySpinGold(300); }, "BUY_SPIN_GOLD", P({{"value", 300LL}}), {{"value", "300"}}},
        {[] { TrackingManager::UnlockSkin("ninja"); }, "UNLOCK_SKIN", P({{"skin", std::string("ninja")}}),
         {{"skin", "ninja"}}},
        {[] { TrackingManager::WatchAdsDoCutScene("14"); }, "WATCH_AD_CUTSCENE_BOARD_BUTTON_ADS",
         P({{"game_level", std::string("14")}}), {{"game_level", "14"}}},
        {[] { TrackingManager::IngameAction("12_0"); }, "INGAME_ACTION", P({{"ingame_action", std::string("12_0")}}),
         {{"ingame_action", "12_0"}}},
        {[] { TrackingManager::StartLevelPremium(3, 1); }, "LEVEL_PREMIUM_START",
         P({{"level_premium", std::string("w1-l3")}}), {{"level_premium", "w1-l3"}}},
        {[] { TrackingManager::PetDecorUnlock("2", "lamp"); }, "PET_DECOR_UNLOCK",
         P({{"map", std::string("2")}, {"deco_name", std::string("lamp")}}), {{"map", "2"}, {"deco_name", "lamp"}}},
        {[] { TrackingManager::ShowInterstitialPlay("INTERSTITIAL_PLAY_SELECT", 9); }, "INTERSTITIAL_PLAY_SELECT",
         P({{"game_level_str", std::string("9")}}), {{"game_level_str", "9"}}},
        {[] { TrackingManager::ShowInterstitialBackHome(); }, "INTERSTITIAL_BACK_HOME",
         P({{"event_name", std::string("Normal")}, {"game_level_str", std::string("14")}}),
         {{"event_name", "Normal"}, {"game_level_str", "14"}}},
        {[] { TrackingManager::ShowInterstitialPlayEvent(game::PlayMode::RedBlue, 3, true); },
         "INTERSTITIAL_PLAY_EVENT_SELECT",
         P({{"event_name", std::string("RedBlue")}, {"game_level_str", std::string("3")}}),
         {{"event_name", "RedBlue"}, {"game_level_str", "3"}}},
        {[] { TrackingManager::ShowInterstitialRestart("INTERSTITIAL_RESTART_LEVEL_DEAD", game::PlayMode::Run, 5); },
         "INTERSTITIAL_RESTART_LEVEL_DEAD",
         P({{"event_name", std::string("Run")}, {"game_level_str", std::string("5")}}),
         {{"event_name", "Run"}, {"game_level_str", "5"}}},
        {[] { TrackingManager::WatchAdTrailPet("fire_trail"); }, "WATCH_AD_TRAIL_PET_FIRE_TRAIL", std::nullopt, {}},
        {[] { TrackingManager::WatchAdsBuyBooster("MAGNET"); }, "WATCH_AD_BUY_BOOSTER_MAGNET", std::nullopt, {}},
        {[] { TrackingManager::StartLevelRedBlue(4); }, "LEVEL_START_RB_4", std::nullopt, {}},
        {[] { TrackingManager::VideoRewardComplete(); }, "rewarded_show_complete", std::nullopt, {}},
        {[] { TrackingManager::ShowImpressionPubscaleRivive(); }, "IMPRESSION_PUBSCALE_RIVIVE", std::nullopt, {}},
    };
    game::SystemVariable::firebaseReady = true;
    for (auto& c : cases) c.call();
    Frames(static_cast<int>(cases.size()) + 2);
    ASSERT_EQ(analytics.calls.size(), cases.size());
    ASSERT_EQ(attribution.events.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(analytics.calls[i].name, cases[i].name);
        EXPECT_EQ(analytics.calls[i].params, cases[i].analytics);
        EXPECT_EQ(attribution.events[i].name, cases[i].name);
        EXPECT_EQ(attribution.events[i].values, cases[i].attribution);
    }
}

TEST_F(TrackingTest, BackHomeOutsideNormalModeReportsTheRunsOwnLevel) {
    game::MainModel::InitGameInfo(4, 1, game::PlayMode::Survival);
    game::SystemVariable::firebaseReady = true;
    TrackingManager::ShowInterstitialBackHome();
    Frames(3);
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].values, (game::TextMap{{"event_name", "Survival"}, {"game_level_str", "4"}}));
}

TEST_F(TrackingTest, AdRevenueWithoutAValueReportsZeroEverywhere) {
    game::ImpressionData d;
    d.adNetwork = "netA";
    d.mediationAdUnitName = "unitA";
    d.instanceName = "inst";
    d.adFormat = "banner";
    d.country = "VN";
    d.placement = "home";
    d.precision = "estimated";
    TrackingManager::AdsImpression(nullptr);
    TrackingManager::AdsImpression(&d);
    // Attribution gets the report at once.
    ASSERT_EQ(attribution.events.size(), 1u);
    EXPECT_EQ(attribution.events[0].name, "ad_impression");
    EXPECT_EQ(attribution.events[0].values.at("value"), "0");
    EXPECT_EQ(attribution.events[0].values.at("ad_platform"), "MediationX");
    ASSERT_EQ(attribution.revenues.size(), 1u);
    EXPECT_EQ(attribution.revenues[0].network, "mediationx");
    EXPECT_EQ(attribution.revenues[0].mediation, "MediationX");
    EXPECT_EQ(attribution.revenues[0].currency, "USD");
    EXPECT_EQ(attribution.revenues[0].amount, 0.0);
    EXPECT_EQ(attribution.revenues[0].extra,
              (game::TextMap{{"country", "VN"}, {"ad_unit", "banner"}, {"ad_type", "netA"}, {"placement", "home"}}));
    game::SystemVariable::firebaseReady = true;
    Frames(4);
    ASSERT_EQ(analytics.names(), (std::vector<std::string>{"ad_impression", "ad_impression_tobrel"}));
    EXPECT_EQ(*analytics.calls[0].params, P({{"ad_platform", std::string("MediationX")},
                                               {"ad_source", std::string("netA")},
                                               {"ad_unit_name", std::string("unitA")},
                                               {"ad_format", std::string("inst")},
                                               {"currency", std::string("USD")},
                                               {"value", 0.0},
                                               {"precision", std::string("estimated")}}));
    EXPECT_EQ(*analytics.calls[1].params, P({{"currency", std::string("USD")}, {"value", 0.0}}));
}

TEST_F(TrackingTest, AdRevenueValueGoesAsAFloatAndAsText) {
    game::ImpressionData d;
    d.revenue = 0.0125;
    TrackingManager::AdsImpression(&d);
    EXPECT_EQ(attribution.events[0].values.at("value"), "0.0125");
    EXPECT_DOUBLE_EQ(attribution.revenues[0].amount, 0.0125);
}

} // namespace
} // namespace test
