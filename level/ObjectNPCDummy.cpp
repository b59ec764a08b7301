#include "level/ObjectNPCDummy.h"

namespace game {

void ObjectNPCDummy::PlayerIn() { PlayFunnyAnim(); }  // every arrival, not once

} // namespace game
