#pragma once
// The push fields of the fliers and the knock the giant ball gives them.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterPush {
public:
    // The body's push field and every point effector below `owner` on or off.
    static void Enable(eng::Component& owner, eng::Effector2D* body, bool on);
    // Gravity back on and a push of `force` 45 degrees up, away from the hitter's x.
    static void KnockOff(eng::Rigidbody2D* rb, float x, float hitterX, float force);
};

} // namespace game
