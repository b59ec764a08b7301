// Compiled here so that the class registers with its library.
#include "monsters/ObjectStick1Weapon.h"

ENGINE_REGISTER(game::ObjectStick1Weapon)
