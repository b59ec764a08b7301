/*
 * Gives the abstract burst's virtual destructor its single out-of-line definition.
 */
#include "objects/base/ScatteredCoins.h"

namespace game {

ScatteredCoins::~ScatteredCoins() = default;

} // namespace game
