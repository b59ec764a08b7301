#pragma once
// The home's arithmetic, kept apart from its objects: the level map's pages, the premium pages,
// the real-time countdowns, the fly-in counter steps and the order of what follows a level.
#include "core/GameRecords.h"
#include "core/GameTypes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

class ConfigLoader;

// The level map's pages: twelve islands to a page, the world slots one after another.
class WorldPages {
public:
    static constexpr int kIslandsPerPage = 12;
    static constexpr int kPremiumPerPage = 3;

    WorldPages() = default;
    // levels[k] and premium[k]: the counts of slot k's world record.
    WorldPages(std::vector<int> levels, std::vector<int> premium);
    // Slots N when the progress world is below N, else progress world + 1 (records repeat).
    static WorldPages FromConfig(const ConfigLoader& config);

    int slots() const { return static_cast<int>(levels_.size()); }
    int pagesOf(int slot) const;
    int totalPages() const;
    int firstPage(int slot) const;
    int worldOfPage(int page) const;
    int levelStart(int page) const;
    int islandCount(int page) const;
    bool isFirstPageOfWorld(int page, int slot) const { return page == firstPage(slot); }
    // Premium levels on a page: min(3, max(0, n - 3q)), starting at 3q.
    int premiumCount(int page) const;
    int premiumStart(int page) const { return kPremiumPerPage * (page - firstPage(worldOfPage(page))); }
    int levelCount(int slot) const { return slot >= 0 && slot < slots() ? levels_[slot] : 0; }

private:
    std::vector<int> levels_, premium_;
};

// A real-time countdown of `length` seconds begun at `start` (Unix seconds). The elapsed time is
// held within [0, length]; a start in the future (the clock was set back) begins again from now.
struct Countdown {
    double start = 0;
    double length = 0;
    bool restarted = false;  // start was moved to now
    double Remaining(double now);
};

// The lucky-spin ticket countdown on its saved keys; reads and writes "lucky-spin-start-time"
// and "lucky-spin-countdown-time".
struct LuckySpinClock {
    static constexpr double kLength = 43200;
    // Begins (or resumes) the countdown and returns the seconds left.
    static double Begin(double now);
    static void Clear();
};

// The idle chest: due once its countdown ("chest-start-time", "chest-countdown-time") has run out.
bool HasChestReward(double now);
// What the chest button says: "CHEST" when due; below it, the time left of a running countdown
// as "mm:ss", or "IN A LEVEL" while none has begun (the in-level idle chest starts it).
std::string ChestButtonLabel(double now);

// "hh:mm:ss", two digits each.
std::string FormatHms(int seconds);

// What a coin counter shows as each of the fly-in icons lands: up to ten steps from total - coin to
// total, halves rounded to the even neighbour.
std::vector<int> BonusCoinSteps(int coin, int total);
// The level-complete coin rain: min(count, 20) icons paying icons x 5 coins.
int RainIcons(int count);
std::vector<int> RainSteps(int count, int total);

// The purse as the home shows it: the saved total less the coins still flying to it (held from the
// moment a gain is known until its icons land). A figure never falls below one already shown unless
// the saved total itself fell (coins spent), so a count-up runs once, from the old total to the new.
struct PurseShown {
    int held = 0;
    void Hold(int coins) { held += std::max(coins, 0); }
    void Land(int coins) { held = std::max(0, held - std::max(coins, 0)); }
    // The figure to count to, asked for `asked`, with `shown` on screen and `total` saved.
    int Target(int asked, int shown, int total) const {
        const int t = std::min(asked, total - held);
        return t < shown && total >= shown ? shown : t;
    }
};

// The follow-ups the home runs after a level, in order.
enum class FollowUp {
    ModeView,          // the two-ball, Ramadan or survival view shows the result itself
    Music,             // idle home: music and buttons
    WorldMap,          // the replayed level's world with its result
    WorldTarget,       // the world-target intro only
    UnlockSkin,
    Treasure,
    DailyReward,
    IntroduceModes,    // 0.5 s later
    LuckySpin,
    SpecialShop,
    BoosterStore,
    WinDisplay,        // at once, or when the popups above have closed
    FailPanel,
};
const char* FollowUpName(FollowUp f);

struct FollowUpInput {
    PlayMode lastMode = PlayMode::Normal;     // of the last run (Normal when none)
    bool hasResult = false;
    LevelResult result;
    int progressWorld = 0, progressLevel = 0;  // stored progress
    int progressL = 0;                         // its global number
    bool worldTargetShown = false;             // the intro for the result's L was already shown
    int keys = 0;
    bool dailyDue = false, dailyShownThisRun = false;
};
std::vector<FollowUp> PlanFollowUps(const FollowUpInput& in);

// The skins a won level freed that are still to be offered, each once, in the order they were
// freed; owned skins are left out. A skin id of 0 is a skin (none is -1).
std::vector<int> SkinsToOffer(const LevelResult& result);

// Grants a rescued skin once: an owned skin is not added again, and the result's skin is consumed
// (-1). Returns whether the skin was new.
bool GrantRescuedSkin(LevelResult& result);

} // namespace game
