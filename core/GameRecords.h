#pragma once
// Records of the level run in progress.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

struct GameInfo {
    GameInfo() = default;
    GameInfo(int keyQuantity, int level_, int world_, PlayMode mode)
        : level(level_), playMode(mode), world(world_), treasureKeys(keyQuantity) {}

    int level = 0;
    PlayMode playMode = PlayMode::Normal;
    int world = 0;
    int health = 3;
    int levelCoin = 0;
    std::vector<std::string> keys;
    std::optional<eng::Vec2> savePoint;
    int treasureKeys = 0;
    float startImmortalTime = 0;  // game time
    bool activePet = false;
    bool activeGhost = false;
    float progressMode = 0;

    // The health grace window of the mode, in seconds (none in Run and Fly).
    float ImmortalWindow() const;
    bool immortal() const;
    bool immortalAt(double gameTime) const;
    bool HasKey(const std::string& key) const;
    void AddKey(const std::string& key) { keys.push_back(key); }
    void RemoveKey(const std::string& key);
};

struct LevelResult {
    PlayMode playMode = PlayMode::Normal;
    bool isReplay = false;
    bool isComplete = false;
    int mapLevel = 0;
    int worldLevel = 0;
    int fakeLevelIndex = 0;
    int oldCoin = 0;
    int coin = 0;
    int maxPoint = 0;
    int point = 0;
    int heart = 0;
    int bonusHeart = 0;
    int skin = -1;  // skin rescued in the level last, -1 none
    std::vector<int> skins;  // every skin rescued in the level, in order, each once
    int remainPoint() const { return maxPoint - point; }
    // A level is worth three stars at most, whatever its content pays.
    static constexpr int MAX_POINT = 3;
};

struct HistoryLevel {
    int level = 0;  // global level index
    int highScore = 0;
    int stars = 0;
};

struct LeaderBoardScore {
    int coins = 0;
    int monsters = 0;
    int stars = 0;
    int times = 300;  // seconds left
    int DisplayScore() const { return (coins + monsters) * 5 + stars * 500; }
    int TotalScore() const { return DisplayScore() + times; }
};

// The two boost items a boss offers before its fight.
struct BoostDamageItem {
    int price = 0;
    int ratio = 1;
    bool active = false;
    const void* offeredBy = nullptr;  // the boss that offers it, at run time (not authored)
    static void DeclareFields(eng::FieldSet<BoostDamageItem>& f) {
        ENGINE_FIELDS(f, price, ratio, active);
    }
};

struct BoostHealthItem {
    int price = 0;
    int ratio = 1;
    bool active = false;
    const void* offeredBy = nullptr;  // the boss that offers it, at run time (not authored)
    static void DeclareFields(eng::FieldSet<BoostHealthItem>& f) {
        ENGINE_FIELDS(f, price, ratio, active);
    }
};

// A boss's boost item as the hub passes it on: offered, bought, or given for an ad.
using BossBoostItem = std::variant<BoostDamageItem, BoostHealthItem>;

} // namespace game
