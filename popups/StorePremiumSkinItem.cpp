/*
 * Registers the premium item, whose override keeps the base's lock hidden.
 */
#include "popups/StorePremiumSkinItem.h"

ENGINE_REGISTER(game::StorePremiumSkinItem)
