#pragma once
// What the force objects share: telling the ball apart from other colliders, the spring push
// (the ball and, in the ride modes, the flower pet that carries it), and the class contact latch.
#include "core/AudioHelper.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <functional>

namespace game {

class PlayerMovement;

// The ball's movement when `other` is the ball arriving: tagged "Player" and carrying its movement.
PlayerMovement* BallEntering(eng::Collider2D& other);
// True when `other` is the ball leaving: tagged "Player" and carrying its view.
bool BallLeaving(eng::Collider2D& other);

// Sets the ball's vertical speed to 0, adds `force` once, and hands the same push to the pet.
void SpringLaunch(PlayerMovement& ball, eng::Vec2 force);

// One object's copy of its class's latch. A launch holds every latch of the class, so one
// contact fires one object of the class; the ball leaving any of them frees them all.
class ContactLatch {
public:
    // Joins the class-wide event; the handler goes when `subs` is cleared.
    void Join(eng::Event<bool>& classEvent, eng::Subscriptions& subs);
    bool held() const { return m_collid; }
    void Hold() { Set(true); }
    void Free() { Set(false); }

    bool m_collid = false;

private:
    void Set(bool held);
    eng::Event<bool>* m_event = nullptr;
};

// The contact every spring kind handles alike: a free latch and the ball arriving hold the latch,
// launch the ball with `force(ball)` and play `audio` at `at`. False when the contact does not fire.
bool LatchAndLaunch(ContactLatch& latch, eng::Collider2D& other, const std::function<eng::Vec2(PlayerMovement&)>& force,
                    const eng::AudioClipRef& audio, eng::Vec2 at);

} // namespace game
