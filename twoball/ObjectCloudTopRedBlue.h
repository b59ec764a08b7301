#pragma once
// The top area of a two-ball cloud: tells its cloud what stands on it and what leaves.
#include "objects/base/ObjectCloudTop.h"

namespace game {

class ObjectCloudTopRedBlue : public ObjectCloudTop {
public:
    ENGINE_COMPONENT(ObjectCloudTopRedBlue, ObjectCloudTop)
};

} // namespace game
