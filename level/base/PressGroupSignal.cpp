/*
 * Hands raisers and listeners one shared event, built on first use.
 */
#include "level/base/PressGroupSignal.h"

namespace game {

eng::Event<>& PressGroupSignal::Update() {
    static eng::Event<> update;
    return update;
}

} // namespace game
