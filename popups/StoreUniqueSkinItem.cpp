/*
 * Registers the unique item; its state is drawn wholly by the base.
 */
#include "popups/StoreUniqueSkinItem.h"

ENGINE_REGISTER(game::StoreUniqueSkinItem)
