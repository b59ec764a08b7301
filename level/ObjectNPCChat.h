#pragma once
// A chatting character: at the ball's first arrival it plays a funny animation and chats.
#include "level/ObjectNPC.h"

namespace game {

class ObjectNPCChat : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCChat)
    static void DeclareFields(eng::FieldSet<ObjectNPCChat>& f) { f.Inherit<ObjectNPC>(); }
    void PlayerIn() override;
};

} // namespace game
