#pragma once
// A chatting character: at the ball's first arrival it plays a funny animation and chats.
#include "engine/assets/Fields.h"
#include "level/ObjectNPC.h"

namespace game {

class ObjectNPCChat : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCChat, ObjectNPC)
    static void DeclareFields(eng::FieldSet<ObjectNPCChat>&) {}
    void PlayerIn() override;
};

} // namespace game
