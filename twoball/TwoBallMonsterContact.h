#pragma once
// How the two-ball monsters meet either ball: a ground monster's touch read into its effect, the
// push a ball gets, and the collisions a Big ball goes through. Colour plays no part.
#include "engine/base/Math.h"
#include "engine/physics/Collider2D.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <functional>

namespace game {

class ObjectBase;

enum class GroundTouch {
    Nothing,
    Hit,          // the monster is hurt (or, by a Big ball, killed)
    TurnAndHurt,  // the monster turns round and the balls lose one health
};

struct GroundContact {
    PlayerViewRedBlue* ball = nullptr;
    GroundTouch effect = GroundTouch::Nothing;
    bool push = false;  // the ball is pushed away from the monster
};

// A ball falling onto a ground monster, a Big ball, or any ball touching a gold one hits it; any
// other touch turns it and costs one health. Every ball but a Big one is pushed off.
GroundContact ReadGroundTouch(eng::Collider2D* other, bool gold);

// A ground monster's contact with `other`, acted on: `hit` for a hit, a turn and one health less
// for a plain touch, then the push of `force` unless the ball is Big.
void ActOnGroundTouch(ObjectBase& monster, eng::Collider2D* other, bool gold, float force,
                      const std::function<void(PlayerViewRedBlue*)>& hit);

// A ground monster hit by `ball`: a Big ball knocks it away and `kill`s it; any other ball
// `stomp`s it (one hit point and what follows).
void HitByBall(ObjectBase& monster, PlayerViewRedBlue* ball, const std::function<void()>& kill,
               const std::function<void()>& stomp);

// The two balls into a monster's own two fields.
void FindTwoBalls(eng::Ref<PlayerViewRedBlue>& red, eng::Ref<PlayerViewRedBlue>& blue);

// Pushes the ball away from `from` with `force` (the direction is zero when they are too close).
void PushAway(PlayerViewRedBlue& ball, eng::Vec2 from, float force);

// Whether a ball goes through the monsters: Big, and (when the change is an end) not the one
// whose Big time just ran out.
bool CountsBig(const PlayerViewRedBlue& ball, bool announcing);

// Each ball's colliders stop meeting `mine` exactly while that ball counts as Big.
void IgnoreBigBalls(const TwoBalls& balls, eng::Collider2D* mine, bool announcing);

} // namespace game
