#include "monsters/base/MonsterWeakPoint.h"

#include "monsters/base/ObjectBase.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MonsterWeakPoint);

void MonsterWeakPoint::OnHit() {
    ObjectBase* monster = GetComponentInParent<ObjectBase>();
    if (!monster || monster->isDead()) return;
    if (eng::Transform* parent = transform().parent())
        parent->gameObject().SendMessage("OnKilled", {}, eng::SendMessageOptions::DontRequireReceiver);
}

} // namespace game
