#include "monsters/base/MonsterWeakPoint.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "monsters/base/ObjectBase.h"

namespace game {

void MonsterWeakPoint::OnHit() {
    ObjectBase* monster = gameObject().GetComponentInParent<ObjectBase>();
    if (!monster || monster->m_currentHp <= 0) return;
    // The weak point sits on a child of the monster; the kill goes to that parent.
    eng::Transform* parent = transform().parent();
    eng::GameObject& target = parent ? parent->gameObject() : gameObject();
    target.SendMessage("OnKilled", {}, eng::SendMessageOptions::DontRequireReceiver);
}

ENGINE_REGISTER(MonsterWeakPoint)
} // namespace game
