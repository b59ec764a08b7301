#pragma once
// The floating bubble that carries pickups; a magnet pulls coins out of it.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectLumaBubble : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLumaBubble)
    static void DeclareFields(eng::FieldSet<ObjectLumaBubble>&) {}
};

} // namespace game
