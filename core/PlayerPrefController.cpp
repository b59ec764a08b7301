/*
 * Turns lists, maps and compound progress values into preference strings and integers, and back.
 * Lists are joined with commas, maps are "key:number" entries joined with semicolons, and played
 * cutscenes are a JSON array. The parsers log a damaged piece and then skip or replace it, so one
 * bad item does not cost the whole value. Premium points are the exception to direct storage: they
 * are worked on in MainModel and written out whole. Some setters call PrefStore::Save themselves;
 * the plain list and map writers, the booster amounts and the ads counted by index only set the
 * value.
 */
#include "core/PlayerPrefController.h"

#include "core/DataKey.h"
#include "core/MainModel.h"
#include "core/TextParse.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/PrefStore.h"

#include <limits>
#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

using eng::PrefStore;

// Overwriting keeps the entry's place, so keys stay unique and the saved order is stable: setting
// a to 5 in a:1;b:2 gives a:5;b:2.
void PointMap::Set(const std::string& key, int value) {
    for (auto& e : entries_)
        if (e.first == key) {
            e.second = value;
            return;
        }
    entries_.emplace_back(key, value);
}

// The pointer leads into entries_, so use it before the next Set: adding an entry can move the
// storage. Null means the key is absent, which a stored 0 does not.
const int* PointMap::Find(const std::string& key) const {
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

int PointMap::Get(const std::string& key, int def) const {
    const int* v = Find(key);
    return v ? *v : def;
}

// Items are not escaped, so they must not hold a comma: the two items "a,b" and "c" would read
// back as three.
std::string PlayerPrefController::JoinList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out;
}

std::string PlayerPrefController::JoinList(const std::vector<int>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(items[i]);
    }
    return out;
}

// Empty pieces are kept: "a,,b" gives three items, and a trailing separator adds an empty last
// one. Even an empty text gives one empty item, which is why ReadList and DecodeMap deal with
// empty text before calling this.
std::vector<std::string> PlayerPrefController::SplitAll(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t p = text.find(sep, start);
        if (p == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

// A list that was written empty reads back here as one empty item, unlike in ReadList.
std::vector<std::string> PlayerPrefController::ReadSentinelList(const std::string& key, const std::string& def) {
    return SplitAll(PrefStore::GetString(key, def));
}

std::vector<std::string> PlayerPrefController::ReadList(const std::string& key) {
    std::string text = PrefStore::GetString(key, "");
    if (text.empty()) return {};
    return SplitAll(text);
}

namespace {
// Keeps the number and positions of the pieces, since a damaged one is replaced and not dropped.
// With bad = -1, "3,x,7" becomes 3, -1, 7.
std::vector<int> ToInts(const std::string& key, const std::vector<std::string>& pieces, int bad) {
    std::vector<int> out;
    out.reserve(pieces.size());
    for (const auto& p : pieces) {
        auto v = text::ParseInt(p);
        if (!v) {
            eng::Log::Warning("saved list '{}' holds '{}', not a number; reading it as {}", key, p, bad);
            out.push_back(bad);
        } else {
            out.push_back(*v);
        }
    }
    return out;
}
} // namespace

std::vector<int> PlayerPrefController::ReadSentinelIntList(const std::string& key, const std::string& def, int bad) {
    return ToInts(key, ReadSentinelList(key, def), bad);
}

std::vector<int> PlayerPrefController::ReadIntList(const std::string& key, int bad) { return ToInts(key, ReadList(key), bad); }

void PlayerPrefController::WriteList(const std::string& key, const std::vector<std::string>& items) {
    PrefStore::SetString(key, JoinList(items));
}

void PlayerPrefController::WriteList(const std::string& key, const std::vector<int>& items) {
    PrefStore::SetString(key, JoinList(items));
}

// Skipping an unknown name shortens the list and moves later modes forward. Writing the result
// back with WriteModeList drops that name from the saved text for good.
std::vector<PlayMode> PlayerPrefController::ReadModeList(const std::string& key) {
    std::vector<PlayMode> out;
    for (const auto& name : ReadList(key)) {
        if (auto m = ParsePlayMode(name)) out.push_back(*m);
        else eng::Log::Warning("saved mode list '{}' holds unknown mode '{}'; skipped", key, name);
    }
    return out;
}

void PlayerPrefController::WriteModeList(const std::string& key, const std::vector<PlayMode>& modes) {
    std::vector<std::string> names;
    for (PlayMode m : modes) names.emplace_back(ToString(m));
    WriteList(key, names);
}

// The key is the type's ToString text with no prefix, so changing that text would cut players off
// from their saved amounts.
void PlayerPrefController::SetBoosterAmount(BoosterType type, int value) { PrefStore::SetInt(ToString(type), value); }
int PlayerPrefController::GetBoosterAmount(BoosterType type) { return PrefStore::GetCount(ToString(type), 0); }

void PlayerPrefController::SetAdsWatched(int index, int value) {
    PrefStore::SetInt(DataKey::PREFIX_ADS_WATCHED + std::to_string(index), value);
}
int PlayerPrefController::GetAdsWatched(int index) {
    return PrefStore::GetCount(DataKey::PREFIX_ADS_WATCHED + std::to_string(index), 0);
}

void PlayerPrefController::SetSoldOutList(const std::vector<int>& list) { WriteList(DataKey::SOLD_OUT_BOOSTER, list); }
// A damaged item reads as the sentinel -1, which names no store item.
std::vector<int> PlayerPrefController::GetSoldOutList() { return ReadSentinelIntList(DataKey::SOLD_OUT_BOOSTER, "-1", -1); }

void PlayerPrefController::SetAdsWatchedUniqueSkin(const std::string& skinID, int value) {
    PrefStore::SetInt(DataKey::PREFIX_BALL_SKILL + skinID, value);
    PrefStore::Save();
}
int PlayerPrefController::GetAdsWatchedUniqueSkin(const std::string& skinID) {
    return PrefStore::GetCount(DataKey::PREFIX_BALL_SKILL + skinID, 0);
}

void PlayerPrefController::SetGotUniqueSkin(const std::vector<std::string>& skins) {
    WriteList(DataKey::GOT_UNIQUE_SKINS, skins);
    PrefStore::Save();
}
std::vector<std::string> PlayerPrefController::GetGotUniqueSkin() { return ReadSentinelList(DataKey::GOT_UNIQUE_SKINS, "-1"); }

// The pair is high score first, stars second. They live under two keys, and the one Save comes
// after both are set.
void PlayerPrefController::SetHistoryLevel(int level, std::pair<int, int> v) {
    PrefStore::SetInt(DataKey::HISTORY_HIGHSCORE + std::to_string(level), v.first);
    PrefStore::SetInt(DataKey::HISTORY_STAR + std::to_string(level), v.second);
    PrefStore::Save();
}
std::pair<int, int> PlayerPrefController::GetHistoryLevel(int level) {
    return {PrefStore::GetCount(DataKey::HISTORY_HIGHSCORE + std::to_string(level), 0),
            PrefStore::GetCount(DataKey::HISTORY_STAR + std::to_string(level), 0)};
}

// Stored as a JSON array of names, so a name holding a comma (or anything else) reads back whole.
void PlayerPrefController::SaveAllPlayedCutscene(const std::string& name) {
    auto list = GetAllPlayedCutscene();
    // A name already in the list ends the call here, so the list holds no second copy and nothing
    // is written.
    if (std::find(list.begin(), list.end(), name) != list.end()) return;
    list.push_back(name);
    // Writes the whole list as JSON, so a list read from the comma-joined form changes to the
    // array form with the first new name.
    PrefStore::SetString(DataKey::PLAYED_CUTSCENE, eng::JsonText(list));
    PrefStore::Save();
}

std::vector<std::string> PlayerPrefController::GetAllPlayedCutscene() {
    std::string text = PrefStore::GetString(DataKey::PLAYED_CUTSCENE, "");
    if (text.empty()) return {};
    if (!eng::IsUtf8(text)) {
        // Damaged bytes would stay for good and fail every later write: read without them and
        // store the list sound again.
        eng::Log::Warning("saved list '{}' is not valid UTF-8; its damaged bytes are left out and the list is stored again",
                          DataKey::PLAYED_CUTSCENE);
        text = eng::DropBadUtf8(text);
        PrefStore::SetString(DataKey::PLAYED_CUTSCENE, text);
        if (text.empty()) return {};
    }
    // The first character tells the two forms apart; reading it is valid because empty text has
    // already returned above.
    if (text.front() != '[') return SplitAll(text);  // the older comma-joined form
    // The false argument turns exceptions off. Broken text then gives a discarded value, for which
    // is_array() is false, and control reaches the comma split at the end.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_array()) {
        std::vector<std::string> out;
        for (const auto& item : parsed) {
            if (item.is_string()) out.push_back(item.get<std::string>());
            else eng::Log::Warning("saved list '{}' holds {}, not a name; it is left out", DataKey::PLAYED_CUTSCENE, eng::JsonText(item));
        }
        return out;
    }
    eng::Log::Warning("saved list '{}' is damaged ('{}'); reading it as comma-joined names", DataKey::PLAYED_CUTSCENE, text);
    return SplitAll(text);
}

void PlayerPrefController::SaveMapPetDecor(const std::string& mapDecor, int processMain, int processStar) {
    PrefStore::SetInt(DataKey::MAP_PET_DECOR + mapDecor, processMain);
    PrefStore::SetInt(DataKey::PROCESS_PET_DECOR + mapDecor, processStar);
    PrefStore::Save();
}
// Each half is repaired on its own: a negative main value becomes 0 without touching the star
// value. The pair comes back in the order SaveMapPetDecor takes them.
std::pair<int, int> PlayerPrefController::GetMapPetDecor(const std::string& mapDecor) {
    constexpr int kMax = std::numeric_limits<int>::max();
    return {RepairedInt(DataKey::MAP_PET_DECOR + mapDecor, 0, 0, kMax), RepairedInt(DataKey::PROCESS_PET_DECOR + mapDecor, 0, 0, kMax)};
}

// A missing key returns def with no log line and no write; only a value that is present and out of
// range is replaced. For 0..10 with def 0, a stored -3 is logged, overwritten with 0 and returned
// as 0. Pass a def inside the range, or the stored replacement would itself be found out of range
// on the next read.
int PlayerPrefController::RepairedInt(const std::string& key, int def, int min, int max) {
    if (!PrefStore::HasKey(key)) return def;
    const int v = PrefStore::GetInt(key, def);
    if (v >= min && v <= max) return v;
    // Stored back, so the damage is said once and every later read is sound.
    eng::Log::Warning("saved '{}' holds {}, outside {}..{}; it becomes {} and is saved so", key, v, min, max, def);
    PrefStore::SetInt(key, def);
    return def;
}

void PlayerPrefController::SaveCooldownTaskForPet(const std::string& nameProcess, const std::string& ticks) {
    PrefStore::SetString(DataKey::COOLDOWN_TASK_PET + nameProcess, ticks);
    PrefStore::Save();
}
void PlayerPrefController::DeleteCooldownTaskForPet(const std::string& nameProcess) {
    PrefStore::DeleteKey(DataKey::COOLDOWN_TASK_PET + nameProcess);
    PrefStore::Save();
}
std::string PlayerPrefController::GetTimeCooldownTaskForPet(const std::string& nameProcess) {
    return PrefStore::GetString(DataKey::COOLDOWN_TASK_PET + nameProcess, "");
}

void PlayerPrefController::SaveMapObjectDecor(const std::string& nameDecor) {
    PrefStore::SetInt(DataKey::MAP_OBJECT_DECOR + nameDecor, 1);
    PrefStore::Save();
}
// Only exactly 1 counts as unlocked; a missing key or a different number reads as locked.
bool PlayerPrefController::IsUnlockObjectDecor(const std::string& nameDecor) {
    return PrefStore::GetInt(DataKey::MAP_OBJECT_DECOR + nameDecor, 0) == 1;
}

// World 2, level 5 gives "w2-l5". The key must stay free of ':' and ';', which separate the parts
// of the saved map text.
std::string PlayerPrefController::PremiumKey(int world, int level) { return fmt::format("w{}-l{}", world, level); }

void PlayerPrefController::LoadPremiumPoints() {
    MainModel::premiumPoints = GetDictionary(DataKey::PREMIUM_LEVEL_POINT, "");
}

// LoadPremiumPoints has to run before the first save. With no map in memory an empty one is
// started, and as the whole map is written each time, the stored text would then hold just this
// one entry.
void PlayerPrefController::SavePremiumPoint(int world, int level, int point) {
    if (!MainModel::premiumPoints) MainModel::premiumPoints = PointMap{};
    MainModel::premiumPoints->Set(PremiumKey(world, level), point);
    SetDictionary(DataKey::PREMIUM_LEVEL_POINT, &*MainModel::premiumPoints);
}

// Only the first two parts of an entry count. "w1-l2:30;x;w1-l2:40" logs and skips x and ends with
// the single entry w1-l2 = 40, because Set lets the later duplicate win.
PointMap PlayerPrefController::DecodeMap(const std::string& text) {
    PointMap map;
    if (text.empty()) return map;
    for (const auto& entry : SplitAll(text, ';')) {
        auto parts = SplitAll(entry, ':');
        std::optional<int> v = parts.size() >= 2 ? text::ParseInt(parts[1]) : std::nullopt;
        if (!v) {
            eng::Log::Warning("saved map entry '{}' is not 'key:number'; skipped", entry);
            continue;
        }
        map.Set(parts[0], *v);
    }
    return map;
}

std::string PlayerPrefController::EncodeMap(const PointMap& map) {
    std::string out;
    for (const auto& [k, v] : map.entries()) out += k + ":" + std::to_string(v) + ";";
    // Removes the separator after the last entry; left in, it would make DecodeMap see an empty
    // entry and log it as malformed.
    if (!out.empty()) out.pop_back();
    return out;
}

PointMap PlayerPrefController::GetDictionary(const std::string& key, const std::string& defaultValue) {
    return DecodeMap(PrefStore::GetString(key, defaultValue));
}

void PlayerPrefController::SetDictionary(const std::string& key, const PointMap* map) {
    if (!map) return;
    PrefStore::SetString(key, EncodeMap(*map));
}

} // namespace game
