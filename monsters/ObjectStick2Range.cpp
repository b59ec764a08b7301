// Compiled here so that the class registers with its library.
#include "monsters/ObjectStick2Range.h"

ENGINE_REGISTER(game::ObjectStick2Range)
