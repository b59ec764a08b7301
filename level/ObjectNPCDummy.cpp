#include "level/ObjectNPCDummy.h"

namespace game {

void ObjectNPCDummy::PlayerIn() { PlayFunnyAnim(); }  // every arrival, not once

ENGINE_REGISTER(ObjectNPCDummy)
} // namespace game
