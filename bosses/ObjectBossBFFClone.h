#pragma once
// The BFF's clone: the same round body, rolls, bumps and hearts, but it tires sooner. After its
// second heart it stands stunned at once; a bump in the stun makes it shout at once, and it rolls
// on when the blast is over.
#include "bosses/ObjectBossBFF.h"

namespace game {

class ObjectBossBFFClone : public ObjectBossBFF {
public:
    ENGINE_COMPONENT(ObjectBossBFFClone, ObjectBossBFF)

    static void DeclareFields(eng::FieldSet<ObjectBossBFFClone>&) {}

protected:
    void AfterSecondKiss() override;
    void AfterBlast() override;
    void AfterHurtInStun() override;
    void OnStunBegins() override;
};

} // namespace game
