#pragma once
// A coin burst waiting inactive beside a boss or a monster: the owner tells it how many coins it
// holds when the owner is made, and lets it loose when it dies.
#include "engine/scene/Component.h"

namespace game {

class ScatteredCoins : public eng::Behaviour {
public:
    ~ScatteredCoins() override;
    // The burst's count from a total of coins.
    virtual void UpdateCoin(int coin) = 0;
};

} // namespace game
