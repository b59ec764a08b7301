// Compiled here so that the class registers with its library.
#include "monsters/ObjectStick1Range.h"

ENGINE_REGISTER(game::ObjectStick1Range)
