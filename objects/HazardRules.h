#pragma once
// How every trap of the level treats what it touches: the ball is the "Player"-tagged object,
// its health changes only through the hub (a kill passes minus the current health), and a
// monster is hurt through its weak point or told it was hit.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace game::hazard {

// The collider, or the object holding it, is gone or going.
bool Gone(const eng::Collider2D* c);
// Tagged "Player".
bool IsBall(const eng::Collider2D& c);
// Tagged "Player" and carrying the ball's movement (a bare "Player" shape does not count).
bool IsMovingBall(const eng::Collider2D& c);
// The ball's current health in this level run (0 without a run).
int BallHealth();
// Takes `amount` health from the ball (the hub may ignore it).
void Hurt(int amount);
// Brings the ball's health to exactly 0 (the hub may ignore it).
void KillBall();
// Calls the weak point's hit when the collider carries one; true when it did.
bool HitWeakPoint(eng::Collider2D& c);
// "OnHit" with the collider to a touched monster or boss; true when the object is one.
bool SendHit(eng::Collider2D& c);
// The ball's body when the collider is the ball's, else null.
eng::Rigidbody2D* BallBody(const eng::Collider2D& c);

} // namespace game::hazard
