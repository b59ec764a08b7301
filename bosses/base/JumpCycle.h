#pragma once
// The hopping walk of the rock boss and the Viking children: crouch, take off with a weak camera
// shake, fly, land with a full shake, stand up, and again while the owner runs. The owner keeps
// its own fields and flags; the cycle reads them at each jump, so it follows every turn and stop.
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "monsters/base/ObjectBase.h"

#include <cstdint>
#include <string>

namespace game {

class JumpCycle {
public:
    // What one owner lends the cycle; every pointer outlives the routines the owner runs.
    struct Owner {
        ObjectBase* self = nullptr;
        eng::Ref<eng::Rigidbody2D> body;
        const bool* running = nullptr;
        const bool* grounded = nullptr;
        const float* moveSpeed = nullptr;
        const float* jumpPower = nullptr;
        const float* direction = nullptr;
        const eng::AudioClipRef* audioJump = nullptr;
        const eng::AudioClipRef* audioLanding = nullptr;
    };

    // Jumps until the owner stops running or dies; start it on the owner.
    static eng::Routine Run(Owner o);
    // Plays `anim` once on `self` and waits its length.
    static eng::Routine PlayAndWait(ObjectBase& self, std::string anim);
    // A jump or landing sound, heard from the owner's centre.
    static void PlaySound(const ObjectBase& self, const eng::AudioClipRef& clip);
    // Ground right under the bottom of `box`.
    static bool GroundBelow(const eng::BoxCollider2D& box, std::uint32_t layerGround);
    // A wall within reach ahead of `box` in `direction` (+1 right, -1 left).
    static bool WallAhead(const eng::BoxCollider2D& box, float direction, std::uint32_t layerGround);
};

} // namespace game
