#pragma once
// A home of the two-ball mode as the balls see it: its colour and the point its ball walks into
// at the finish. The homes are content; the balls find them through this.
#include "core/GameTypes.h"
#include "engine/base/Math.h"

namespace game {

class TwoBallHome {
public:
    virtual ~TwoBallHome();
    virtual PlayerType homeColour() const = 0;
    virtual eng::Vec3 homeFinishPoint() const = 0;
};

} // namespace game
