#pragma once
// How the reward popups give a skin: a premium skin the player does not own yet, drawn at random;
// when every one is owned, coins in its place, so no popup claims a skin it did not give.
#include <optional>
#include <string>

namespace game {

struct SkinGrants {
    static constexpr int kCoinsWhenAllOwned = 1000;
    // A premium skin not owned yet, uniformly drawn; none when all are owned (or none exist).
    static std::optional<std::string> RandomPremiumNotOwned();
    // Gives that skin (for 0 coins) and returns it, or gives kCoinsWhenAllOwned coins and returns none.
    static std::optional<std::string> GrantRandomPremium();
};

} // namespace game
