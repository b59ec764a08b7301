/*
 * Registers the shipped content on the first call only; later calls do nothing.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "core/GameBoot.h"

namespace fuzz {

void RegisterShippedContent() {
    static const bool once = [] {
        game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
        return true;
    }();
    (void)once;
}

} // namespace fuzz
