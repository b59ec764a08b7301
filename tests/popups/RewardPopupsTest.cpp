// The reward popups on their shipped templates: what each pays, once, and the day rules that keep
// a clock moved back from paying again.
#include "popups/PopupChestReward.h"
#include "popups/PopupDailyReward.h"
#include "core/LuckySpinPrize.h"
#include "popups/PopupLuckySpin.h"
#include "popups/PopupStoreBooster.h"
#include "popups/PopupTreasure.h"
#include "popups/SkinGrants.h"
#include "tests/popups/PopupFixture.h"

#include "core/PlayerPrefController.h"
#include "engine/anim/Clip.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using game::MainController;
using game::MainModel;
using game::PopupType;
using eng::PrefStore;

namespace {

class Rewards : public test::PopupTest {};

bool Owns(const std::string& skin) { return MainModel::IsSkinUnlock(skin); }

// ---- daily reward

TEST_F(Rewards, DailyTrackPaysEachDayOnceAndEndsAtDaySeven) {
    const int coins0 = MainModel::totalCoin, hearts0 = MainModel::totalHeart;
    auto* daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->count(), 0);
    EXPECT_TRUE(Shown(daily, "panel/day-2/lock"));
    Tap(daily, "panel/button-claim");
    EXPECT_EQ(MainModel::totalCoin, coins0 + 1000);
    EXPECT_EQ(PrefStore::GetInt("daily-rewards-count", -1), 0);
    EXPECT_EQ(PrefStore::GetString("daily-rewards-time"), "03/10/2026");
    EXPECT_TRUE(Shown(daily, "panel/button-claim-x2"));
    EXPECT_FALSE(Shown(daily, "panel/button-claim"));
    Tap(daily, "panel/button-claim");  // a second tap claims nothing
    EXPECT_EQ(MainModel::totalCoin, coins0 + 1000);
    Close(PopupType::DailyReward);
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());

    struct Day {
        const char* skin;  // a skin day closes at once, with no second payment
        int coins, hearts;
    };
    const Day days[] = {{"8", 0, 0}, {nullptr, 0, 5}, {nullptr, 5000, 0}, {"34", 0, 0}, {nullptr, 0, 10}, {nullptr, 10000, 10}};
    int coins = MainModel::totalCoin, hearts = hearts0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 2);
        NextDay();
        ASSERT_TRUE(game::PopupDailyReward::hasDailyReward());
        daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->count(), i + 1);
        const Day& d = days[i];
        EXPECT_EQ(Shown(daily, "panel/button-claim-skin"), d.skin != nullptr);
        Tap(daily, d.skin ? "panel/button-claim-skin" : "panel/button-claim");
        // The seventh day's hearts are paid with the claim, not when their fly-in shows.
        EXPECT_EQ(MainModel::totalCoin, coins + d.coins);
        EXPECT_EQ(MainModel::totalHeart, hearts + d.hearts);
        coins += d.coins;
        hearts += d.hearts;
        if (d.skin) {
            EXPECT_TRUE(Owns(d.skin));
            EXPECT_FALSE(Shown(daily, "panel/button-claim-x2"));
            Seconds(0.3f);
            EXPECT_EQ(manager->instanceOf(PopupType::DailyReward), nullptr);  // closed at once
        } else {
            Close(PopupType::DailyReward);
        }
        EXPECT_EQ(PrefStore::GetInt("daily-rewards-count", -1), i + 1);
    }
    Seconds(2);
    EXPECT_EQ(MainModel::totalHeart, hearts);  // the delayed fly-in pays nothing more
    for (int later = 0; later < 3; ++later) {
        NextDay();
        EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
    }
}

TEST_F(Rewards, DailySecondPaymentByVideoIsPaidOnceInsideTheReward) {
    auto* daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    ASSERT_NE(daily, nullptr);
    const int coins0 = MainModel::totalCoin;
    Tap(daily, "panel/button-claim");
    const long long commits = PrefStore::CommitCount();
    Tap(daily, "panel/button-claim-x2");
    EXPECT_EQ(placements, std::vector<std::string>{"WATCH_AD_DAILY_REWARD_X2"});
    EXPECT_EQ(MainModel::totalCoin, coins0 + 2000);
    EXPECT_EQ(PrefStore::CommitCount(), commits + 1);  // the reward's writes land together
    MainController::ClaimX2DailyReward();              // a repeated raise pays nothing more
    EXPECT_EQ(MainModel::totalCoin, coins0 + 2000);
}

TEST_F(Rewards, DailyPendingAcrossMidnightAndWithDamagedDates) {
    struct Case {
        const char* stored;
        int y, m, d, hour, minute;
        bool first, second;  // the first query, and the one after it
    };
    const Case cases[] = {
        {"03/09/2026", 2026, 3, 10, 0, 1, true, true},     // claimed 23:59 yesterday, asked at 00:01
        {"03/10/2026", 2026, 3, 10, 23, 59, false, false}, // the same day
        {"12/31/2025", 2026, 1, 1, 0, 0, true, true},      // a new year
        {"03/12/2026", 2026, 3, 10, 12, 0, false, false},  // a clock set back
        {"25/12/2026", 2026, 3, 10, 12, 0, false, true},   // day first: unreadable, deleted
        {"3/9/2026", 2026, 3, 10, 12, 0, false, true},     // not two digits
        {"02/30/2026", 2026, 3, 10, 12, 0, false, true},   // no such day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PrefStore::SetInt("daily-rewards-count", 2);
        PrefStore::SetString("daily-rewards-time", c.stored);
        SetDay(c.y, c.m, c.d, c.hour, c.minute);
        EXPECT_EQ(game::PopupDailyReward::hasDailyReward(), c.first);
        EXPECT_EQ(game::PopupDailyReward::hasDailyReward(), c.second);
    }
}

TEST_F(Rewards, AClockMovedBackGrantsNothing) {
    auto* daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    Tap(daily, "panel/button-claim");
    Close(PopupType::DailyReward);
    game::PopupLuckySpin::RefreshLuckySpin();  // today's count starts
    MainModel::UpdateSpinCounter(3);
    const int coins = MainModel::totalCoin;
    eng::WallClock::Advance(-3 * 86400);
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
    daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    EXPECT_FALSE(Shown(daily, "panel/button-claim"));
    Tap(daily, "panel/button-claim");
    EXPECT_EQ(MainModel::totalCoin, coins);
    Close(PopupType::DailyReward);
    game::PopupLuckySpin::RefreshLuckySpin();
    EXPECT_EQ(game::PopupLuckySpin::Price(), 4000);  // the coin spins bought stay counted
    EXPECT_EQ(PrefStore::GetString("lucky-spin-time"), "03/10/2026");
    eng::WallClock::Advance(3 * 86400);  // and forward to the claim day again: still nothing
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
}

// ---- lucky spin

// A damaged spin counter neither makes the gold spin pay (-3 made it pay 2000) nor wraps its price.
TEST_F(Rewards, CoinSpinPriceFromADamagedCounterStaysAPrice) {
    PrefStore::SetInt("spin-counter", -3);
    MainModel::LoadConfig("{}");
    EXPECT_EQ(game::PopupLuckySpin::Price(), 1000);
    MainModel::spinCounter = 2147483647;
    EXPECT_GT(game::PopupLuckySpin::Price(), 1000);
    MainModel::spinCounter = -3;  // were it set in memory anyway
    EXPECT_EQ(game::PopupLuckySpin::Price(), 1000);
}

TEST_F(Rewards, CoinSpinPriceRisesByTheDayAndResetsOnTheNext) {
    game::RemoteConfig::useGoldSpin = true;
    MainModel::UpdateSpin(-MainModel::spinQuatity);
    MainController::UpdateCoin(10000 - MainModel::totalCoin);
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(game::PopupLuckySpin::Price(), 1000);
    EXPECT_TRUE(Shown(spin, "panel/button-spin-gold"));
    EXPECT_FALSE(Shown(spin, "panel/button-spin"));
    Tap(spin, "panel/button-spin-gold");
    EXPECT_EQ(MainModel::totalCoin, 9000);
    EXPECT_TRUE(spin->spinning());
    EXPECT_EQ(game::PopupLuckySpin::Price(), 2000);
    Seconds(6.5f);
    EXPECT_FALSE(spin->spinning());
    Tap(spin, "panel/result/button-got");
    Tap(spin, "panel/result/button-nothanks");
    Tap(spin, "panel/button-spin-gold");  // coins pay the mega wheel's turn too
    EXPECT_TRUE(spin->spinning());
    EXPECT_TRUE(spin->rewardFromMega());
    EXPECT_EQ(MainModel::totalCoin, 7000);
    EXPECT_EQ(game::PopupLuckySpin::Price(), 3000);
    Close(PopupType::LuckySpin);
    MainModel::UpdateSpinCounter(1);
    game::PopupLuckySpin::RefreshLuckySpin();
    EXPECT_EQ(game::PopupLuckySpin::Price(), 4000);  // 1000 x 3 + 1000, the same day
    NextDay();
    game::PopupLuckySpin::RefreshLuckySpin();
    EXPECT_EQ(game::PopupLuckySpin::Price(), 1000);
    EXPECT_EQ(PrefStore::GetString("lucky-spin-time"), "03/11/2026");
}

// Two tickets: the normal wheel's spin leaves one, the mega wheel's the next turn leaves none.
// The prize is drawn as the wheel starts and saved with the ticket; the wheel stops on it.
TEST_F(Rewards, EverySpinTakesItsTicketAndThePrizeIsSavedWithIt) {
    MainModel::UpdateSpin(2 - MainModel::spinQuatity);
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    ASSERT_NE(spin, nullptr);
    Tap(spin, "panel/button-spin-mega");  // not its turn
    EXPECT_FALSE(spin->spinning());
    const long long commits = PrefStore::CommitCount();
    Tap(spin, "panel/button-spin");
    ASSERT_TRUE(spin->spinning());
    EXPECT_EQ(MainModel::spinQuatity, 1);
    EXPECT_EQ(PrefStore::CommitCount(), commits + 1) << "the ticket and the prize in one commit";
    const std::string drawn = PrefStore::GetString(game::LuckySpinPrize::KEY);
    ASSERT_EQ(drawn.rfind("normal:", 0), 0u) << drawn;
    Seconds(6.5f);
    ASSERT_FALSE(spin->spinning());
    EXPECT_FALSE(spin->rewardFromMega());
    eng::GameObject* wheel = Part(spin, "panel/wheel");
    EXPECT_EQ(spin->reward(), game::PopupLuckySpin::CodeUnderPointer(wheel));  // the segment at the final angle
    EXPECT_EQ("normal:" + spin->reward(), drawn) << "the wheel stops on the prize drawn";
    EXPECT_FALSE(PrefStore::HasKey(game::LuckySpinPrize::KEY)) << "paid";
    EXPECT_TRUE(spin->megaTurn());
    Tap(spin, "panel/result/button-nothanks");
    Tap(spin, "panel/button-spin");  // the mega turn's ticket is the mega button's
    EXPECT_FALSE(spin->spinning());
    eng::Ref<game::PopupLuckySpin> held(spin);
    Tap(spin, "panel/button-spin-mega");
    ASSERT_TRUE(spin->spinning());
    EXPECT_TRUE(spin->rewardFromMega());
    EXPECT_EQ(MainModel::spinQuatity, 0);
    Seconds(6.5f);
    if (!held.get()) return;  // a Run or Fly prize closed the popup for its level
    EXPECT_FALSE(spin->megaTurn());
    Tap(spin, "panel/button-spin-mega");  // once only
    EXPECT_FALSE(spin->spinning());
}

// No ticket left: the mega button turns nothing; a video pays the mega wheel's turn.
TEST_F(Rewards, WithNoTicketLeftTheMegaWheelTurnsOnlyForAVideoOrCoins) {
    MainModel::UpdateSpin(1 - MainModel::spinQuatity);
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    ASSERT_NE(spin, nullptr);
    Tap(spin, "panel/button-spin");
    Seconds(6.5f);
    ASSERT_TRUE(spin->megaTurn());
    EXPECT_EQ(MainModel::spinQuatity, 0);
    Tap(spin, "panel/result/button-nothanks");
    Tap(spin, "panel/button-spin-mega");
    EXPECT_FALSE(spin->spinning()) << "no free mega spin";
    EXPECT_TRUE(log.Contains("no ticket left, no spin"));
    EXPECT_FALSE(PrefStore::HasKey(game::LuckySpinPrize::KEY));
    Tap(spin, "panel/button-spin-ads");
    ASSERT_TRUE(spin->spinning());
    EXPECT_TRUE(spin->rewardFromMega());
    EXPECT_EQ(MainModel::spinQuatity, 0);
}

// A Run or Fly prize shows its panel, with its own words, before its level starts; closed while
// it shows, the game starts that level at the next opening.
TEST_F(Rewards, ARunOrFlyPrizeShowsItsPanelThenStartsItsLevelOnce) {
    for (const char* code : {"1", "5"}) {
        SCOPED_TRACE(code);
        const bool run = std::string(code) == "1";
        game::LuckySpinPrize::Store({true, code});
        auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
        ASSERT_NE(spin, nullptr);
        eng::Ref<game::PopupLuckySpin> held(spin);
        Frames(2);
        EXPECT_TRUE(Shown(spin, "panel/result"));
        EXPECT_TRUE(Shown(spin, run ? "panel/result/icon-mode-run" : "panel/result/icon-mode-fly"));
        EXPECT_EQ(Part(spin, "panel/result/text")->GetComponent<eng::Text>()->text(), run ? "YOU PLAY MODE RUN" : "YOU PLAY MODE FLY");
        EXPECT_FALSE(Shown(spin, "panel/result/button-x2"));
        EXPECT_TRUE(PrefStore::HasKey(game::LuckySpinPrize::KEY)) << "owed until its level starts";
        EXPECT_FALSE(MainModel::gameInfo && MainModel::gameInfo->playMode == (run ? game::PlayMode::Run : game::PlayMode::Fly));
        Seconds(game::PopupLuckySpin::kModeResultTime + 0.1f);
        EXPECT_FALSE(PrefStore::HasKey(game::LuckySpinPrize::KEY));
        ASSERT_TRUE(MainModel::gameInfo);
        EXPECT_EQ(MainModel::gameInfo->playMode, run ? game::PlayMode::Run : game::PlayMode::Fly);
        Close(PopupType::LuckySpin);
        Frames(2);
    }
}

TEST_F(Rewards, ThePrizeIsTheSegmentUnderThePointer) {
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    eng::GameObject* wheel = Part(spin, "panel/wheel");
    ASSERT_NE(wheel, nullptr);
    // Codes run clockwise round the wheel, so turning it clockwise brings them in falling order.
    for (int k = 0; k < 16; ++k) {
        wheel->transform().setLocalRotation(-45.0f * k);
        EXPECT_EQ(game::PopupLuckySpin::CodeUnderPointer(wheel), std::to_string((8 - k % 8) % 8 + 1)) << k;
    }
}

// The look of one spin button: its clip and grey picture, and the bright rim of the usable look.
void ExpectSpinLook(game::PopupLuckySpin* spin, const char* path, bool usable) {
    SCOPED_TRACE(path);
    eng::GameObject* button = game::popui::Child(&spin->gameObject(), path);
    ASSERT_NE(button, nullptr);
    auto* clips = button->GetComponent<eng::Animation>();
    ASSERT_NE(clips, nullptr);
    EXPECT_TRUE(clips->IsPlaying(usable ? game::PopupLuckySpin::M_ANIM_BUTTON_SPIN_IDLE
                                        : game::PopupLuckySpin::M_ANIM_BUTTON_SPIN_DISABLE_IDLE));
    EXPECT_EQ(game::popui::Gray(button), !usable);
    if (button->activeInHierarchy()) {
        eng::GameObject* rim = game::popui::Child(button, "rim");
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->activeSelf(), usable);
    }
}

TEST_F(Rewards, SpinButtonsLookUsableOnlyOnTheirTurnAndTheHitGlowsFiveSeconds) {
    game::RemoteConfig::useGoldSpin = true;
    MainModel::UpdateSpin(-MainModel::spinQuatity);  // the video and coin buttons show
    MainController::UpdateCoin(10000 - MainModel::totalCoin);
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    ASSERT_NE(spin, nullptr);
    eng::Ref<game::PopupLuckySpin> held(spin);
    // Without a ticket: the video and coin buttons pay either wheel's turn, the mega button none.
    auto looks = [&](const char* state, bool normal, bool paid, bool mega) {
        SCOPED_TRACE(state);
        Frames(1);
        ExpectSpinLook(spin, "panel/button-spin", normal);
        for (const char* path : {"panel/button-spin-ads", "panel/button-spin-gold"}) ExpectSpinLook(spin, path, paid);
        ExpectSpinLook(spin, "panel/button-spin-mega", mega);
    };
    looks("idle", true, true, false);
    EXPECT_FALSE(Shown(spin, "panel/result/effect"));

    // Too few coins grey the coin button and its coin on the normal turn too; its clip stays.
    MainController::UpdateCoin(500 - MainModel::totalCoin);
    Frames(1);
    eng::GameObject* gold = Part(spin, "panel/button-spin-gold");
    EXPECT_TRUE(gold->GetComponent<eng::Animation>()->IsPlaying(game::PopupLuckySpin::M_ANIM_BUTTON_SPIN_IDLE));
    EXPECT_TRUE(game::popui::Gray(gold));
    EXPECT_TRUE(game::popui::Gray(Part(spin, "panel/button-spin-gold/icon")));
    MainController::UpdateCoin(10000 - MainModel::totalCoin);
    looks("coins back", true, true, false);
    EXPECT_FALSE(game::popui::Gray(Part(spin, "panel/button-spin-gold/icon")));

    Tap(spin, "panel/button-spin-ads");
    ASSERT_TRUE(spin->spinning());
    looks("normal wheel turning", false, false, false);
    Seconds(6.5f);
    ASSERT_FALSE(spin->spinning());
    looks("mega turn", false, true, false);
    EXPECT_TRUE(Shown(spin, "panel/result/effect"));
    Seconds(4.0f);  // the result came about half a second ago
    EXPECT_TRUE(Shown(spin, "panel/result/effect"));
    Seconds(1.0f);
    EXPECT_FALSE(Shown(spin, "panel/result/effect"));

    Tap(spin, "panel/result/button-nothanks");
    looks("mega turn, result dismissed", false, true, false);
    MainController::UpdateSpin(1);  // a ticket comes from the home's timer
    Frames(1);
    ExpectSpinLook(spin, "panel/button-spin-mega", true);
    ExpectSpinLook(spin, "panel/button-spin", false);
    Tap(spin, "panel/button-spin-mega");
    ASSERT_TRUE(spin->spinning());
    looks("mega wheel turning", false, false, false);
    Seconds(6.5f);
    if (!held.get()) return;  // a Run or Fly prize closed the popup for its level
    looks("normal turn again", true, true, false);
}

// ---- skin grants

TEST_F(Rewards, SkinGrantsAreSetInsertsAndCoinsWhenAllAreOwned) {
    MainController::BuyCoinSkin(0, "201");
    MainController::BuyCoinSkin(0, "201");
    EXPECT_EQ(std::count(MainModel::unlockSkins.begin(), MainModel::unlockSkins.end(), "201"), 1);
    std::vector<std::string> got;
    for (int i = 0; i < 2; ++i) got.push_back(game::SkinGrants::GrantRandomPremium().value_or(""));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"202", "203"}));
    const int coins = MainModel::totalCoin;
    EXPECT_FALSE(game::SkinGrants::GrantRandomPremium().has_value());
    EXPECT_EQ(MainModel::totalCoin, coins + game::SkinGrants::kCoinsWhenAllOwned);
}

// ---- treasure

TEST_F(Rewards, TreasureNineteenPlusOneClaimsTheSpecialSkinInOneCommit) {
    PrefStore::SetInt("treasure-chest-opened", 19);
    MainModel::UpdateKeyTreasure(2);
    auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
    ASSERT_NE(treasure, nullptr);
    Seconds(2);
    ASSERT_TRUE(treasure->canClick());
    const long long commits = PrefStore::CommitCount();
    treasure->ItemOnclick(0);
    EXPECT_EQ(PrefStore::CommitCount(), commits + 1);  // the key and the gift
    EXPECT_EQ(MainModel::keyQuantity, 1);
    // The box counts when its trail reaches the bar: the key's flight, the trail's, its rest.
    Seconds(2.9f);
    EXPECT_FALSE(Owns("31"));
    EXPECT_EQ(PrefStore::GetInt("treasure-chest-opened", 0), 19);
    Seconds(0.2f);
    EXPECT_EQ(PrefStore::CommitCount(), commits + 2);
    EXPECT_TRUE(Owns("31"));  // the first treasure skin, given before any animation
    EXPECT_EQ(PrefStore::GetInt("treasure-special-skin-claimed", 0), 1);
    EXPECT_FALSE(PrefStore::HasKey("treasure-chest-opened"));
    EXPECT_FALSE(treasure->claimPanelShown());
    Seconds(2.1f);
    EXPECT_TRUE(treasure->claimPanelShown());
    Tap(treasure, "panel/claim/button-continue");
    EXPECT_FALSE(treasure->claimPanelShown());
    treasure->ItemOnclick(1);
    Seconds(3.1f);
    EXPECT_EQ(PrefStore::GetInt("treasure-chest-opened", 0), 1);
    treasure->ItemOnclick(2);  // no key: nothing spent, nothing opened
    Seconds(3.1f);
    EXPECT_EQ(MainModel::keyQuantity, 0);
    EXPECT_EQ(PrefStore::GetInt("treasure-chest-opened", 0), 1);
}

TEST_F(Rewards, TreasureTrailLandsOnceAtItsEndOrAtOnceWhenItsBoxGoes) {
    auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
    ASSERT_NE(treasure, nullptr);
    Seconds(2);
    eng::GameObject* box = Part(treasure, "panel/boxes/box-1");
    auto* item = box->GetComponent<game::PopupTreasureItem>();
    eng::GameObject* trail = Part(treasure, "panel/boxes/box-1/trail");
    ASSERT_NE(trail, nullptr);
    const eng::Vec3 a = box->transform().position();
    const std::vector<eng::Vec3> path = {a, a + eng::Vec3{100, 100, 0}, a + eng::Vec3{400, -150, 0}};
    int landed = 0;
    item->MoveTrailEffect(path, 2.0f, [&] { ++landed; });
    Frames(1);
    EXPECT_TRUE(trail->activeSelf());
    Seconds(2.4f);
    EXPECT_EQ(landed, 0);  // it rests half a second on the end
    Seconds(0.15f);
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(trail->activeSelf());
    Seconds(3);
    EXPECT_EQ(landed, 1);

    // The box goes mid-flight (its popup closes): the callback runs then, once, and the trail's
    // routine is gone with it.
    item->MoveTrailEffect(path, 2.0f, [&] { ++landed; });
    Seconds(1);
    EXPECT_EQ(landed, 1);
    box->SetActive(false);
    EXPECT_EQ(landed, 2);
    box->SetActive(true);
    EXPECT_FALSE(trail->activeSelf());
    Seconds(3);
    EXPECT_EQ(landed, 2);
}

TEST_F(Rewards, TreasureTrailCurvesThroughItsMiddlePointEasingIn) {
    auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
    ASSERT_NE(treasure, nullptr);
    Seconds(2);
    eng::GameObject* box = Part(treasure, "panel/boxes/box-1");
    eng::GameObject* trail = Part(treasure, "panel/boxes/box-1/trail");
    const eng::Vec3 a = box->transform().position();
    const eng::Vec3 mid = a + eng::Vec3{100, 100, 0}, end = a + eng::Vec3{400, -150, 0};  // mid lies ~130 off the chord
    box->GetComponent<game::PopupTreasureItem>()->MoveTrailEffect({a, mid, end}, 2.0f, nullptr);
    float nearest = 1e9f;
    eng::Vec3 half{};
    for (int f = 1; f <= 120; ++f) {
        Frames(1);
        const eng::Vec3 at = trail->transform().position();
        nearest = std::min(nearest, eng::Vec3::Distance(at, mid));
        if (f == 60) half = at;
    }
    EXPECT_LT(nearest, 10.0f);
    // Eased in: half the time covers an eighth of the way, short of the middle point.
    EXPECT_LT(eng::Vec3::Distance(half, a), 0.75f * eng::Vec3::Distance(mid, a));
    EXPECT_LT(eng::Vec3::Distance(trail->transform().position(), end), 1.0f);
}

TEST_F(Rewards, TreasureClosedWhileABoxIsOpeningStillCountsIt) {
    struct Case {
        int before;     // boxes counted before the visit
        float closeAt;  // seconds after the tap
        const char* when;
    };
    const Case cases[] = {{5, 0.2f, "the key flying"}, {5, 1.5f, "the trail flying"}, {5, 4.0f, "landed"}, {19, 1.5f, "the trail filling the bar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        PrefStore::SetInt("treasure-chest-opened", c.before);
        PrefStore::SetInt("treasure-special-skin-claimed", 0);
        MainModel::UpdateKeyTreasure(1 - MainModel::keyQuantity);
        auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
        ASSERT_NE(treasure, nullptr);
        Seconds(2);
        ASSERT_TRUE(treasure->canClick());
        treasure->ItemOnclick(0);
        Seconds(c.closeAt);
        Close(PopupType::Treasure);
        Seconds(4);
        ASSERT_EQ(manager->instanceOf(PopupType::Treasure), nullptr);
        if (c.before == 19) {
            EXPECT_TRUE(Owns("31"));
            EXPECT_EQ(PrefStore::GetInt("treasure-special-skin-claimed", 0), 1);
            EXPECT_FALSE(PrefStore::HasKey("treasure-chest-opened"));
        } else {
            EXPECT_EQ(PrefStore::GetInt("treasure-chest-opened", 0), c.before + 1);  // once
        }
    }
}

TEST_F(Rewards, TreasureSkinDrawEndsWhateverTheRemoteValue) {
    for (int bestAt : {-5, 0, 3, 9, 1000}) {
        SCOPED_TRACE(bestAt);
        std::vector<int> gifts = {1, 3, 3, 2, 3, 3, 3, 2, 3};
        std::vector<int> drawn;
        for (int opened = 1; opened <= 9; ++opened) drawn.push_back(game::PopupTreasure::DrawGift(gifts, opened, bestAt, 9));
        EXPECT_TRUE(gifts.empty());
        const auto skinAt = std::find(drawn.begin(), drawn.end(), 1) - drawn.begin() + 1;
        EXPECT_GE(skinAt, std::clamp(bestAt, 1, 9));
    }
}

TEST_F(Rewards, TreasureKeysNeverGoBelowZero) {
    MainModel::UpdateKeyTreasure(-5);
    EXPECT_EQ(MainModel::keyQuantity, 0);
    MainModel::UpdateTotalAdsToken(-3);
    EXPECT_EQ(MainModel::totalAdsToken, 0);
    MainController::UseAdsToken("101");
    EXPECT_EQ(MainModel::totalAdsToken, 0);
}

TEST_F(Rewards, TreasureKeyVideosOfferThreeThenFourThenNone) {
    MainModel::UpdateKeyTreasure(-MainModel::keyQuantity);
    auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
    Seconds(2);
    ASSERT_TRUE(Shown(treasure, "panel/button-get"));
    Tap(treasure, "panel/button-get");
    EXPECT_EQ(MainModel::keyQuantity, 3);
    for (int i = 0; i < 3; ++i) treasure->ItemOnclick(i);
    EXPECT_EQ(MainModel::keyQuantity, 0);
    Tap(treasure, "panel/button-get");
    EXPECT_EQ(MainModel::keyQuantity, 4);
    for (int i = 3; i < 7; ++i) treasure->ItemOnclick(i);
    EXPECT_FALSE(Shown(treasure, "panel/button-get"));
    Tap(treasure, "panel/button-get");
    EXPECT_EQ(MainModel::keyQuantity, 0);
}

// ---- booster store

TEST_F(Rewards, BoosterOfferOfThreeVideosCountsThemAndSellsOut) {
    const int potions = game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion);
    auto* store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);
    ASSERT_NE(store, nullptr);
    auto* fill = Part(store, "panel/offer-0/bar/fill")->GetComponent<eng::Image>();
    auto* get = Part(store, "panel/offer-0/button-get")->GetComponent<eng::Button>();
    for (int v = 1; v <= 3; ++v) {
        Tap(store, "panel/offer-0/button-get");
        EXPECT_EQ(PrefStore::GetInt("item0", 0), v);
        // The bar fills to the new share over a second; the button waits for it.
        EXPECT_FALSE(get->interactable());
        Seconds(0.5f);
        EXPECT_GT(fill->fillAmount(), (v - 1) / 3.0f + 0.01f);
        EXPECT_LT(fill->fillAmount(), v / 3.0f - 0.01f);
        if (v == 3) {
            // Paid and sold out at once; the bar finishes before the offer closes.
            EXPECT_EQ(game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion), potions + 1);
            EXPECT_TRUE(Shown(store, "panel/live"));
            EXPECT_FALSE(Shown(store, "panel/offer-0/sold-out"));
        }
        Seconds(0.6f);
        EXPECT_NEAR(fill->fillAmount(), v / 3.0f, 1e-4);
        if (v < 3) {
            EXPECT_TRUE(get->interactable());
        }
    }
    EXPECT_EQ(game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion), potions + 1);
    EXPECT_TRUE(Shown(store, "panel/offer-0/sold-out"));
    // The potion flies off to the bag and is gone.
    // Icons under the offer or already under the store on their way.
    auto flying = [&] {
        int n = 0;
        for (eng::GameObject* parent : {&store->gameObject(), Part(store, "panel/offer-0")})
            for (eng::Transform* c : parent->transform().children()) n += c->gameObject().name().rfind("icon", 0) == 0;
        return n;
    };
    EXPECT_EQ(flying(), 2) << "the offer's icon and the one flying";
    Seconds(3.5f);
    EXPECT_EQ(flying(), 1) << "the flown copy is gone";
    EXPECT_FALSE(Shown(store, "panel/offer-0/button-get"));
    EXPECT_TRUE(Shown(store, "panel/live"));
    Tap(store, "panel/offer-0/button-get");
    EXPECT_EQ(placements.size(), 3u);
    Close(PopupType::BoosterStore);
    store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);  // the same day: still sold out
    EXPECT_TRUE(Shown(store, "panel/offer-0/sold-out"));
    Close(PopupType::BoosterStore);
    eng::WallClock::Advance(-86400);  // a clock set back renews nothing
    store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);
    EXPECT_TRUE(Shown(store, "panel/offer-0/sold-out"));
    Close(PopupType::BoosterStore);
    eng::WallClock::Advance(2 * 86400);  // the next day renews, also with the daily track ended
    PrefStore::SetInt("daily-rewards-count", 6);
    store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);
    EXPECT_FALSE(Shown(store, "panel/offer-0/sold-out"));
    EXPECT_EQ(PrefStore::GetInt("item0", -1), 0);
}

// ---- chest reward

TEST_F(Rewards, ChestPaysOneClaimWhicheverPathIsTaken) {
    const int coins = MainModel::totalCoin;
    auto* chest = Open<game::PopupChestReward>(PopupType::Chest);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(Shown(chest, "panel/button-nothanks"));
    Seconds(3.1f);
    EXPECT_TRUE(Shown(chest, "panel/button-nothanks"));
    videoReady = false;  // a video that never pays leaves the x1 path closed too
    Tap(chest, "panel/button-claim-x3");
    Tap(chest, "panel/button-claim");
    Tap(chest, "panel/button-nothanks");
    EXPECT_EQ(MainModel::totalCoin, coins);
    videoReady = true;
    Tap(chest, "panel/button-claim-x3");  // asked again, paid once
    Tap(chest, "panel/button-claim-x3");
    EXPECT_EQ(MainModel::totalCoin, coins + 3000);
}

TEST_F(Rewards, ChestWithoutAVideoReadyKeepsItsClaimOpen) {
    game::LevelAds::showVideoReward = nullptr;  // no video can be shown
    const int coins = MainModel::totalCoin;
    auto* chest = Open<game::PopupChestReward>(PopupType::Chest);
    Tap(chest, "panel/button-claim-x3");
    EXPECT_TRUE(chest->active());
    Tap(chest, "panel/button-claim");
    EXPECT_EQ(MainModel::totalCoin, coins + 1000);
}

} // namespace
