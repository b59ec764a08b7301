/*
 * Marks the first arrival, then starts animation and chat together.
 */
#include "level/ObjectNPCChat.h"

namespace game {

void ObjectNPCChat::PlayerIn() {
    if (isActived) return;
    isActived = true;
    PlayFunnyAnim();
    StartChat();
}

ENGINE_REGISTER(ObjectNPCChat)
} // namespace game
