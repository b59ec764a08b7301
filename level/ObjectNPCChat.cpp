#include "level/ObjectNPCChat.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectNPCChat);

void ObjectNPCChat::PlayerIn() {
    if (isActived) return;
    isActived = true;
    PlayFunnyAnim();
    StartChat();
}

} // namespace game
