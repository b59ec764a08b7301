#pragma once
// A placed coin burst of the two-ball mode that scatters its coins on its trigger key; coins that
// collect themselves fly to the red ball.
#include "objects/base/ObjectCoinPhysicsSpawner.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

class ObjectCoinPhysicsSpawnerRedBlue : public ObjectCoinPhysicsSpawner {
public:
    ENGINE_COMPONENT(ObjectCoinPhysicsSpawnerRedBlue, ObjectCoinPhysicsSpawner)
    TwoBalls m_balls;

    void Awake() override {
        ObjectCoinPhysicsSpawner::Awake();
        m_balls = TwoBalls::Find();
    }

protected:
    eng::GameObject* PullTarget() override { return m_balls.redObject(); }
};

} // namespace game
