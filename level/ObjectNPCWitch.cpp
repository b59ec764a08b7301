/*
 * On the first arrival starts the chat and activates the choices at once, without waiting for the
 * chat's end.
 */
#include "level/ObjectNPCWitch.h"

#include "engine/scene/GameObject.h"

namespace game {

void ObjectNPCWitch::PlayerIn() {
    if (isActived) return;
    isActived = true;
    StartChat();
    for (auto& ref : m_chooseableObjects)
        if (auto* choice = ref.get()) choice->gameObject().SetActive(true);
}

ENGINE_REGISTER(ObjectNPCWitch)
} // namespace game
