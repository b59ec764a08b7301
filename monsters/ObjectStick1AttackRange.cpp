// Compiled here so that the class registers with its library.
#include "monsters/ObjectStick1AttackRange.h"

ENGINE_REGISTER(game::ObjectStick1AttackRange)
