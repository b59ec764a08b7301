/*
 * Checks the static controllers that sit between callers and the model: a call changes MainModel,
 * writes to PrefStore and raises an event that other code listens to. The tests subscribe lambdas
 * that note the arguments, the order and, where it matters, what the model or the store already
 * holds at the moment of the raise. Since all of this state is static, the expected numbers build
 * on a known start, such as three hearts and skin "161" worn. HomeHubTest adds a small
 * configuration with one skin for sale.
 */
#include "CoreFixture.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"

#include <string>
#include <vector>

using namespace game;
using eng::PrefStore;

namespace coretest {
namespace {

using HubTest = CoreTest;

// An event with no handlers is a normal case: raising it must neither fail nor write a line to the
// log.
TEST_F(HubTest, RaiseWithoutSubscribersDoesNothing) {
    SystemController::InitFirebase();
    SystemController::ShowNotice("x");
    MainController::OpenPopup(PopupType::Pause, true);
    EXPECT_TRUE(log.lines().empty());
}

struct Counter {
    int runs = 0;
    void OnInit() { ++runs; }
};

// Subscriptions are not merged: the same object and method added twice runs twice. Remove takes
// away one of them, so the second raise adds one run and the total goes from 2 to 3.
TEST_F(HubTest, TwiceSubscribedRunsTwiceAndOneRemovalLeavesOne) {
    Counter c;
    SystemController::initAdsEvent.Add(&c, &Counter::OnInit);
    SystemController::initAdsEvent.Add(&c, &Counter::OnInit);
    SystemController::InitAds();
    EXPECT_EQ(c.runs, 2);
    SystemController::initAdsEvent.Remove(&c, &Counter::OnInit);
    SystemController::InitAds();
    EXPECT_EQ(c.runs, 3);
}

// Raising is synchronous. The first outer handler raises another event, and both inner handlers
// finish before that call returns, so "outer-2" comes last. A handler may therefore rely on the
// effects of whatever it raised itself.
TEST_F(HubTest, NestedRaiseFinishesBeforeTheOuterHandlersContinue) {
    std::vector<std::string> order;
    SystemController::initBundleEvent.Add([&] {
        order.push_back("outer-1");
        SystemController::ActiveLoading(true);
    });
    SystemController::initBundleEvent.Add([&] { order.push_back("outer-2"); });
    SystemController::activeLoadingEvent.Add([&](bool) { order.push_back("inner-1"); });
    SystemController::activeLoadingEvent.Add([&](bool) { order.push_back("inner-2"); });
    SystemController::InitBundle();
    EXPECT_EQ(order, (std::vector<std::string>{"outer-1", "inner-1", "inner-2", "outer-2"}));
}

// Called twice on purpose: once with the flag as it stands at the start, and once with it set, to
// show that the call clears it and does not toggle it.
TEST_F(HubTest, CancelUpdateClearsTheFlagAndLeavesItFalse) {
    SystemController::CancelUpdate();
    EXPECT_FALSE(SystemVariable::updateReady);
    SystemVariable::updateReady = true;
    SystemController::CancelUpdate();
    EXPECT_FALSE(SystemVariable::updateReady);
}

class HomeHubTest : public CoreTest {
protected:
    // The base setup runs first and the configuration is loaded on top of it. Skin "12" at 100
    // coins is what the purchase tests buy.
    void SetUp() override {
        CoreTest::SetUp();
        MainModel::LoadConfig(R"({"coin_skins": [{"price": 100, "skin": "12"}]})");
    }
};

// The change is added as it is: 40 - 50 gives -10, and that negative total is both stored and sent
// to the handlers. Checking that the coins suffice is left to the callers that sell something.
TEST_F(HomeHubTest, UpdateCoinSavesBeforeRaisingAndDoesNotClamp) {
    MainModel::totalCoin = 40;
    std::vector<int> totals;
    int savedSeen = 0, notified = 0;
    MainController::updateCoinEvent.Add([&](int total) {
        totals.push_back(total);
        // Read inside the handler, so it shows what was stored before the raise. The default of
        // 999 would give away a key that had not been written yet.
        savedSeen = PrefStore::GetInt(DataKey::USER_COIN, 999);
    });
    MainController::notifyRewardsEvent.Add([&] { ++notified; });
    MainController::UpdateCoin(-50);
    EXPECT_EQ(MainModel::totalCoin, -10);
    EXPECT_EQ(totals, std::vector<int>{-10});
    EXPECT_EQ(savedSeen, -10);
    EXPECT_EQ(notified, 1);
}

TEST_F(HomeHubTest, SimulatedCountersChangeOnlyTheShownValue) {
    MainModel::UpdateTotalCoin(70);
    std::vector<int> coins, hearts;
    MainController::updateCoinEvent.Add([&](int v) { coins.push_back(v); });
    MainController::updateHeartEvent.Add([&](int v) { hearts.push_back(v); });
    // The simulated calls only hand a number to the display handlers. The total of 70 coins, its
    // stored copy and the 3 hearts must stay as they are, or a counting animation would alter the
    // player's balance.
    MainController::SimulateUpdateCoin(55);
    MainController::SimulateUpdateHeart(2);
    EXPECT_EQ(coins, std::vector<int>{55});
    EXPECT_EQ(hearts, std::vector<int>{2});
    EXPECT_EQ(MainModel::totalCoin, 70);
    EXPECT_EQ(PrefStore::GetInt(DataKey::USER_COIN), 70);
    EXPECT_EQ(MainModel::totalHeart, 3);
}

// The bonus events carry the amount given, not the new total. The handlers also look at the store
// or the model during the raise, which shows that the change came first: 3 hearts plus 2 are
// already stored as 5, and 300 coins are already in the total.
TEST_F(HomeHubTest, BonusWrappersRaiseTheAmountAfterTheModelChanged) {
    int heartAmount = 0, heartTotalSeen = 0, coinAmount = 0, coinTotalSeen = 0, tokenAmount = 0;
    MainController::bonusHeartEvent.Add([&](int h) {
        heartAmount = h;
        heartTotalSeen = PrefStore::GetInt(DataKey::USER_HEART);
    });
    MainController::bonusCoinEvent.Add([&](int c) {
        coinAmount = c;
        coinTotalSeen = MainModel::totalCoin;
    });
    MainController::bonusAdsTokenEvent.Add([&](int t) { tokenAmount = t; });
    MainController::BonusHeart(2);
    MainController::BonusCoin(300);
    MainController::BonusAdsToken(4);
    EXPECT_EQ(heartAmount, 2);
    EXPECT_EQ(heartTotalSeen, 5);
    EXPECT_EQ(coinAmount, 300);
    EXPECT_EQ(coinTotalSeen, 300);
    EXPECT_EQ(tokenAmount, 4);
    EXPECT_EQ(PrefStore::GetInt(DataKey::USER_ADS_TOKEN), 4);
}

// A bonus is added to the stored count, so 3 magnets plus 2 are saved as 5, while the handler is
// told 2. The gold potion starts with nothing stored and ends at 1.
TEST_F(HomeHubTest, BoosterBonusesAddToTheStoredCounts) {
    PlayerPrefController::SetBoosterAmount(BoosterType::Magnet, 3);
    int magnet = 0, potion = 0;
    MainController::bonusMagnetEvent.Add([&](int m) { magnet = m; });
    MainController::bonusGoldPotionEvent.Add([&](int p) { potion = p; });
    MainController::BonusMagnet(2);
    MainController::BonusGoldPotion(1);
    EXPECT_EQ(PrefStore::GetInt("Magnet"), 5);
    EXPECT_EQ(magnet, 2);
    EXPECT_EQ(PlayerPrefController::GetBoosterAmount(BoosterType::GoldPotion), 1);
    EXPECT_EQ(potion, 1);
}

// Unlike coins, spins stop at zero: 2 - 5 is stored as 0 and not as -3. The default of -1 in the
// read tells a written 0 from a missing key. The event is raised even though the change was cut
// short.
TEST_F(HomeHubTest, UpdateSpinNeverGoesBelowZero) {
    MainModel::spinQuatity = 2;
    int raised = 0;
    MainController::updateSpinEvent.Add([&] { ++raised; });
    MainController::UpdateSpin(-5);
    EXPECT_EQ(MainModel::spinQuatity, 0);
    EXPECT_EQ(PrefStore::GetInt(DataKey::SPIN_QUANTITY, -1), 0);
    EXPECT_EQ(raised, 1);
}

TEST_F(HomeHubTest, BuyCoinSkinNeedsTheCoinsAndOwnsASkinOnce) {
    std::vector<std::string> storeUpdates, tracked;
    HomeTracking::unlockSkin = [&](const std::string& s) { tracked.push_back(s); };
    MainController::updateStoreSkinEvent.Add([&](std::string s) { storeUpdates.push_back(s); });
    // With 50 coins against a price of 100 the call must change nothing: no skin, and no store
    // event.
    MainModel::totalCoin = 50;
    MainController::BuyCoinSkin(100, "12");
    EXPECT_FALSE(MainModel::IsSkinUnlock("12"));
    EXPECT_TRUE(storeUpdates.empty());

    MainModel::totalCoin = 250;
    MainController::BuyCoinSkin(100, "12");
    MainController::BuyCoinSkin(100, "12");  // owned: not sold twice
    // Only the first of the two calls charges: 250 - 100 = 150. The owned skins are stored as one
    // comma-separated text that begins with the starting skin, and the second call adds neither an
    // entry, an event nor a tracking record.
    EXPECT_EQ(MainModel::totalCoin, 150);
    EXPECT_EQ(PrefStore::GetString(DataKey::UNLOCK_SKINS), "161,12");
    EXPECT_EQ(storeUpdates, (std::vector<std::string>{"12"}));
    EXPECT_EQ(tracked.size(), 1u);
    MainController::BuyCoinSkin(0, "12");  // a grant of an owned skin adds no second entry
    EXPECT_EQ(PrefStore::GetString(DataKey::UNLOCK_SKINS), "161,12");
    EXPECT_EQ(MainModel::totalCoin, 150);
}

// A price at or below zero (damaged content, a remote value, a counter) would pay coins or give for
// nothing: every purchase refuses it and says so. A skin or a trail pet at 0 stays a grant.
TEST_F(HomeHubTest, APurchaseAtAPriceBelowOneIsRefused) {
    MainModel::totalCoin = 100;
    MainController::BuyLuckySpinGold(-2000);
    MainController::BuyLuckySpinGold(0);
    MainController::BuyPassiveSkillPet(2, -50);
    MainController::BuyCoinSkin(-500, "12");
    EXPECT_EQ(MainModel::totalCoin, 100);
    EXPECT_EQ(MainModel::spinCounter, 0);
    EXPECT_FALSE(MainModel::IsSkinUnlock("12"));
    // One line for each refused call: the prices -2000, 0, -50 and -500.
    EXPECT_EQ(log.Count("not a price; the purchase is refused"), 4u);
    EXPECT_FALSE(MainModel::IsTrailPetUnlock("2"));
    MainController::BuyPassiveSkillPet(2, 0);  // how the trail-pet popup gives one: no coins move
    EXPECT_TRUE(MainModel::IsTrailPetUnlock("2"));
    EXPECT_EQ(MainModel::totalCoin, 100);
    // Having exactly the price is enough: 100 coins pay for a spin at 100 and leave 0. It also
    // shows that the earlier refusals did not block later purchases.
    MainController::BuyLuckySpinGold(100);
    EXPECT_EQ(MainModel::totalCoin, 0);
    EXPECT_EQ(MainModel::spinCounter, 1);
}

// Handlers get the skin being taken off first and the new one second, so the old one has to be
// read before the model changes.
TEST_F(HomeHubTest, SelectSkinRaisesPreviousAndCurrent) {
    std::vector<std::pair<std::string, std::string>> changes;
    MainController::changeSkinEvent.Add([&](std::string a, std::string b) { changes.emplace_back(a, b); });
    MainController::SelectSkin("8");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(std::string("161"), std::string("8")));
    EXPECT_EQ(PrefStore::GetString(DataKey::CURRENT_SKIN), "8");
}

// The first trial stores the worn skin so that it can be given back, and starts the counter from
// the remote value, which replaces the 1 set here.
TEST_F(HomeHubTest, TrySkinRemembersTheFirstSkinAndSetsTheCounter) {
    RemoteConfig::levelCountTrySkin = 4;
    MainModel::trySkinCounter = 1;
    MainController::TrySkin("50", false);
    EXPECT_EQ(MainModel::m_oldSkin, "161");
    EXPECT_EQ(MainModel::trySkinCounter, 4);
    EXPECT_EQ(MainModel::currentSkin(), "50");

    // A second trial keeps the first remembered skin and leaves the counter.
    MainModel::trySkinCounter = 2;
    MainController::TrySkin("51", false);
    // Remembering "50" here would hand the player a trial skin at the end, so the first remembered
    // skin has to stay. The counter stays at 2 rather than starting again from 4.
    EXPECT_EQ(MainModel::m_oldSkin, "161");
    EXPECT_EQ(MainModel::trySkinCounter, 2);
    EXPECT_EQ(MainModel::currentSkin(), "51");
}

// An owned skin has nothing to give back, so no old skin is remembered and no trial counter
// starts. With true as the second argument the tracking hook is still told about it.
TEST_F(HomeHubTest, TryingAnOwnedSkinOnlySelectsIt) {
    MainModel::BuySkin("12");
    MainModel::trySkinCounter = 0;
    std::vector<std::string> tracked;
    HomeTracking::watchAdsTrySkin = [&](const std::string& s) { tracked.push_back(s); };
    MainController::TrySkin("12", true);
    EXPECT_FALSE(MainModel::hasOldSkin());
    EXPECT_EQ(MainModel::trySkinCounter, 0);
    EXPECT_EQ(MainModel::currentSkin(), "12");
    EXPECT_EQ(tracked, std::vector<std::string>{"12"});
}

TEST_F(HomeHubTest, TrailPetWrappers) {
    RemoteConfig::levelCountTryTrailPet = 3;
    int uiUpdates = 0;
    MainController::updatePassiveSkillPetUiEvent.Add([&] { ++uiUpdates; });
    MainController::TryPassiveSkillPet(2);
    // The remembered value is "-1" when no trail pet was worn before the trial. The ids are passed
    // as numbers but kept as text, so 2 becomes "2".
    EXPECT_EQ(MainModel::m_oldTrailPet, "-1");
    EXPECT_EQ(MainModel::tryTrailPetCounter, 3);
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "2");

    MainModel::totalCoin = 10;
    MainController::BuyPassiveSkillPet(1, 20);  // too dear: nothing
    EXPECT_FALSE(MainModel::IsTrailPetUnlock("1"));
    MainController::BuyPassiveSkillPet(1, 10);  // affordable: unlocked and worn, coins kept
    EXPECT_TRUE(MainModel::IsTrailPetUnlock("1"));
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "1");
    EXPECT_EQ(MainModel::totalCoin, 10);
    // One update for the trial and one for the purchase that went through; the one that was too
    // dear raises none.
    EXPECT_EQ(uiUpdates, 2);
}

TEST_F(HomeHubTest, BuyLuckySpinGold) {
    int spins = 0, tracked = 0;
    MainController::doLuckySpinEvent.Add([&] { ++spins; });
    HomeTracking::buySpinGold = [&](int price) { tracked = price; };
    // One coin short of the price, so no spin may start. With 1500 the price of 1000 is taken, 500
    // stay, and the tracking hook receives the price and not the balance.
    MainModel::totalCoin = 999;
    MainController::BuyLuckySpinGold(1000);
    EXPECT_EQ(spins, 0);
    MainModel::totalCoin = 1500;
    MainController::BuyLuckySpinGold(1000);
    EXPECT_EQ(spins, 1);
    EXPECT_EQ(tracked, 1000);
    EXPECT_EQ(MainModel::totalCoin, 500);
    EXPECT_EQ(MainModel::spinCounter, 1);
}

// A level result of 12 coins pays 60, five times the amount, and a chest claimed with 2 pays 2 *
// 1000. In both cases the coin event comes before the closing event, so whatever resets the screen
// sees coins already paid; the sum is 2060.
TEST_F(HomeHubTest, LevelAndChestRewardsPayThenReset) {
    MainModel::levelResult = std::make_shared<LevelResult>();
    MainModel::levelResult->coin = 12;
    std::vector<std::string> order;
    MainController::bonusCoinEvent.Add([&](int c) { order.push_back("coin " + std::to_string(c)); });
    MainController::resetUiEvent.Add([&] { order.push_back("reset"); });
    MainController::claimChestEvent.Add([&] { order.push_back("chest"); });
    RemoteConfig::chestReward = 1000;
    MainController::X2LevelReward();
    MainController::ClaimChestReward(2);
    EXPECT_EQ(order, (std::vector<std::string>{"coin 60", "reset", "coin 2000", "chest"}));
    EXPECT_EQ(MainModel::totalCoin, 2060);
}

TEST_F(HomeHubTest, UseAdsTokenWritesTheTokenKeyWithoutFlush) {
    MainModel::UpdateTotalAdsToken(3);
    // Taken after the three tokens are stored, so a flush caused by that setup does not count.
    // Using a token must then change the value in the store and leave it dirty, with the number of
    // commits unchanged.
    int commits = backend->commits;
    std::string used;
    MainController::useAdsTokenEvent.Add([&](std::string s) { used = s; });
    MainController::UseAdsToken("101");
    EXPECT_EQ(used, "101");
    EXPECT_EQ(MainModel::totalAdsToken, 2);
    EXPECT_EQ(PrefStore::GetInt(DataKey::USER_ADS_TOKEN), 2);
    EXPECT_EQ(backend->commits, commits);
    EXPECT_TRUE(PrefStore::Dirty());
}

// During the raise the list of introduced modes is still empty, so a handler can tell that this is
// the first time. The mode is written only afterwards, under its name.
TEST_F(HomeHubTest, IntroduceNewModeRecordsTheModeAfterRaising) {
    std::vector<std::size_t> listedDuringRaise;
    MainController::introduceNewModeEvent.Add(
        [&](PlayMode, bool) { listedDuringRaise.push_back(ConfigLoader::LoadIntroducedModes().size()); });
    MainController::IntroduceNewMode(PlayMode::RedBlue, true);
    EXPECT_EQ(listedDuringRaise, std::vector<std::size_t>{0});
    EXPECT_EQ(PrefStore::GetString(DataKey::MODE_INTRODUCED), "RedBlue");
}

// A full refresh sends the model's current values through the same events that single changes use.
// The whole sequence is compared, so moving one raise inside UpdateUI breaks this test. The result
// handler gets the object set here, and the world event comes last with true as its argument.
TEST_F(HomeHubTest, UpdateUIReplaysTheModelInOrder) {
    MainModel::SetCurrentSkin("8");
    MainModel::levelResult = std::make_shared<LevelResult>();
    std::vector<std::string> order;
    MainController::changeSkinEvent.Add([&](std::string prev, std::string cur) { order.push_back("skin '" + prev + "' " + cur); });
    MainController::updateLevelResultEvent.Add([&](std::shared_ptr<LevelResult> r) { order.push_back(r ? "result" : "no result"); });
    MainController::updateHeartEvent.Add([&](int h) { order.push_back("heart " + std::to_string(h)); });
    MainController::updateSpinEvent.Add([&] { order.push_back("spin"); });
    MainController::updateKeyTreasureEvent.Add([&] { order.push_back("key"); });
    MainController::worldChangeEvent.Add([&](bool init) { order.push_back(init ? "world init" : "world"); });
    MainController::UpdateUI();
    EXPECT_EQ(order, (std::vector<std::string>{"skin '' 8", "result", "heart 3", "spin", "key", "world init"}));
}

TEST_F(HomeHubTest, ShowWorldLevelsAlwaysOpensPageZero) {
    // Neither number is a value the call can send here, so a handler that never ran would be
    // noticed.
    std::pair<int, int> got{-1, -1};
    MainController::showWorldLevelsEvent.Add([&](int w, int p) { got = {w, p}; });
    MainController::ShowWorldLevels(2);
    EXPECT_EQ(got, std::make_pair(2, 0));
}

} // namespace
} // namespace coretest
