#pragma once
// Reads and writes the list-valued and compound saved keys. Holds no state: every call goes
// straight to the preference store.
#include "core/GameTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

// A text -> int map that remembers the order in which keys were first added (the saved text
// lists entries in that order).
class PointMap {
public:
    void Set(const std::string& key, int value);
    const int* Find(const std::string& key) const;
    int Get(const std::string& key, int def = 0) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }
    bool operator==(const PointMap&) const = default;

private:
    std::vector<std::pair<std::string, int>> entries_;
};

class PlayerPrefController {
public:
    PlayerPrefController() = delete;

    // Comma lists. Sentinel style: every piece is an item, the default's included. Empty-default
    // style: an empty text is the empty list.
    static std::string JoinList(const std::vector<std::string>& items);
    static std::string JoinList(const std::vector<int>& items);
    static std::vector<std::string> SplitAll(const std::string& text, char sep = ',');
    static std::vector<std::string> ReadSentinelList(const std::string& key, const std::string& def);
    static std::vector<std::string> ReadList(const std::string& key);
    // Integer lists; a piece that is not a decimal integer reads as `bad` with a log line.
    static std::vector<int> ReadSentinelIntList(const std::string& key, const std::string& def, int bad);
    static std::vector<int> ReadIntList(const std::string& key, int bad);
    static void WriteList(const std::string& key, const std::vector<std::string>& items);
    static void WriteList(const std::string& key, const std::vector<int>& items);
    // Mode lists: value names; an unknown name is skipped with a log line.
    static std::vector<PlayMode> ReadModeList(const std::string& key);
    static void WriteModeList(const std::string& key, const std::vector<PlayMode>& modes);

    static void SetBoosterAmount(BoosterType type, int value);
    static int GetBoosterAmount(BoosterType type);
    static void SetAdsWatched(int index, int value);
    static int GetAdsWatched(int index);
    static void SetSoldOutList(const std::vector<int>& list);
    static std::vector<int> GetSoldOutList();
    static void SetAdsWatchedUniqueSkin(const std::string& skinID, int value);
    static int GetAdsWatchedUniqueSkin(const std::string& skinID);
    static void SetGotUniqueSkin(const std::vector<std::string>& skins);
    static std::vector<std::string> GetGotUniqueSkin();
    static void SetHistoryLevel(int level, std::pair<int, int> highScoreAndStars);
    static std::pair<int, int> GetHistoryLevel(int level);
    static void SaveAllPlayedCutscene(const std::string& name);
    static std::vector<std::string> GetAllPlayedCutscene();
    static void SaveMapPetDecor(const std::string& mapDecor, int processMain, int processStar);
    static std::pair<int, int> GetMapPetDecor(const std::string& mapDecor);
    // A saved whole number that only makes sense in [min, max]: one outside is logged, replaced
    // by `def` and the replacement saved.
    static int RepairedInt(const std::string& key, int def, int min, int max);
    static void SaveCooldownTaskForPet(const std::string& nameProcess, const std::string& ticks);
    static void DeleteCooldownTaskForPet(const std::string& nameProcess);
    static std::string GetTimeCooldownTaskForPet(const std::string& nameProcess);
    static void SaveMapObjectDecor(const std::string& nameDecor);
    static bool IsUnlockObjectDecor(const std::string& nameDecor);

    // Premium points, kept in MainModel::premiumPoints.
    static std::string PremiumKey(int world, int level);
    static void LoadPremiumPoints();
    static void SavePremiumPoint(int world, int level, int point);

    // Map texts: "key:value" entries joined with ";". A malformed entry is skipped with a log line.
    static PointMap DecodeMap(const std::string& text);
    static std::string EncodeMap(const PointMap& map);
    static PointMap GetDictionary(const std::string& key, const std::string& defaultValue);
    // A missing map (null) writes nothing.
    static void SetDictionary(const std::string& key, const PointMap* map);
};

} // namespace game
