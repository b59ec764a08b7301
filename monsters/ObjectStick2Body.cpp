// Compiled here so that the class registers with its library.
#include "monsters/ObjectStick2Body.h"

ENGINE_REGISTER(game::ObjectStick2Body)
