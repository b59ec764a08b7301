#pragma once
// A dummy: every arrival of the ball makes it play a funny animation.
#include "engine/assets/Fields.h"
#include "level/ObjectNPC.h"

namespace game {

class ObjectNPCDummy : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCDummy, ObjectNPC)
    static void DeclareFields(eng::FieldSet<ObjectNPCDummy>&) {}
    void PlayerIn() override;
};

} // namespace game
