#pragma once
// The one way a carrier takes the ball in and lets it go. A carrier (launch bubble, pipe, floating
// bubble) owns a CarriedBall: capture makes the ball kinematic, a child of the carrier and marked
// carried; release gives it back dynamic, unmarked and under the parent it asks for (the ball's
// first parent unless told otherwise). Whatever the carrier does on its own, a ball that dies
// while held is let go at once, so the revived ball is never a hidden child of a carrier nor left
// marked as carried.
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

#include <functional>

namespace game {

class PlayerMovement;
class PlayerView;

class CarriedBall {
public:
    // The ball on `other` when a carrier may take it: it has a view and a movement, it is not in
    // the size power-up and, with `refuseCarried`, no other carrier holds it.
    static PlayerView* Eligible(const eng::Collider2D& other, bool refuseCarried);

    // Takes the ball in: solid colliders let it through when `passThrough`, it stops and turns
    // kinematic, becomes a child of `seat` where it stands, and is marked carried. With
    // `markBeforeParent` the mark comes before the re-parenting (a carrier that hides the ball).
    void Capture(PlayerView& ball, eng::Transform& seat, bool passThrough, bool markBeforeParent = false);
    // Lets it go where it is with no speed: a child of `to` (its first parent when null), dynamic,
    // no longer carried, solid again when the capture made it pass through. With `keep` the
    // carrier still remembers the ball (the pipe until the ball leaves its exit gate).
    void Release(eng::Transform* to = nullptr, bool keep = false);
    // Hands a released but remembered ball back to its first parent and forgets it.
    void HandBack();
    void Forget() { m_view = nullptr; m_passThrough = false; }

    bool holding() const { return view() != nullptr; }
    bool carried() const;
    PlayerView* view() const;
    PlayerMovement* movement() const;

    // On the ball's death while held: let it go (or hand it back), then `after` for the carrier's
    // own clean-up. Joins `subs`, so it lasts as long as the carrier's subscriptions.
    void ReleaseOnDeath(eng::Subscriptions& subs, std::function<void()> after = {});

private:
    eng::Ref<PlayerView> m_view;
    bool m_passThrough = false;
};

} // namespace game
