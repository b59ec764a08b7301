/*
 * Resets the hub's events by applying ENG_HUB_CLEAR across the GAME_CONTROLLER_EVENTS list.
 */
#include "play/hub/GameController.h"

namespace game {

void GameController::ClearAll() { GAME_CONTROLLER_EVENTS(ENG_HUB_CLEAR) }

} // namespace game
