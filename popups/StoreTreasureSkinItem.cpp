/*
 * Registers the treasure item, which uses the base's lock and drawing unchanged.
 */
#include "popups/StoreTreasureSkinItem.h"

ENGINE_REGISTER(game::StoreTreasureSkinItem)
