/*
 * Registers LayoutElement with the engine; its getters are inline in the header.
 */
#include "engine/ui/LayoutElement.h"

ENGINE_REGISTER(eng::LayoutElement)
