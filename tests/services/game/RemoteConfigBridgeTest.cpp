/*
 * Runs the whole remote-config path: platform start-up, sending defaults, fetching, then copying
 * the values into the game's static settings and the preference store. Script values stand for the
 * server's answer and must be set before InitFirebase.
 */
#include "services/RemoteConfigBridge.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using Json = nlohmann::json;

class RemoteBridgeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The bridge and the loaded counter are connected before the component exists, so no event
        // can be missed.
        game::ConnectRemoteConfig();
        game::SystemController::configLoadedEvent.Add([this] { ++loaded; });
        eng::GameObject::Create("remote")->AddComponent<game::RemoteConfig>();
    }
    int loaded = 0;
};

TEST_F(RemoteBridgeTest, FetchedValuesReachTheGameAndTheCache) {
    // Lists and tables travel as text. " 3,9 " is trimmed and split into "3" and "9"; level 5
    // falls in the range 1 to 10, so its delay is 30.
    Script::Set("remote.values", Json::parse(R"({"SHOW_INTER_AT_LEVEL": 7, "SHOW_APP_OPEN": true,
        "LEVELS_SHOW_RATE_US": " 3,9 ", "TIME_DELAY_SHOW_INTER": "{\"data\":[{\"level_start\":1,\"level_end\":10,\"time\":30}]}"})"));
    game::SystemController::InitFirebase();
    Frames(6);
    EXPECT_TRUE(game::SystemVariable::firebaseReady);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(game::RemoteConfig::levelShowInterstitial, 7);
    EXPECT_TRUE(game::RemoteConfig::showAppOpen);
    EXPECT_EQ(game::RemoteConfig::levelsShowRateUs, (std::vector<std::string>{"3", "9"}));
    EXPECT_EQ(game::RemoteConfig::interstitialTimes.GetTime(5), 30);
    EXPECT_EQ(eng::PrefStore::GetInt("SHOW_INTER_AT_LEVEL", 0), 7);
    // Defaults went over typed: flags as flags, numbers as numbers, lists as text.
    auto defaults = Calls::Of("remoteConfig", "SetDefaults");
    ASSERT_EQ(defaults.size(), 1u);
    const Json& d = defaults[0].args["defaults"];
    EXPECT_TRUE(d["SHOW_ADS_BANNER"].is_boolean());
    EXPECT_TRUE(d["LEVEL_SHOW_LUCKY_SPIN"].is_number_integer());
    EXPECT_TRUE(d["LEVELS_SHOW_SHOP_BOOSTER"].is_number_integer() || d["LEVELS_SHOW_SHOP_BOOSTER"].is_string());
    // A cache age of zero asks for new values instead of accepting recently fetched ones.
    EXPECT_EQ(Calls::Of("remoteConfig", "Fetch").at(0).args["cacheAgeSeconds"], 0.0);
}

// With the platform unavailable the loaded event must stay silent too, and the interstitial level
// keeps its value of 1.
TEST_F(RemoteBridgeTest, UnavailablePlatformKeepsTheCachedValuesAndSendsNothing) {
    Script::Set("analytics.available", false);
    game::SystemController::InitFirebase();
    Frames(6);
    EXPECT_FALSE(game::SystemVariable::firebaseReady);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(Calls::Count("remoteConfig", "Fetch"), 0u);
    EXPECT_EQ(game::RemoteConfig::levelShowInterstitial, 1);
}

} // namespace
} // namespace test
