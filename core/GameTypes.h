/*
 * Defines the numbered choices that the game's folders exchange, with conversions between some of
 * them and their names. Those conversions use the enumerator numbers as table positions, so such
 * an enumeration and its name table have to change together.
 */
#pragma once
// Enumerations every game folder shares. The numbers are stored and authored, so they never move.
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Numbers run from 0 without gaps because they index the name table; a new mode goes at the end,
// with its name added in the same place.
enum class PlayMode { Normal = 0, Survival = 1, Ramadan = 2, RedBlue = 3, Run = 4, Fly = 5, RamadanEvent = 6, Premium = 7 };

enum class SceneType { Home = 0, Game = 1 };

enum class QuitGameReason { Back = 0, Fail = 1, Win = 2, Restart = 3, Skip = 4 };

// The numbers skip 3, 4 and 11, so the values cannot be walked as a continuous range.
enum class PopupType {
    Skin = 0,
    DailyReward = 1,
    LuckySpin = 2,
    UnlockSkin = 5,
    Treasure = 6,
    SpecialShop = 7,
    WatchAds = 8,
    LeaderBoard = 9,
    Chest = 10,
    BoostItems = 12,
    Pause = 13,
    Revive = 14,
    ReviveRedBlue = 15,
    ReviveRunFly = 16,
    Update = 17,
    BoosterStore = 18,
    UniqueSkinStore = 19,
    LeaderBoardCompleted = 20,
    LeaderBoardLevel = 21,
    InfoUser = 22,
    LuckyChest = 23,
    ModeSelection = 24,
    PetRoomDecor = 25,
    PassiveTrailPet = 26,
};

enum class BoosterType { GoldPotion = 0, Magnet = 1, BonusCoin = 2, FreeLive = 3, TrailFire = 4, TrailIce = 5, TrailRainbow = 6 };

// LevelManager indexes a two-element array with these numbers.
enum class PlayerType { Red = 0, Blue = 1 };

// Background themes; the number also indexes survival pictures and worlds.
enum class Season {
    Spring = 0,
    Summer = 1,
    Autumn = 2,
    Winter = 3,
    Library = 4,
    Ramadan = 5,
    Desert = 6,
    Jungle = 7,
    Ocean = 8,
    Cave = 9,
    Volcano = 10,
    Candy = 11,
    Castle = 12,
    Space = 13,
    Haunted = 14,
    Sky = 15,
    Factory = 16,
    Neverland = 17,
};

enum class Weather { None = 0, Rain = 1, Sunny = 2, Storm = 3 };

enum class CareState { Eat = 0, Sleep = 1, TakeAShower = 2 };

// Not interchangeable with BoosterType by a cast: TrailFire is 1 here and 4 there.
enum class PetPassiveSkill { Unknown = -1, TrailStar = 0, TrailFire = 1, TrailIce = 2, TrailRainbow = 3 };

// Value names, as saved in the store ("RedBlue", "Magnet", ...).
const char* ToString(PlayMode m);
// The returned text is static, so the caller never frees it; an unknown value gives an empty
// string.
const char* ToString(BoosterType b);
const char* ToString(CareState c);
const char* ToString(Season s);
// Gives nullopt for a name not in the table, so the caller chooses the fallback.
std::optional<PlayMode> ParsePlayMode(std::string_view name);
std::optional<BoosterType> ParseBoosterType(std::string_view name);

} // namespace game
