/*
 * Drives an owner's hop as one looping routine that plays the animations, sets the body's velocity
 * and shakes the camera. Run strings the steps together through PlayAndWait and PlaySound, and
 * reads speed, direction and flags through the owner's pointers at the moment they are needed.
 * GroundBelow and WallAhead are separate physics probes that keep no state; Run does not call them
 * but waits on the owner's grounded flag.
 */
#include "bosses/base/JumpCycle.h"

#include "engine/physics/Physics2D.h"
#include "play/hub/GameController.h"

namespace game {

// The name is taken by value so that the routine holds its own copy across the wait. With no track
// entry or no animation the wait stays 0.
eng::Routine JumpCycle::PlayAndWait(ObjectBase& self, std::string anim) {
    float wait = 0;
    if (eng::TrackEntryPtr e = self.PlayOnce(anim); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
}

void JumpCycle::PlaySound(const ObjectBase& self, const eng::AudioClipRef& clip) {
    const eng::Vec3 at = self.center.get() ? self.center->position() : self.transform().position();
    ObjectBase::Play3D(clip, 10, at.xy());
}

eng::Routine JumpCycle::Run(Owner o) {
    ObjectBase& self = *o.self;
    while (*o.running && !self.isDead()) {
        co_await PlayAndWait(self, "jump_1");
        PlaySound(self, *o.audioJump);
        // With speed 3, direction -1 and power 8 the take-off velocity is (-3, 8).
        if (eng::Rigidbody2D* rb = o.body.get()) rb->setVelocity({*o.moveSpeed * *o.direction, *o.jumpPower});
        GameController::ShakeCameraWeak();
        co_await PlayAndWait(self, "jump_2");
        self.PlayLoop("jump_3");
        const bool* grounded = o.grounded;
        // The lambda copies the pointer, not the flag, so it sees the owner's later changes.
        // Stopping or dying is checked at the loop's head only, so a hop under way still plays
        // through its landing.
        co_await eng::Wait::Until{[grounded] { return *grounded; }};
        // Drops the sideways speed alone; the vertical speed stays with the physics.
        if (eng::Rigidbody2D* rb = o.body.get()) rb->setVelocity({0, rb->velocity().y});
        PlaySound(self, *o.audioLanding);
        GameController::ShakeCamera();
        co_await PlayAndWait(self, "jump_4");
        co_await PlayAndWait(self, "jump_5");
    }
}

bool JumpCycle::GroundBelow(const eng::BoxCollider2D& box, std::uint32_t layerGround) {
    const eng::Bounds b = box.bounds();
    const float edge = box.edgeRadius;
    // With extents.x 0.5 and edgeRadius 0.1 the probe is 2 * 0.55 = 1.1 wide.
    const eng::Vec2 size{2 * (b.extents.x + edge - 0.05f), 0.05f};
    const eng::Vec2 origin{b.center.x, b.center.y - (b.extents.y + edge - 0.05f)};
    return static_cast<bool>(eng::Physics2D::BoxCast(origin, size, 0, {0, -1}, 0.1f, layerGround));
}

bool JumpCycle::WallAhead(const eng::BoxCollider2D& box, float direction, std::uint32_t layerGround) {
    const eng::Bounds b = box.bounds();
    const eng::Vec2 origin{b.center.x, b.center.y - 0.5f};
    return static_cast<bool>(eng::Physics2D::Raycast(origin, {direction, 0}, b.extents.x + 0.3f, layerGround));
}

} // namespace game
