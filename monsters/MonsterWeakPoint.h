#pragma once
// The spot of a monster through which traps kill it: a hit here kills the monster at once, if it
// is still alive. The monster is the ObjectBase on this object or above it. Traps include this
// header only; the monsters library registers the class for templates.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "monsters/ObjectBase.h"

namespace game {

class MonsterWeakPoint : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterWeakPoint)
    static void DeclareFields(eng::FieldSet<MonsterWeakPoint>&) {}

    void OnHit() {
        ObjectBase* monster = gameObject().GetComponentInParent<ObjectBase>();
        if (!monster || monster->m_currentHp <= 0) return;
        // The weak point sits on a child of the monster; the kill goes to that parent.
        eng::Transform* parent = transform().parent();
        eng::GameObject& target = parent ? parent->gameObject() : gameObject();
        target.SendMessage("OnKilled", {}, eng::SendMessageOptions::DontRequireReceiver);
    }
};

} // namespace game
