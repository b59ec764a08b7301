#pragma once
// The base of monsters and bosses: hit points as authored and as they stand.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectBase : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBase)

    int health = 1;       // maximum hit points, as authored
    int m_currentHp = 1;  // current hit points; 0 or less when dead

    void Awake() override { m_currentHp = health; }

    static void DeclareFields(eng::FieldSet<ObjectBase>& f) { f.Field("health", &ObjectBase::health); }
};

} // namespace game
