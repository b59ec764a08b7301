#include "level/ObjectNPCChat.h"

namespace game {

void ObjectNPCChat::PlayerIn() {
    if (isActived) return;
    isActived = true;
    PlayFunnyAnim();
    StartChat();
}

} // namespace game
