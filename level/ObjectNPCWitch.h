#pragma once
// The witch: at the ball's first arrival she chats and reveals her choice objects.
#include "engine/assets/Fields.h"
#include "level/ObjectNPC.h"
#include "level/base/ObjectChooseable.h"

namespace game {

class ObjectNPCWitch : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCWitch, ObjectNPC)
    std::vector<eng::Ref<ObjectChooseable>> m_chooseableObjects;
    static void DeclareFields(eng::FieldSet<ObjectNPCWitch>& f) {
        ENGINE_FIELDS(f, m_chooseableObjects);
    }
    void PlayerIn() override;
};

} // namespace game
