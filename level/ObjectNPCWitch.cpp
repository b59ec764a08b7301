#include "level/ObjectNPCWitch.h"

#include "engine/scene/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectNPCWitch);

void ObjectNPCWitch::PlayerIn() {
    if (isActived) return;
    isActived = true;
    StartChat();
    for (auto& ref : m_chooseableObjects)
        if (auto* choice = ref.get()) choice->gameObject().SetActive(true);
}

} // namespace game
