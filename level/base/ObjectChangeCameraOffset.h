#pragma once
// A trigger zone that changes the player camera's follow offset while the ball is inside it.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectChangeCameraOffset : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChangeCameraOffset, eng::Behaviour)
    eng::Vec2 offset;
    static void DeclareFields(eng::FieldSet<ObjectChangeCameraOffset>& f) { f.Field("offset", &ObjectChangeCameraOffset::offset); }
};

} // namespace game
