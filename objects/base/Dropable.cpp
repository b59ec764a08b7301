/*
 * Registers the pickup base as a component; its members are defined inline in the header.
 */
#include "objects/base/Dropable.h"

ENGINE_REGISTER(game::Dropable)
