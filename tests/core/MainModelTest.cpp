/*
 * Checks the player state kept in MainModel's static fields against the preferences it is loaded
 * from and saved to. LoadConfig reads each saved value, puts a default in place of a missing or
 * damaged one and writes the set back, so tests plant raw preferences before it and compare both
 * field and stored value after it. Update methods change a field by a signed delta and save; the
 * backend's commit count shows whether a save was flushed. The later tests cover the records of
 * one run, the interstitial gates, star totals and the store text.
 */
#include "CoreFixture.h"

#include "core/DataKey.h"

#include <map>
#include <variant>

using namespace game;
using eng::PrefStore;

namespace coretest {
namespace {

using MainModelTest = CoreTest;

TEST_F(MainModelTest, FirstLaunchStoresEveryDefaultOfTheSavedSet) {
    MainModel::LoadConfig("{}");
    EXPECT_FALSE(PrefStore::Dirty());  // flushed
    // The alternative held by the variant also fixes the stored type: an int entry is read with
    // GetInt, a string entry with GetString.
    const std::map<std::string, std::variant<int, std::string>> expected = {
        {"current-skin", "161"},
        {"old-skin", ""},
        {"unlock-skins", "161"},
        {"swapable-skin", ""},
        {"level-start-swap-skin", 0},
        {"got-unique-skins", "-1"},
        {"user-heart", 3},
        {"user-coin", 0},
        {"user-star", 0},
        {"user-coin-star", 0},
        {"user-coin-leaf", 5},
        {"spin-quantity", 1},
        {"key-quantity", 0},
        {"user-ads-token", 0},
        {"intro-world-target", "-1"},
        {"spin-counter", 0},
        {"try-skin-counter", 0},
        {"current-pet-passive-skill-trail", "-1"},
        {"try-pet-passive-skill-trail", ""},
        {"unlock-pet-passive-skill-trail", "-1"},
        {"old-pet-passive-skill-trail", ""},
        {"try-trail-pet-counter", 0},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(PrefStore::HasKey(key)) << key;
        // The fallbacks -999 and "<absent>" match no expected value, so a read that falls back
        // cannot pass by accident. That matters for the keys whose proper default is 0 or an empty
        // text.
        if (std::holds_alternative<int>(value)) EXPECT_EQ(PrefStore::GetInt(key, -999), std::get<int>(value)) << key;
        else EXPECT_EQ(PrefStore::GetString(key, "<absent>"), std::get<std::string>(value)) << key;
    }
    // The premium map is loaded but not written by the whole-set save.
    EXPECT_FALSE(PrefStore::HasKey(DataKey::PREMIUM_LEVEL_POINT));
    // The map is held by a pointer that is null until the load, so this check must stop the test
    // before the dereference.
    ASSERT_TRUE(MainModel::premiumPoints);
    EXPECT_TRUE(MainModel::premiumPoints->empty());
    EXPECT_EQ(MainModel::unlockSkins, std::vector<std::string>{"161"});
    EXPECT_TRUE(MainModel::IsTrailPetUnlock("-1"));
}

// Reads the statics without LoadConfig. The heart count is still 0 and the unlock list empty here;
// the 3 hearts and the unlocked "161" of a first launch come from the load.
TEST_F(MainModelTest, ValuesBeforeTheLoad) {
    EXPECT_EQ(MainModel::currentSkin(), "161");
    EXPECT_EQ(MainModel::m_currentTrailPet, "-1");
    EXPECT_EQ(MainModel::spinQuatity, 1);
    EXPECT_EQ(MainModel::totalHeart, 0);
    EXPECT_TRUE(MainModel::unlockSkins.empty());
    EXPECT_FALSE(MainModel::premiumPoints);
    EXPECT_EQ(MainModel::currentSceneType, SceneType::Game);
    EXPECT_EQ(MainModel::specialSkinTreasure, -1);
    EXPECT_EQ(MainModel::levelFreeLive, -1);
}

TEST_F(MainModelTest, ASavedPlayerLoadsBack) {
    PrefStore::SetString("current-skin", "8");
    PrefStore::SetString("unlock-skins", "161,8");
    PrefStore::SetInt("user-coin", 1234);
    // A stored 0 is a real value, not a missing one, so the load must not lift it to the default
    // of 3.
    PrefStore::SetInt("user-heart", 0);
    PrefStore::SetString("premium-level-point", "w0-l1:2");
    PrefStore::SetString("try-pet-passive-skill-trail", "3");
    MainModel::LoadConfig("{}");
    EXPECT_EQ(MainModel::currentSkin(), "8");
    EXPECT_EQ(MainModel::unlockSkins, (std::vector<std::string>{"161", "8"}));
    EXPECT_EQ(MainModel::totalCoin, 1234);
    EXPECT_EQ(MainModel::totalHeart, 0);
    EXPECT_EQ(MainModel::premiumPoints->Get("w0-l1"), 2);
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "3");  // the try slot wins while set
    // The load and its save leave the premium text as it was.
    EXPECT_EQ(PrefStore::GetString("premium-level-point"), "w0-l1:2");
}

TEST_F(MainModelTest, ADamagedSavedValueLoadsItsDefault) {
    // The types are crossed on purpose: text where a number belongs and a number where text
    // belongs. The intact coin count beside them shows that one damaged key does not cost the
    // player the others.
    PrefStore::SetString("user-heart", "three");
    PrefStore::SetInt("current-skin", 8);
    PrefStore::SetInt("user-coin", 40);
    MainModel::LoadConfig("{}");
    EXPECT_EQ(MainModel::totalHeart, 3);
    EXPECT_EQ(MainModel::currentSkin(), "161");
    EXPECT_EQ(MainModel::totalCoin, 40);
    EXPECT_TRUE(log.Contains("user-heart"));
    EXPECT_EQ(PrefStore::GetInt("user-heart"), 3);  // written back in its own encoding
}

// A count below zero cannot have been written by the game: it is damage, read as the default.
TEST_F(MainModelTest, ANegativeSavedCountLoadsItsDefaultWithAWarning) {
    struct Case {
        const char* key;
        int stored;
        // Points at the static field the key loads into, so one loop can check all rows.
        int* field;
        int expected;
    };
    // The leaf row holds the smallest int, written as a subtraction because 2147483648 does not
    // fit an int literal.
    const Case cases[] = {
        {"user-heart", -5, &MainModel::totalHeart, 3},
        {"user-coin", -1, &MainModel::totalCoin, 0},
        {"user-coin-leaf", -2147483647 - 1, &MainModel::totalCoinLeaf, 5},
        {"spin-quantity", -3, &MainModel::spinQuatity, 1},
        {"key-quantity", -1, &MainModel::keyQuantity, 0},
        {"user-ads-token", -9, &MainModel::totalAdsToken, 0},
        {"spin-counter", -3, &MainModel::spinCounter, 0},  // it sets the gold spin's price
    };
    // All rows are planted before a single load, so each default has to be chosen key by key.
    for (const Case& c : cases) PrefStore::SetInt(c.key, c.stored);
    PrefStore::SetInt("user-star", 0);  // the edges themselves are counts
    PrefStore::SetInt("user-coin-star", 2147483647);
    MainModel::LoadConfig("{}");
    for (const Case& c : cases) {
        EXPECT_EQ(*c.field, c.expected) << c.key;
        EXPECT_EQ(PrefStore::GetInt(c.key), c.expected) << c.key;  // the default is saved in its place
        // Exactly one warning for each key, and it carries the rejected number. The key is part of
        // the searched text, which keeps the two rows that both store -3 apart.
        EXPECT_EQ(log.Count(std::string("pref '") + c.key + "' holds " + std::to_string(c.stored)), 1u) << c.key;
    }
    EXPECT_EQ(MainModel::totalStar, 0);
    EXPECT_EQ(MainModel::totalCoinStar, 2147483647);
}

TEST_F(MainModelTest, GainsHoldAtTheLargestCountInsteadOfWrapping) {
    PrefStore::SetInt("user-coin", 2147483600);
    MainModel::LoadConfig("{}");
    // 2147483600 + 94 would be 2147483694, which is 47 above the largest int, so the total stops
    // at 2147483647. The surplus is not remembered: spending 47 then gives 2147483600 again.
    MainModel::UpdateTotalCoin(94);  // a level's coins
    EXPECT_EQ(MainModel::totalCoin, 2147483647);
    EXPECT_EQ(PrefStore::GetInt("user-coin"), 2147483647);
    MainModel::UpdateTotalCoin(-47);  // a spend afterwards is an ordinary spend
    EXPECT_EQ(MainModel::totalCoin, 2147483600);

    // The field is set directly, so the addition starts right at the limit and even a gain of 1
    // would overflow.
    MainModel::totalAdsToken = 2147483647;
    MainModel::UpdateTotalAdsToken(1);
    EXPECT_EQ(PrefStore::GetInt("user-ads-token"), 2147483647);
    MainModel::spinQuatity = 2147483647;
    MainModel::UpdateSpin(5);
    EXPECT_EQ(MainModel::spinQuatity, 2147483647);
    // Counters that may go below zero hold at the other end too.
    MainModel::trySkinCounter = -2147483647 - 1;
    // One below the smallest int would wrap to a large positive count; the value has to stay where
    // it is.
    MainModel::UpdateTrySkinCounter(-1);
    EXPECT_EQ(MainModel::trySkinCounter, -2147483647 - 1);
}

TEST_F(MainModelTest, CountersAddTheSignedDeltaAndSaveTheWholeSet) {
    MainModel::LoadConfig("{}");
    struct Case {
        // Each row ties an update method to the field it changes and the key it saves, so a method
        // wired to the wrong one of either fails under its own key name.
        void (*fn)(int);
        int* field;
        const char* key;
    };
    const Case cases[] = {
        {MainModel::UpdateHeart, &MainModel::totalHeart, "user-heart"},
        {MainModel::UpdateTotalCoin, &MainModel::totalCoin, "user-coin"},
        {MainModel::UpdateTotalStar, &MainModel::totalStar, "user-star"},
        {MainModel::UpdateTotalCoinStar, &MainModel::totalCoinStar, "user-coin-star"},
        {MainModel::UpdateTotalCoinLeaf, &MainModel::totalCoinLeaf, "user-coin-leaf"},
        {MainModel::UpdateSpinCounter, &MainModel::spinCounter, "spin-counter"},
        {MainModel::UpdateTrySkinCounter, &MainModel::trySkinCounter, "try-skin-counter"},
        {MainModel::UpdateTryTrailPetCounter, &MainModel::tryTrailPetCounter, "try-trail-pet-counter"},
    };
    for (const Case& c : cases) {
        // Taken afresh for each row because the defaults differ: hearts go from 3 to -4, leaf
        // coins from 5 to -2, the rest from 0 to -7.
        int before = *c.field;
        int commits = backend->commits;
        c.fn(-7);
        EXPECT_EQ(*c.field, before - 7) << c.key;  // no lower bound
        // The fallback 12345 shows that the value was really stored and not just absent.
        EXPECT_EQ(PrefStore::GetInt(c.key, 12345), before - 7) << c.key;
        // Asks for at least one more commit, so the number of flushes per update is left open.
        EXPECT_GT(backend->commits, commits) << c.key;
    }
}

TEST_F(MainModelTest, TreasureKeysAndAdsTokensStopAtZero) {
    MainModel::LoadConfig("{}");
    MainModel::UpdateKeyTreasure(2);
    // 2 - 7 is -5, which is held at 0. These two counts differ from the counters in the test
    // above, which may go negative.
    MainModel::UpdateKeyTreasure(-7);
    EXPECT_EQ(MainModel::keyQuantity, 0);
    EXPECT_EQ(PrefStore::GetInt("key-quantity", 12345), 0);
    MainModel::UpdateTotalAdsToken(1);
    // 1 - 3 would be -2; both the field and the stored value must read 0.
    MainModel::UpdateTotalAdsToken(-3);
    EXPECT_EQ(MainModel::totalAdsToken, 0);
    EXPECT_EQ(PrefStore::GetInt("user-ads-token", 12345), 0);
}

TEST_F(MainModelTest, UpdateSpinClampsAtZero) {
    MainModel::LoadConfig("{}");
    // The first launch grants one spin, so this makes 2, and taking 5 away ends at 0 instead of
    // -3.
    MainModel::UpdateSpin(1);
    EXPECT_EQ(MainModel::spinQuatity, 2);
    MainModel::UpdateSpin(-5);
    EXPECT_EQ(MainModel::spinQuatity, 0);
}

TEST_F(MainModelTest, AdsTokenAndFlowerAgeWriteOnlyTheirKey) {
    // No LoadConfig here: it would write every default, and the missing coin key could no longer
    // show that just one key was saved.
    MainModel::UpdateTotalAdsToken(2);
    EXPECT_EQ(PrefStore::GetInt("user-ads-token"), 2);
    EXPECT_FALSE(PrefStore::HasKey("user-coin"));
    // Nothing is left pending, so the single-key write was flushed by the method itself.
    EXPECT_FALSE(PrefStore::Dirty());
    MainModel::UpdateAgeFlowerPet(4);
    EXPECT_EQ(PrefStore::GetInt("flower-pet-age"), 4);
    // The age goes to the preference alone; the field of the same meaning keeps its 0.
    EXPECT_EQ(MainModel::ageFlowerPet, 0);
    EXPECT_FALSE(PrefStore::HasKey("user-coin"));
    EXPECT_FALSE(PrefStore::Dirty());
}

TEST_F(MainModelTest, TrialResetsFallBackToTheDefaults) {
    MainModel::LoadConfig("{}");
    MainModel::SetCurrentSkin("50");
    // No old skin has been put aside yet, so the reset has nothing to restore and falls back to
    // "161".
    MainModel::ResetOldSkin();
    EXPECT_EQ(MainModel::currentSkin(), "161");
    // The setter takes a number while the getter returns text, so the default comes back as "-1"
    // and not as an int.
    MainModel::SetCurrentPassiveSkillPet(2);
    MainModel::ResetOldTrailPet();
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "-1");

    // With a skin put aside the reset returns to that one, and it empties the slot so that the
    // next trial can use it.
    MainModel::SetOldSkin("8");
    MainModel::SetCurrentSkin("50");
    MainModel::ResetOldSkin();
    EXPECT_EQ(MainModel::currentSkin(), "8");
    EXPECT_FALSE(MainModel::hasOldSkin());
    // The emptied slot is stored as empty text, not deleted; "<absent>" would appear if the key
    // were gone.
    EXPECT_EQ(PrefStore::GetString("old-skin", "<absent>"), "");
}

TEST_F(MainModelTest, CanSaveOldSkinNeedsAStrangerSkinAndNoTrial) {
    MainModel::LoadConfig("{}");
    // "50" is not owned and no trial is running, so the old skin may be put aside. "161" is the
    // owned and worn skin, so there is nothing to try.
    EXPECT_TRUE(MainModel::CanSaveOldSkin("50"));
    EXPECT_FALSE(MainModel::CanSaveOldSkin("161"));
    // Once the slot is taken even a skin not owned is refused, or a second trial would overwrite
    // the skin to go back to.
    MainModel::SetOldSkin("161");
    EXPECT_FALSE(MainModel::CanSaveOldSkin("50"));
    EXPECT_FALSE(MainModel::CanSaveOldTrailPet("-1"));
    EXPECT_TRUE(MainModel::CanSaveOldTrailPet("2"));
}

TEST_F(MainModelTest, IntroWorldTargetAddsOnceButAlwaysFlushes) {
    MainModel::LoadConfig("{}");
    MainModel::UpdateLevelIntroWorldTarget("10");
    EXPECT_EQ(PrefStore::GetString("intro-world-target"), "-1,10");
    int commits = backend->commits;
    MainModel::introWorldTarget.push_back("unsaved");  // a pending change proves the whole set is written
    MainModel::UpdateLevelIntroWorldTarget("10");
    EXPECT_GT(backend->commits, commits);
    EXPECT_EQ(PrefStore::GetString("intro-world-target"), "-1,10,unsaved");
}

TEST_F(MainModelTest, LeaderBoardScores) {
    LeaderBoardScore s;
    // A new record starts at 300, the value InitGameInfo is also expected to hand out.
    EXPECT_EQ(s.times, 300);
    s.coins = 10;
    s.monsters = 2;
    s.stars = 3;
    s.times = 120;
    // The two scores differ by 120, which is the value of times: it counts in the total but not in
    // the displayed score.
    EXPECT_EQ(s.DisplayScore(), 1560);
    EXPECT_EQ(s.TotalScore(), 1680);
}

TEST_F(MainModelTest, ImmortalWindowByMode) {
    struct Case {
        PlayMode mode;
        // Seconds after the start of the window, which is set to 10 below; 0.4 is therefore
        // checked at 10.4. The rows place the end between 0.4 and 0.6 for Normal and between 0.9
        // and 1.1 for RedBlue, while Run has no window even at its first instant.
        double elapsed;
        bool immortal;
    };
    const Case cases[] = {
        {PlayMode::Normal, 0.4, true},  {PlayMode::Normal, 0.6, false}, {PlayMode::RedBlue, 0.9, true},
        {PlayMode::RedBlue, 1.1, false}, {PlayMode::Run, 0.0, false},   {PlayMode::Fly, -1.0, false},
        {PlayMode::Premium, 0.2, true},
    };
    for (const Case& c : cases) {
        GameInfo info(0, 0, 0, c.mode);
        info.startImmortalTime = 10;
        EXPECT_EQ(info.immortalAt(10 + c.elapsed), c.immortal) << ToString(c.mode) << " " << c.elapsed;
    }
}

TEST_F(MainModelTest, GameInfoKeys) {
    GameInfo info(2, 1, 0, PlayMode::Normal);
    EXPECT_EQ(info.health, 3);
    EXPECT_EQ(info.treasureKeys, 2);
    // Keys are kept as a list with repeats. Removing "red" takes away one of the two, so the
    // player still holds a red key.
    info.AddKey("red");
    info.AddKey("red");
    info.AddKey("blue");
    info.RemoveKey("red");
    EXPECT_TRUE(info.HasKey("red"));
    EXPECT_EQ(info.keys, (std::vector<std::string>{"red", "blue"}));
}

TEST_F(MainModelTest, InitGameInfoStartsFreshRunRecords) {
    // Worlds of 5 and 3 levels: level 2 of world 1 comes after the 5 of world 0, which gives the
    // global level 7 expected below.
    MakeLoaderSized({5, 3});
    MainModel::LoadConfig("{}");
    MainModel::keyQuantity = 4;
    // The saved progress equals the pair passed next, level 2 in world 1, so that run is a first
    // play and not a replay.
    PrefStore::SetInt("world-level", 1);
    PrefStore::SetInt("map-level", 2);

    MainModel::InitGameInfo(2, 1, PlayMode::Normal);
    // Four pointers are dereferenced below, so a missing record has to end the test here.
    ASSERT_TRUE(MainModel::gameInfo && MainModel::levelResult && MainModel::historyLevel && MainModel::leaderboardScore);
    EXPECT_EQ(MainModel::gameInfo->treasureKeys, 4);
    EXPECT_EQ(MainModel::gameInfo->health, 3);
    EXPECT_FALSE(MainModel::gameInfo->savePoint);
    EXPECT_EQ(MainModel::historyLevel->level, 7);
    EXPECT_EQ(MainModel::leaderboardScore->times, 300);
    EXPECT_FALSE(MainModel::levelResult->isReplay);
    EXPECT_EQ(MainModel::levelResult->skin, -1);

    // Any other pair is a replay, whatever the mode.
    MainModel::InitGameInfo(2, 0, PlayMode::RedBlue);
    EXPECT_TRUE(MainModel::levelResult->isReplay);
    EXPECT_EQ(MainModel::levelResult->playMode, PlayMode::RedBlue);

    // Health is lowered first, so the 3 afterwards can only come from the reset.
    MainModel::gameInfo->health = 1;
    MainModel::ResetSavePoint();
    EXPECT_EQ(MainModel::gameInfo->health, 3);
}

TEST_F(MainModelTest, InterstitialGatesCompareStrictlyWithTheGlobalProgress) {
    MakeLoaderSized({5, 3});
    RemoteConfig::levelShowInterstitial = 2;
    RemoteConfig::levelShowLoseInterstitial = 3;
    RemoteConfig::levelShowPopupBackInterstitial = 1;
    // The gates are 2, 3 and 1. A progress of 2 passes the last alone, because equal is not
    // enough; at 3 the first gate opens as well.
    PrefStore::SetInt("map-level", 2);  // global level 2
    EXPECT_FALSE(MainModel::CanShowInterstitial());
    EXPECT_FALSE(MainModel::CanShowLoseInterstitial());
    EXPECT_TRUE(MainModel::CanShowPopupBackInterstitial());
    PrefStore::SetInt("map-level", 3);
    EXPECT_TRUE(MainModel::CanShowInterstitial());
}

TEST_F(MainModelTest, CanBuyCoinSkinWantsAnAffordableSkinNotOwned) {
    MainModel::LoadConfig(R"({"coin_skins": [{"price": 100, "skin": "12"}, {"price": 500, "skin": "13"}]})");
    EXPECT_FALSE(MainModel::CanBuyCoinSkin());
    // Exactly the price is enough to buy.
    MainModel::totalCoin = 100;
    EXPECT_TRUE(MainModel::CanBuyCoinSkin());
    // Skin "12" is now owned and drops out. What is left costs 500, above the 100 coins held
    // before the purchase, so the answer is no until the balance is raised.
    MainModel::BuySkin("12");
    EXPECT_FALSE(MainModel::CanBuyCoinSkin());
    MainModel::totalCoin = 500;
    EXPECT_TRUE(MainModel::CanBuyCoinSkin());
}

TEST_F(MainModelTest, ModeStarTotals) {
    // The key ends in a dash. 3 + 2 + 1 gives 6, while the event total reads another list and
    // stays 0.
    PrefStore::SetString("ramadan-point-", "3,2,1");
    PrefStore::SetString("red-blue-point", "2");
    EXPECT_EQ(MainModel::GetTotalRamadanStars(), 6);
    EXPECT_EQ(MainModel::GetTotalRamadanEventStars(), 0);
    EXPECT_EQ(MainModel::GetTotalRedBlueStars(), 2);
    PrefStore::SetString("red-blue-point", "2147483647,3");  // damaged: the total holds, not wraps
    EXPECT_EQ(MainModel::GetTotalRedBlueStars(), 2147483647);
}

TEST_F(MainModelTest, ABrokenStoreTextGivesAnEmptyStoreAndTheLoadGoesOn) {
    PrefStore::SetInt("user-coin", 77);
    // The text does not parse, yet the store object must exist and be empty, since callers
    // dereference it. The coins show that the saved player is still loaded after the failure.
    MainModel::LoadConfig("{not json");
    ASSERT_TRUE(MainModel::storeConfig);
    EXPECT_TRUE(MainModel::storeConfig->coin_skins.empty());
    EXPECT_EQ(MainModel::totalCoin, 77);
    EXPECT_TRUE(log.Contains("store configuration"));
}

} // namespace
} // namespace coretest
