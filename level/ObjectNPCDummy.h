#pragma once
// A dummy: every arrival of the ball makes it play a funny animation.
#include "level/ObjectNPC.h"

namespace game {

class ObjectNPCDummy : public ObjectNPC {
public:
    ENGINE_COMPONENT(ObjectNPCDummy)
    static void DeclareFields(eng::FieldSet<ObjectNPCDummy>& f) { f.Inherit<ObjectNPC>(); }
    void PlayerIn() override { PlayFunnyAnim(); }
};

} // namespace game
