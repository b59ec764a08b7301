#pragma once
// The cloud platform of the two-ball mode, for either ball; its top area is ObjectCloudTopRedBlue.
#include "objects/base/ObjectCloud.h"

namespace game {

class ObjectCloudRedBlue : public ObjectCloud {
public:
    ENGINE_COMPONENT(ObjectCloudRedBlue, ObjectCloud)

protected:
    bool BallStands(eng::GameObject& ball) const override;
    bool BallLeaves(eng::GameObject& ball) const override;
};

} // namespace game
