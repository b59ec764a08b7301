/*
 * Fills the static RemoteConfig fields from one table that ties a remote key to its field, default
 * and caching rule. Awake loads the cached values and subscribes to the init event; OnInit then
 * runs the dependency check, SetDefault, Fetch, Activate and ParseData as a chain of callbacks.
 * That order matters, because most defaults registered with the service are read from the fields
 * after the cache was loaded. For a cached key, field and stored copy change together, and both
 * stay as they were when the value is missing or malformed.
 */
#include "core/RemoteConfig.h"

#include "core/PlayerPrefController.h"
#include "core/SystemController.h"
#include "core/TextParse.h"
#include "engine/assets/Catalogue.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"

#include <cstdint>
#include <fmt/ranges.h>

namespace game {

using eng::PrefStore;


// Both ends of a range are inclusive and row order decides overlaps: with rows 1-10 at 45 s and
// 5-20 at 30 s, level 7 gets 45, level 11 gets 30 and level 21 falls through to 60.
int InterstitialTimeConfig::GetTime(int level) const {
    for (const auto& row : data)
        if (row.level_start <= level && level <= row.level_end) return row.time;
    return 60;
}

namespace {

// Lets the engine's field reader run on plain JSON outside a scene: object references resolve to
// null, and deferred work runs at once so nothing is pending when ReadAll returns.
class ReportContext : public eng::FieldContext {
public:
    eng::GameObject* Resolve(const std::string&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { fn(); }
    void Report(const std::string& path, const std::string& problem) override {
        eng::Log::Error("interstitial cool-down table: field '{}': {}", path, problem);
        ok = false;
    }
    // Cleared by the first reported problem and not set again, so one bad field rejects the whole
    // table.
    bool ok = true;
};

} // namespace

std::optional<InterstitialTimeConfig> InterstitialTimeConfig::Parse(const std::string& json) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into nullopt.
    eng::Json j = eng::Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Error("interstitial cool-down table is not a JSON object: '{}'", json);
        return std::nullopt;
    }
    InterstitialTimeConfig cfg;
    ReportContext ctx;
    eng::FieldSet<InterstitialTimeConfig> set;
    DeclareFields(set);
    if (!set.ReadAll(cfg, j, ctx) || !ctx.ok) return std::nullopt;
    return cfg;
}

namespace {

enum class Kind { Int, Bool, Text };
// What RegisteredDefaults hands the service for a key: the field's current value, a fixed text, or
// nothing, in which case GetValue can come back empty and the cached value is kept.
enum class Reg { FieldValue, Fixed, None };

// One row of the key table. At most one of the three pointers is set, and it must match kind,
// because the loaders pick the pointer to dereference by kind.
struct Entry {
    const char* key;
    Kind kind;
    int* i = nullptr;
    bool* b = nullptr;
    std::string* s = nullptr;
    bool cached = true;
    Reg reg = Reg::FieldValue;
    const char* fixed = "";
    int defInt = 0;
    bool defBool = false;
    const char* defText = "";
};

// The default given here is used by ResetToDefaults alone; a fresh process starts from the
// initializer in the class, so the two have to be kept equal.
Entry I(const char* key, int* f, int def) {
    Entry e{key, Kind::Int};
    e.i = f;
    e.defInt = def;
    return e;
}
Entry B(const char* key, bool* f, bool def) {
    Entry e{key, Kind::Bool};
    e.b = f;
    e.defBool = def;
    return e;
}
Entry T(const char* key, std::string* f, const char* def, bool cached, Reg reg, const char* fixed = "") {
    Entry e{key, Kind::Text};
    e.s = f;
    e.defText = def;
    e.cached = cached;
    e.reg = reg;
    e.fixed = fixed;
    return e;
}
// A key with no field behind it: its pointers stay null, so it must stay uncached or LoadLocalData
// would write through null. It still registers a default, and ParseData may read it by key.
Entry Unread(const char* key, Kind kind, const char* fixed) {
    Entry e{key, kind};
    e.cached = false;
    e.reg = Reg::Fixed;
    e.fixed = fixed;
    return e;
}

using R = RemoteConfig;

// The rows point at static fields, so the table is built once, on first use, and sees later
// changes to them. Its order is also the order of CachedKeys and of the scalar parsing.
const std::vector<Entry>& Table() {
    static const std::vector<Entry> table = {
        I(R::KEY_SHOW_INTER_AT_LEVEL, &R::levelShowInterstitial, 1),
        I(R::KEY_SHOW_APP_OPEN_AT_LEVEL, &R::levelShowAppOpen, 1),
        I(R::KEY_SHOW_INTER_LOSE_AT_LEVEL, &R::levelShowLoseInterstitial, 1),
        I(R::KEY_SHOW_INTER_POPUP_BACK_AT_LEVEL, &R::levelShowPopupBackInterstitial, 1),
        Unread(R::KEY_MAP_SORT_ORDER, Kind::Text, ""),
        I(R::KEY_TIME_DELAY_NOTHANKS, &R::timeDelayNothanks, 2000),
        B(R::KEY_FORCE_PLAY_BEGIN, &R::forcePlayBegin, true),
        I(R::KEY_SHOW_POPUP_RATE_US, &R::levelShowPopupRateUs, -1),
        I(R::KEY_SHOW_LUCKY_SPIN, &R::levelShowLuckySpin, 8),
        I(R::KEY_SHOW_X2_LEVEL_REWARD, &R::levelShowX2Reward, 5),
        I(R::KEY_SHOW_INTER_ON_RESUME_AT_LEVEL, &R::levelShowInterstitialResume, 5),
        T(R::KEY_SHOW_SPECIAL_SHOP, &R::m_levelsSpecialShop, "", true, Reg::Fixed, ""),
        Unread(R::KEY_SHOW_DECOR, Kind::Bool, "false"),
        B(R::KEY_SHOW_ADS_BANNER, &R::showAdBanner, false),
        B(R::KEY_SHOW_NO_INTERNET, &R::showNoInternet, true),
        I(R::KEY_SHOW_DAILY_REWARD, &R::levelShowDailyReward, 14),
        Unread(R::KEY_LEVEL_TEST_LIST, Kind::Text, ""),
        B(R::KEY_SHOW_AD_INTERS_FACEBOOK, &R::showIntersNextLevel, true),
        I(R::KEY_CHEST_REWARD, &R::chestReward, 1000),
        I(R::KEY_NOT_BACK_TO_MAIN, &R::levelBackToMain, 2),
        T(R::KEY_TIME_DELAY_SHOW_INTER, &R::m_interstitialTimes, "", true, Reg::None),
        B(R::KEY_SHOW_APP_OPEN, &R::showAppOpen, false),
        I(R::KEY_LEVEL_SHOW_BUTTON_SURVIVAL, &R::levelShowButtonSurvival, 24),
        B(R::KEY_SHOW_IDLE_CHEST_INGAME, &R::showIdleChestIngame, true),
        Unread(R::KEY_LEVELS_SHOW_SHOP_BOOSTER, Kind::Text, "15"),
        I(R::KEY_LEVEL_SHOW_LEADER_BOARD, &R::levelShowLeaderBoard, 99999),
        I(R::KEY_SHOW_BUTTON_PAUSE_AT_LEVEL, &R::levelShowButtonPause, 3),
        T(R::KEY_LEVELS_SHOW_RATE_US, &R::m_levelsShowRateUs, "5,13", true, Reg::None),
        B(R::KEY_RAMADAN_EVENT, &R::ramadan, true),
        B(R::KEY_SHOW_WORLD_TARGET, &R::showWorldTarget, false),
        B(R::KEY_SHOW_REPLAY_LEADERBOARD_COMPLETE, &R::showReplayLeaderBoardCompleted, false),
        I(R::KEY_SHOW_POP_UP_CHANGE_NAME_AT_LEVEL, &R::levelShowPopupChangeName, 99999),
        I(R::KEY_START_9CHEST_BEST_PRIZE_AT, &R::startBestPrize9Chest, 3),
        B(R::KEY_USE_GOLD_SPIN, &R::useGoldSpin, false),
        I(R::KEY_BUTTON_AD_CUT_SCENE_STYLE, &R::buttonCutsceneStyle, 0),
        B(R::KEY_SHOW_X4_EXTEND_RIGHT, &R::showX4ExtendRight, false),
        I(R::KEY_LEVEL_MOD_SHOW_BTN_WATCH_AD_X2, &R::levelModX2Button, 1),
        I(R::KEY_COIN_SKIN_RANDOM, &R::coinSkinRandom, 0),
        I(R::KEY_WORLD_LOOP_BEGIN, &R::worldLoopBegin, -1),
        B(R::KEY_USE_NEW_MASK, &R::useVMask, false),
        B(R::KEY_SHOW_RATING_IN_PAUSE, &R::showRatingInPause, false),
        I(R::KEY_LEVEL_UNLOCK_RED_BLUE, &R::levelUnlockRedBlue, 36),
        I(R::KEY_LEVEL_SHOW_BUTTON_MODE, &R::levelShowButtonMode, 15),
        I(R::KEY_LEVEL_COUNT_TRY_SKIN, &R::levelCountTrySkin, 3),
        I(R::KEY_LEVEL_COUNT_TRY_TRAIL_PET, &R::levelCountTryTrailPet, 3),
        I(R::KEY_LEVEL_SHOW_PET_DECOR, &R::levelShowPetDecor, 7),
        B(R::KEY_SHOW_INTER_PLAY_RUN, &R::showInterPlayRun, false),
        B(R::KEY_SHOW_BUTTON_RAMADAN_EVENT, &R::showButtonRamadanEvent, false),
        I(R::KEY_LEVEL_SHOW_BUTTON_RAMADAN_EVENT, &R::levelShowButtonRamadanEvent, 15),
        B(R::KEY_USE_ADS_PUBSCALE, &R::useAdsPubscale, false),
        B(R::KEY_USE_BANNER_ADAPTIVE, &R::useBannerAdaptive, false),
        B(R::KEY_HIDE_HIGH_BANNER, &R::hideHighBanner, true),
    };
    return table;
}

// Holds shared ownership of the service and is null until SetSource is called, which is why the
// entry points test it first.
std::shared_ptr<RemoteConfigSource>& Source() {
    static std::shared_ptr<RemoteConfigSource> s;
    return s;
}

std::vector<std::string> SplitOrEmpty(const std::string& text) {
    if (text.empty()) return {};
    return PlayerPrefController::SplitAll(text);
}

// The comma lists whose blank text means "no items" (the untrimmed text is split otherwise).
std::vector<std::string> SplitUnlessBlank(const std::string& text) {
    if (text::Trim(text).empty()) return {};
    return PlayerPrefController::SplitAll(text);
}

// Folds "no service" and "no value" into an empty text, so it suits keys that have no cached value
// to preserve.
std::string RemoteText(const std::string& key) {
    RemoteConfigSource* src = Source().get();
    if (!src) return "";
    return src->GetValue(key).value_or("");
}

// Keys the service has no value for on this start (those without a registered default, on a
// start without a fetch): ordinary on the desktop, so they make one debug line per start.
std::vector<std::string>& Missing() {
    static std::vector<std::string> keys;
    return keys;
}

// Needs a service and an entry with a field; ParseData checks both kinds of precondition before
// calling. A value that is missing or fails to parse leaves the field and the stored copy
// untouched.
void ParseScalar(const Entry& e) {
    std::optional<std::string> raw = Source()->GetValue(e.key);
    if (!raw) {
        Missing().push_back(fmt::format("{} (keeping {})", e.key,
                                        e.kind == Kind::Int ? std::to_string(*e.i) : (*e.b ? "true" : "false")));
        return;
    }
    if (e.kind == Kind::Int) {
        // The parsed number is cut to its low 32 bits when stored, so 4294967297 would become 1
        // instead of being rejected.
        auto v = text::ParseLong(text::Trim(*raw));
        if (!v) {
            eng::Log::Error("remote value '{}' = '{}' is not a number; keeping {}", e.key, *raw, *e.i);
            return;
        }
        *e.i = static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(*v)));
        PrefStore::SetInt(e.key, *e.i);
    } else {
        auto v = text::ParseBool(*raw);
        if (!v) {
            eng::Log::Error("remote value '{}' = '{}' is not a flag; keeping {}", e.key, *raw, *e.b ? "true" : "false");
            return;
        }
        *e.b = *v;
        // Flags are stored as 1 or 0 because LoadLocalData reads them back as integers and takes
        // only 1 as true.
        PrefStore::SetInt(e.key, *e.b ? 1 : 0);
    }
}

// A text list the service has no value for (a failed fetch of an unregistered key) keeps its
// cached text rather than being wiped.
void ParseTextList(const char* key, std::string& field, std::vector<std::string>& items) {
    std::optional<std::string> raw = Source()->GetValue(key);
    if (!raw) {
        Missing().push_back(fmt::format("{} (keeping '{}')", key, field));
        items = SplitOrEmpty(field);
        return;
    }
    // Trimming comes before both the store and the split, so the next start rebuilds the same list
    // from the cache. A value that is present but blank does clear the list, unlike a missing one.
    field = text::Trim(*raw);
    PrefStore::SetString(key, field);
    items = SplitOrEmpty(field);
}

// Works in two steps: the list names further remote keys, and the value of each of those is the
// replacement level. An item LEVEL_TEST_12 whose value is 30 yields the entry "12" -> "30",
// provided the catalogue holds "level-30".
void ParseTestLevels() {
    std::string list = RemoteText(RemoteConfig::KEY_LEVEL_TEST_LIST);
    RemoteConfig::testLevels.clear();
    for (const std::string& item : SplitUnlessBlank(list)) {
        std::string value = RemoteText(item);
        if (text::Trim(value).empty()) continue;
        std::string path = text::RemoveAll(item, "LEVEL_TEST_");
        // An entry counts as taken only once it was accepted, so an item skipped for a blank value
        // or an unknown level does not block a later one for the same path.
        if (RemoteConfig::testLevels.count(path)) {
            eng::Log::Warning("remote test level '{}' is listed twice; keeping the first", item);
            continue;
        }
        if (!eng::Catalogue::Contains("level-" + value)) {
            eng::Log::Warning("remote test level '{}' names '{}', which is not a level; ignored", item, value);
            continue;
        }
        RemoteConfig::testLevels[path] = value;
    }
}

void ParseInterstitialTimes() {
    std::optional<std::string> raw = Source()->GetValue(RemoteConfig::KEY_TIME_DELAY_SHOW_INTER);
    if (!raw) {
        Missing().push_back(fmt::format("{} (keeping the cached cool-down table)", RemoteConfig::KEY_TIME_DELAY_SHOW_INTER));
        return;
    }
    std::string value = *raw;
    // Only the text and its cached copy are emptied; the parsed table in memory serves on for this
    // run, and SetDefault will find no text to parse on the next start.
    if (value.empty()) {
        // No table: the previous one stays.
        RemoteConfig::m_interstitialTimes = value;
        PrefStore::SetString(RemoteConfig::KEY_TIME_DELAY_SHOW_INTER, value);
        return;
    }
    // Parsing comes before any write, so a malformed text can't replace the cached one that the
    // next start depends on.
    auto parsed = InterstitialTimeConfig::Parse(value);
    if (!parsed) {
        eng::Log::Error("remote '{}' is malformed; keeping the previous cool-down table", RemoteConfig::KEY_TIME_DELAY_SHOW_INTER);
        return;
    }
    RemoteConfig::m_interstitialTimes = value;
    PrefStore::SetString(RemoteConfig::KEY_TIME_DELAY_SHOW_INTER, value);
    RemoteConfig::interstitialTimes = *parsed;
}

} // namespace

// Should be called before the init event fires: OnInit gives up when it finds no service, and
// nothing here tries again.
void RemoteConfig::SetSource(std::shared_ptr<RemoteConfigSource> source) { Source() = std::move(source); }
RemoteConfigSource* RemoteConfig::source() { return Source().get(); }

void RemoteConfig::Awake() {
    LoadLocalData();
    // The guard keeps a repeated Awake from subscribing twice, which would run the whole fetch
    // chain twice per event.
    if (subs_.Empty()) subs_.Add(SystemController::initFirebaseEvent, this, &RemoteConfig::OnInit);
}

void RemoteConfig::OnDestroy() { subs_.Clear(); }

// Each field's present value is the fallback for a key not in the store, so on a first start the
// compiled defaults survive.
void RemoteConfig::LoadLocalData() {
    for (const Entry& e : Table()) {
        if (!e.cached) continue;
        switch (e.kind) {
        case Kind::Int: *e.i = PrefStore::GetInt(e.key, *e.i); break;
        case Kind::Bool: *e.b = PrefStore::GetInt(e.key, *e.b ? 1 : 0) == 1; break;
        case Kind::Text: *e.s = PrefStore::GetString(e.key, *e.s); break;
        }
    }
}

void RemoteConfig::OnInit() {
    RemoteConfigSource* src = Source().get();
    if (!src) {
        SystemVariable::firebaseReady = false;
        eng::Log::Warning("remote configuration: no service; running on cached values");
        return;
    }
    // The callback captures nothing and uses static members only, so it does not depend on this
    // component still existing when the answer arrives.
    src->CheckDependencies([](bool available) {
        if (!available) {
            SystemVariable::firebaseReady = false;
            eng::Log::Warning("remote configuration: analytics platform unavailable; running on cached values");
            return;
        }
        SystemVariable::firebaseReady = true;
        SetDefault();
        FetchDataAsync();
    });
}

// Builds the lists and the table from the cached texts first, so they are usable while the fetch
// is still running, then registers the defaults.
void RemoteConfig::SetDefault() {
    levelsSpecialShop = SplitOrEmpty(m_levelsSpecialShop);
    levelsShowRateUs = SplitOrEmpty(m_levelsShowRateUs);
    if (!m_interstitialTimes.empty()) {
        if (auto parsed = InterstitialTimeConfig::Parse(m_interstitialTimes)) interstitialTimes = *parsed;
        else eng::Log::Error("cached '{}' is malformed; the cool-down table stays as it was", KEY_TIME_DELAY_SHOW_INTER);
    }
    if (RemoteConfigSource* src = Source().get()) src->SetDefaults(RegisteredDefaults());
}

void RemoteConfig::FetchDataAsync() {
    RemoteConfigSource* src = Source().get();
    if (!src) return;
    // A cache age of zero asks the service not to settle for values it fetched earlier.
    src->Fetch(0, [](bool ok) { FetchComplete(ok); });
}

// A failed fetch still goes on to activation and parsing, because the service can answer from
// earlier values or registered defaults, and ParseData also reports that loading is done.
void RemoteConfig::FetchComplete(bool fetched) {
    if (!fetched) eng::Log::Warning("remote configuration: fetch failed; applying the values the service holds");
    RemoteConfigSource* src = Source().get();
    if (!src) return;
    src->Activate([](bool ok) {
        if (!ok) eng::Log::Info("remote configuration: nothing new to activate");
        ParseData();
    });
}

void RemoteConfig::ParseData() {
    Missing().clear();
    if (Source()) {
        for (const Entry& e : Table()) {
            // Texts have their own parsers below, and a flag without a field is passed over. An
            // Int row has no such test, so it must have a field.
            if (e.kind == Kind::Int || (e.kind == Kind::Bool && e.b)) ParseScalar(e);
        }
        ParseTextList(KEY_SHOW_SPECIAL_SHOP, m_levelsSpecialShop, levelsSpecialShop);
        ParseTextList(KEY_LEVELS_SHOW_RATE_US, m_levelsShowRateUs, levelsShowRateUs);
        ParseTestLevels();
        levelsShowBoosterStore = SplitUnlessBlank(RemoteText(KEY_LEVELS_SHOW_SHOP_BOOSTER));
        ParseInterstitialTimes();
    }
    if (!Missing().empty()) eng::Log::Debug("remote values missing on this start: {}", fmt::join(Missing(), ", "));
    // One save covers the writes made by all the parsers above. It and the notification after it
    // run even without a service.
    PrefStore::Save();
    SystemController::LoadConfigSuccess();
}

std::vector<std::string> RemoteConfig::CachedKeys() {
    std::vector<std::string> out;
    for (const Entry& e : Table())
        if (e.cached) out.emplace_back(e.key);
    return out;
}

std::map<std::string, std::string> RemoteConfig::RegisteredDefaults() {
    std::map<std::string, std::string> out;
    for (const Entry& e : Table()) {
        switch (e.reg) {
        case Reg::None: break;
        case Reg::Fixed: out[e.key] = e.fixed; break;
        // Reading the live field means a cached value doubles as the default: if the last fetch
        // stored 12 for a level whose compiled value is 8, "12" is registered and a failed fetch
        // keeps 12.
        case Reg::FieldValue:
            if (e.kind == Kind::Int) out[e.key] = std::to_string(*e.i);
            else if (e.kind == Kind::Bool) out[e.key] = *e.b ? "true" : "false";
            else out[e.key] = *e.s;
            break;
        }
    }
    return out;
}

// Compares whole items as text, so with "5" and "13" in the list level 13 matches but level 3 does
// not, and an item written "05" would not match level 5.
bool RemoteConfig::ListHasLevel(const std::vector<std::string>& list, int level) {
    std::string text = std::to_string(level);
    for (const auto& item : list)
        if (item == text) return true;
    return false;
}

// Touches memory only. The preference store keeps its values, so a later LoadLocalData brings them
// back; the lists stay empty until SetDefault or ParseData rebuilds them.
void RemoteConfig::ResetToDefaults() {
    for (const Entry& e : Table()) {
        if (e.i) *e.i = e.defInt;
        if (e.b) *e.b = e.defBool;
        if (e.s) *e.s = e.defText;
    }
    levelsSpecialShop.clear();
    levelsShowRateUs.clear();
    levelsShowBoosterStore.clear();
    testLevels.clear();
    interstitialTimes = {};
}

ENGINE_REGISTER(RemoteConfig)
} // namespace game
