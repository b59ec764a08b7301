/*
 * Collects the premium skins still locked, draws one and unlocks it, or pays coins when the draw
 * comes back empty.
 */
#include "popups/SkinGrants.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/time/Random.h"

#include <vector>

namespace game {

std::optional<std::string> SkinGrants::RandomPremiumNotOwned() {
    if (!MainModel::storeConfig) return std::nullopt;
    std::vector<std::string> left;
    for (const auto& p : MainModel::storeConfig->premium_skins)
        if (!MainModel::IsSkinUnlock(p.skin)) left.push_back(p.skin);
    if (left.empty()) return std::nullopt;
    // The list is not empty here; with three skins left, Range(0, 3) has to give index 0, 1 or 2.
    return left[eng::Random::Range(0, static_cast<int>(left.size()))];
}

std::optional<std::string> SkinGrants::GrantRandomPremium() {
    auto skin = RandomPremiumNotOwned();
    if (skin) MainController::BuyCoinSkin(0, *skin);
    else MainController::BonusCoin(kCoinsWhenAllOwned);
    return skin;
}

} // namespace game
