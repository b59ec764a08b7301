/*
 * Registers the SpriteMask component with the engine through ENGINE_REGISTER.
 */
#include "engine/render/Masks.h"

ENGINE_REGISTER(eng::SpriteMask)
