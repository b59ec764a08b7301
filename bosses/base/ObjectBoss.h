#pragma once
// The bosses' base component, with the two boost items authored on each boss.
#include "core/GameRecords.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/LevelContent.h"

namespace game {

class ObjectBoss : public ObjectBase, public LevelBoss {
public:
    ENGINE_COMPONENT(ObjectBoss, ObjectBase)

    BoostDamageItem itemDamage;
    BoostHealthItem itemHealth;

    static void DeclareFields(eng::FieldSet<ObjectBoss>& f) {
        f.Field("itemDamage", &ObjectBoss::itemDamage).Field("itemHealth", &ObjectBoss::itemHealth);
    }
};

} // namespace game
