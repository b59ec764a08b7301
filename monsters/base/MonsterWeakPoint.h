#pragma once
// The spot of a monster through which traps kill it: a hit here kills the monster at once, if it
// is still alive. The monster is the ObjectBase on this object or above it.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterWeakPoint : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterWeakPoint, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<MonsterWeakPoint>&) {}

    void OnHit();
};

} // namespace game
