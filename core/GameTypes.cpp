/*
 * Converts the shared enumerations to their stored names and back through one name table per
 * enumeration. An enumerator's number is its position in the table, so ToString is a
 * bounds-checked lookup and parsing is a linear search that yields the position.
 */
#include "core/GameTypes.h"

#include <array>

namespace game {

namespace {
// Order must follow the enumerators exactly. The array size is explicit, so a forgotten name at
// the end still compiles and leaves a null pointer there.
constexpr std::array<const char*, 8> kPlayModes = {"Normal", "Survival", "Ramadan", "RedBlue", "Run", "Fly", "RamadanEvent", "Premium"};
constexpr std::array<const char*, 7> kBoosters = {"GoldPotion", "Magnet", "BonusCoin", "FreeLive", "TrailFire", "TrailIce", "TrailRainbow"};
constexpr std::array<const char*, 3> kCareStates = {"Eat", "Sleep", "TakeAShower"};
constexpr std::array<const char*, 18> kSeasons = {"Spring", "Summer", "Autumn", "Winter", "Library", "Ramadan",
                                                  "Desert", "Jungle", "Ocean",  "Cave",   "Volcano", "Candy",
                                                  "Castle", "Space",  "Haunted", "Sky",   "Factory", "Neverland"};

// Any number outside the table, negative ones included, gives an empty text instead of a read out
// of bounds.
template <std::size_t N> const char* NameAt(const std::array<const char*, N>& names, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? names[static_cast<std::size_t>(i)] : "";
}
// The match is exact and case-sensitive; -1 means not found, which the parsers turn into nullopt.
template <std::size_t N> int IndexOf(const std::array<const char*, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}
} // namespace

const char* ToString(PlayMode m) { return NameAt(kPlayModes, static_cast<int>(m)); }
const char* ToString(BoosterType b) { return NameAt(kBoosters, static_cast<int>(b)); }
const char* ToString(CareState c) { return NameAt(kCareStates, static_cast<int>(c)); }
const char* ToString(Season s) { return NameAt(kSeasons, static_cast<int>(s)); }

// "RedBlue" is found at position 3 and becomes PlayMode::RedBlue.
std::optional<PlayMode> ParsePlayMode(std::string_view name) {
    int i = IndexOf(kPlayModes, name);
    if (i < 0) return std::nullopt;
    return static_cast<PlayMode>(i);
}

std::optional<BoosterType> ParseBoosterType(std::string_view name) {
    int i = IndexOf(kBoosters, name);
    if (i < 0) return std::nullopt;
    return static_cast<BoosterType>(i);
}

} // namespace game
