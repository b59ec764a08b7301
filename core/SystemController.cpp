/*
 * Expands the hub's event list into one clear per event.
 */
#include "core/SystemController.h"

namespace game {

void SystemController::ClearAll() { SYSTEM_CONTROLLER_EVENTS(ENG_HUB_CLEAR) }

} // namespace game
