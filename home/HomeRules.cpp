/*
 * Holds the decisions behind the home screen: how levels split into map pages, how saved
 * countdowns run, which totals a coin counter steps through and which popups follow a level. Most
 * functions work from their arguments, with the current time passed in, while the clocks also read
 * PrefStore and the popup plan reads RemoteConfig and MainModel. The page lookups build on pagesOf
 * and firstPage, and both clocks parse their saved values through ReadSeconds.
 */
#include "home/HomeRules.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/SavedClock.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace game {

using eng::PrefStore;

WorldPages::WorldPages(std::vector<int> levels, std::vector<int> premium) : levels_(std::move(levels)), premium_(std::move(premium)) {
    // Makes both lists equally long, so a slot valid for levels_ is also valid for premium_;
    // missing counts become 0.
    premium_.resize(levels_.size(), 0);
}

// There is a slot for each configured world, and more once the player's world index passes the
// last one, where the worlds repeat. With 3 worlds and index 4 there are 5 slots, and slots 3 and
// 4 reuse worlds 0 and 1. The early return for no worlds also keeps k % n from dividing by zero.
WorldPages WorldPages::FromConfig(const ConfigLoader& config) {
    const auto& worlds = config.worlds();
    const int n = static_cast<int>(worlds.size());
    if (n == 0) return {};
    const int w = config.worldLevel();
    const int slots = w < n ? n : w + 1;
    std::vector<int> levels, premium;
    for (int k = 0; k < slots; ++k) {
        levels.push_back(static_cast<int>(worlds[k % n].levels.size()));
        premium.push_back(static_cast<int>(worlds[k % n].premiumLevels.size()));
    }
    return WorldPages(std::move(levels), std::move(premium));
}

int WorldPages::pagesOf(int slot) const {
    if (slot < 0 || slot >= slots()) return 0;
    // Rounds up, so a last page that is only partly filled still counts; a world without levels
    // has no pages.
    return (levels_[slot] + kIslandsPerPage - 1) / kIslandsPerPage;
}

int WorldPages::totalPages() const { return firstPage(slots()); }

// Adds up the pages of the slots before this one; with slot equal to slots() the sum is the total,
// which totalPages relies on.
int WorldPages::firstPage(int slot) const {
    int p = 0;
    for (int k = 0; k < slot && k < slots(); ++k) p += pagesOf(k);
    return p;
}

// Finds the first slot whose last page is not before `page`, so slots without pages are passed
// over. A page beyond the end gives 0, which is why the counting methods check the range
// themselves.
int WorldPages::worldOfPage(int page) const {
    for (int k = 0; k < slots(); ++k)
        if (firstPage(k) + pagesOf(k) - 1 >= page) return k;
    return 0;
}

int WorldPages::levelStart(int page) const { return kIslandsPerPage * (page - firstPage(worldOfPage(page))); }

int WorldPages::islandCount(int page) const {
    if (page < 0 || page >= totalPages()) return 0;
    // What is left of the world from this page's first level on, cut to one page.
    return std::clamp(levels_[worldOfPage(page)] - levelStart(page), 0, kIslandsPerPage);
}

int WorldPages::premiumCount(int page) const {
    if (page < 0 || page >= totalPages()) return 0;
    return std::clamp(premium_[worldOfPage(page)] - premiumStart(page), 0, kPremiumPerPage);
}

// For a length of 300, 120 s after the start leaves 180, and 400 s after it leaves 0. This can
// move `start`, so a caller that saves the countdown must do so afterwards.
double Countdown::Remaining(double now) {
    double elapsed = now - start;
    if (elapsed < 0) {  // the clock went back: never early, begin again from now
        start = now;
        restarted = true;
        elapsed = 0;
    }
    return length - std::min(elapsed, length);
}

namespace {

// A missing key is normal and gives nothing silently; text that is no finite number gives nothing
// and a warning. The finite check matters because strtod also accepts "inf" and "nan", which would
// spoil the arithmetic on time.
std::optional<double> ReadSeconds(const char* key) {
    if (!PrefStore::HasKey(key)) return std::nullopt;
    const std::string text = PrefStore::GetString(key);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || !std::isfinite(v)) {
        eng::Log::Warning("home: unreadable {} '{}', the countdown begins again", key, text);
        return std::nullopt;
    }
    return v;
}

// fmt writes the shortest text that reads back as the same double, so saving loses no precision.
std::string Decimal(double v) { return fmt::format("{}", v); }

} // namespace

// Continues a saved countdown or starts a full one, so calling it again does not start the wait
// over. Saved values pass through SavedClock before use.
double LuckySpinClock::Begin(double now) {
    Countdown c;
    const auto start = ReadSeconds(DataKey::LUCKY_SPIN_START_TIME);
    c.start = start ? SavedClock::Start("the lucky-spin ticket", *start, now) : now;
    const auto length = ReadSeconds(DataKey::LUCKY_SPIN_COUNTDOWN_TIME);
    c.length = length ? SavedClock::Length("the lucky-spin ticket", *length, kLength, kLength) : kLength;
    // Must come before the writes below, since Remaining may reset c.start and that new start is
    // the one to save.
    const double left = c.Remaining(now);
    PrefStore::SetString(DataKey::LUCKY_SPIN_START_TIME, Decimal(c.start));
    PrefStore::SetString(DataKey::LUCKY_SPIN_COUNTDOWN_TIME, Decimal(c.length));
    PrefStore::Save();
    return left;
}

// With both keys gone, the next Begin starts a full countdown from its own `now`.
void LuckySpinClock::Clear() {
    PrefStore::DeleteKey(DataKey::LUCKY_SPIN_START_TIME);
    PrefStore::DeleteKey(DataKey::LUCKY_SPIN_COUNTDOWN_TIME);
    PrefStore::Save();
}

bool HasChestReward(double now) {
    Countdown c;
    // No saved start means no time has passed, so nothing is due with the default length of 300.
    c.start = ReadSeconds(DataKey::CHEST_START_TIME).value_or(now);
    c.length = ReadSeconds(DataKey::CHEST_COUNTDOWN_TIME).value_or(300);
    // A start in the future (the clock went back) is never due; the in-level chest owns the keys.
    const double elapsed = now - c.start;
    return elapsed >= 0 && elapsed > c.length;
}

std::string ChestButtonLabel(double now) {
    if (HasChestReward(now)) return "CHEST";
    const std::optional<double> start = ReadSeconds(DataKey::CHEST_START_TIME);
    if (!start) return "CHEST\nIN A LEVEL";
    const double length = ReadSeconds(DataKey::CHEST_COUNTDOWN_TIME).value_or(300);
    // Rounds up, so 180.5 s left reads 03:01. Taking off 1e-6 first keeps a tiny floating-point
    // excess over a whole second from adding one more. The inner min stops a start in the future
    // from showing more than the full length, and the limit is 99:59, the most that two minute
    // digits hold.
    const long long left = SavedClock::WholeSeconds(std::ceil(std::min(length - (now - *start), length) - 1e-6), 99 * 60 + 59);
    return fmt::format("CHEST\n{:02}:{:02}", left / 60, left % 60);
}

// 3725 gives 01:02:05. Hours are not wrapped at 24, and negative input shows zero.
std::string FormatHms(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Splits the coins into one step per five, rounded up, with at most ten steps; `total` already
// includes them. Coin 12 and total 112 give 3 steps: 104, 108, 112. The min keeps floating-point
// error from carrying a step past the total.
std::vector<int> BonusCoinSteps(int coin, int total) {
    std::vector<int> out;
    if (coin <= 0) return out;
    const int n = std::min((coin + 4) / 5, 10);
    const double ratio = static_cast<double>(coin) / n;
    const int last = total - coin;
    for (int k = 1; k <= n; ++k) out.push_back(last + static_cast<int>(std::nearbyint(std::min(ratio * k, static_cast<double>(coin)))));
    return out;
}

int RainIcons(int count) { return std::clamp(count, 0, 20); }

// Each icon stands for five coins, and the last step is always `total`. Count 3 and total 100 give
// 90, 95, 100; any count above 20 is treated as 20, that is 100 coins.
std::vector<int> RainSteps(int count, int total) {
    std::vector<int> out;
    const int n = RainIcons(count);
    if (n == 0) return out;
    const int coin = n * 5;
    const int step = coin / n;
    for (int k = 1; k <= n; ++k) out.push_back(total - coin + std::min(step * k, coin));
    return out;
}

const char* FollowUpName(FollowUp f) {
    switch (f) {
    case FollowUp::ModeView: return "mode view";
    case FollowUp::Music: return "music";
    case FollowUp::WorldMap: return "world map";
    case FollowUp::WorldTarget: return "world target";
    case FollowUp::UnlockSkin: return "unlock skin";
    case FollowUp::Treasure: return "treasure";
    case FollowUp::DailyReward: return "daily reward";
    case FollowUp::IntroduceModes: return "introduce modes";
    case FollowUp::LuckySpin: return "lucky spin";
    case FollowUp::SpecialShop: return "special shop";
    case FollowUp::BoosterStore: return "booster store";
    case FollowUp::WinDisplay: return "win display";
    case FollowUp::FailPanel: return "fail panel";
    }
    return "?";
}

namespace {
// The lists hold level numbers as text, so the match is on the exact decimal form: "05" does not
// match 5.
bool Listed(const std::vector<std::string>& list, int l) {
    return std::find(list.begin(), list.end(), std::to_string(l)) != list.end();
}
} // namespace

// Returns the follow-ups in the order they are to happen. hasPopup holds back the later, less
// urgent entries, and worldTarget also shuts out the skin, treasure and daily popups. A first-time
// win without popups on an unlisted level gives just music and win display.
std::vector<FollowUp> PlanFollowUps(const FollowUpInput& in) {
    std::vector<FollowUp> out;
    if (in.lastMode == PlayMode::RedBlue || in.lastMode == PlayMode::Ramadan || in.lastMode == PlayMode::RamadanEvent ||
        in.lastMode == PlayMode::Survival) {
        out.push_back(FollowUp::ModeView);
        return out;
    }
    out.push_back(FollowUp::Music);
    bool hasPopup = false, worldTarget = false;
    const LevelResult& r = in.result;
    const int l = r.fakeLevelIndex;
    if (in.hasResult) {
        const bool rideMode = in.lastMode == PlayMode::Run || in.lastMode == PlayMode::Fly;
        // Going to the world map does not set hasPopup, so a failed replay can still end with the
        // fail panel.
        if (!rideMode && r.isReplay && (r.worldLevel != in.progressWorld || r.mapLevel != in.progressLevel))
            out.push_back(FollowUp::WorldMap);
        if (r.isComplete) {
            if (RemoteConfig::showWorldTarget && (l == 0 || l == 5) && !in.worldTargetShown) {
                hasPopup = worldTarget = true;
                out.push_back(FollowUp::WorldTarget);
            }
            // Only skins the player does not own yet are offered.
            if (!r.isReplay && !worldTarget && !SkinsToOffer(r).empty()) {
                hasPopup = true;
                out.push_back(FollowUp::UnlockSkin);
            }
            if (in.keys >= 2 && !worldTarget) {
                hasPopup = true;
                out.push_back(FollowUp::Treasure);
            }
        }
    }
    if (in.dailyDue && !worldTarget && in.progressL > RemoteConfig::levelShowDailyReward && !in.dailyShownThisRun) {
        hasPopup = true;
        out.push_back(FollowUp::DailyReward);
    }
    // Without a level result there is no win or fail to show, so the plan ends here.
    if (!in.hasResult) {
        if (!hasPopup) out.push_back(FollowUp::IntroduceModes);
        return out;
    }
    // The world target stands alone: not even the win display follows it.
    if (worldTarget) return out;
    if (!r.isComplete) {
        if (!hasPopup) out.push_back(FollowUp::FailPanel);
        return out;
    }
    // The three checks inside do not exclude each other, so a level found in several lists gets
    // each of those popups.
    if (!hasPopup && !r.isReplay) {
        if (l == RemoteConfig::levelShowLuckySpin) {
            hasPopup = true;
            out.push_back(FollowUp::IntroduceModes);
            out.push_back(FollowUp::LuckySpin);
        }
        if (Listed(RemoteConfig::levelsSpecialShop, l)) {
            hasPopup = true;
            out.push_back(FollowUp::SpecialShop);
        }
        if (Listed(RemoteConfig::levelsShowBoosterStore, l)) {
            hasPopup = true;
            out.push_back(FollowUp::BoosterStore);
        }
    }
    out.push_back(FollowUp::WinDisplay);  // at once, or once the popups above have closed
    return out;
}

// The single `skin` counts only when the list is empty. Negative ids, duplicates and skins already
// unlocked are dropped, and the order is kept.
std::vector<int> SkinsToOffer(const LevelResult& result) {
    std::vector<int> freed = result.skins;
    if (freed.empty() && result.skin >= 0) freed.push_back(result.skin);
    std::vector<int> out;
    for (int s : freed)
        if (s >= 0 && std::find(out.begin(), out.end(), s) == out.end() && !MainModel::IsSkinUnlock(std::to_string(s))) out.push_back(s);
    return out;
}

bool GrantRescuedSkin(LevelResult& result) {
    if (result.skin < 0) return false;
    const std::string skin = std::to_string(result.skin);
    // Cleared before the ownership check, so a second call with the same result grants nothing,
    // whichever way this one ends.
    result.skin = -1;
    if (MainModel::IsSkinUnlock(skin)) return false;
    MainController::BuyCoinSkin(0, skin);
    return true;
}

} // namespace game
