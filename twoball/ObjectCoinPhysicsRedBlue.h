#pragma once
// A coin burst of the two-ball mode (the two-ball boss pays with one): either ball collects the
// coins by touching them; coins that collect themselves fly to the red ball.
#include "objects/base/ObjectCoinPhysic.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

class ObjectCoinPhysicsRedBlue : public ObjectCoinPhysic {
public:
    ENGINE_COMPONENT(ObjectCoinPhysicsRedBlue, ObjectCoinPhysic)
    TwoBalls m_balls;

protected:
    // Both balls are found at every enabling; without a red ball nothing flies.
    eng::GameObject* PullTarget() override {
        m_balls = TwoBalls::Find();
        return m_balls.redObject();
    }
};

} // namespace game
