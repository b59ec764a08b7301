#pragma once
// A weak point: a hazard or bullet striking it kills its living monster at once.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterWeakPoint : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterWeakPoint)
    static void DeclareFields(eng::FieldSet<MonsterWeakPoint>&) {}
    void OnHit();
};

} // namespace game
