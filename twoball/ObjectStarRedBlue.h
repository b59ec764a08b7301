#pragma once
// The star of the two-ball levels: either ball takes it, and its facing goes with the point.
#include "objects/base/ObjectStar.h"

namespace game {

class ObjectStarRedBlue : public ObjectStar {
public:
    ENGINE_COMPONENT(ObjectStarRedBlue, ObjectStar)

protected:
    PlayerMovement* Taker(eng::Collider2D& other) const override;
};

} // namespace game
