#pragma once
// The side of the heal pickup a check point calls; the pickup itself lives with the collectibles.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class HealPickup : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(HealPickup, eng::Behaviour)
    ~HealPickup() override;
    // value: health to give; startPos: where it was handed out; target: the ball to fly to.
    virtual void Init(int value, eng::Vec3 startPos, eng::GameObject* target) = 0;
};

} // namespace game
