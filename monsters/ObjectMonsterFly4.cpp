// Compiled here so that the class registers with its library.
#include "monsters/ObjectMonsterFly4.h"

ENGINE_REGISTER(game::ObjectMonsterFly4)
