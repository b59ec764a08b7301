/*
 * Sorts each airborne ball contact by side and passes the result to the parent object as a
 * message: OnAddForce for a spring, OnSheepRoll for a roll. Two flags pace the springing. m_collid
 * blocks further contacts from a spring until the ball leaves, and m_push, restored in FixedUpdate
 * once the ball is grounded, decides whether a landing springs at once or waits for the jump
 * action.
 */
#include "objects/ObjectBodySheep.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerView.h"

#include <cmath>

namespace game {

// The larger axis gap decides. For base (0, 0) and target (1, 2), dx is -1 and dy is -2, so the
// vertical gap wins and the negative dy gives Top. Identical positions also give Top.
ObjectBodySheep::Direction ObjectBodySheep::GetDirection(eng::Vec2 base, eng::Vec2 target) {
    float dx = base.x - target.x;
    float dy = base.y - target.y;
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? Direction::Left : Direction::Right;
    return dy > 0 ? Direction::Bottom : Direction::Top;
}

void ObjectBodySheep::Start() {
    m_collid = false;
    m_push = true;
}

void ObjectBodySheep::OnDestroy() {
    m_jump.Clear();
    m_subs.Clear();
}

void ObjectBodySheep::FixedUpdate() {
    // Armed again as soon as the ball stands on any ground.
    if (!m_push)
        if (PlayerMovement* ball = m_playerMovement.get()) m_push = ball->isGrounded();
}

void ObjectBodySheep::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_collid || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    auto* ball = other.gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    m_playerMovement = ball;
    auto* view = other.gameObject().GetComponent<PlayerView>();
    if (!view) return;
    eng::Vec2 self = transform().position().xy();
    eng::Vec2 at = ball->transform().position().xy();
    Direction side = GetDirection(self, at);
    if (ball->isGrounded()) return;  // rolling into it on the ground does nothing
    if (side == Direction::Top) {
        if (view->DezEzur()) return;
        // A ball that has not touched ground since its last spring gets no free one; it must jump
        // while still in contact.
        if (m_push) Spring();
        else WaitForJump();
        return;
    }
    // The sign points away from the ball: sheep at x 5 and ball at x 3 give 1, and equal x also
    // gives 1. A hit from below takes this path too.
    int dir = self.x >= at.x ? 1 : -1;
    if (eng::Transform* parent = transform().parent())
        parent->gameObject().SendMessage("OnSheepRoll", eng::MessageArg(dir));
}

void ObjectBodySheep::WaitForJump() {
    // Clearing first keeps a single pending spring, however often the ball lands.
    m_jump.Clear();
    m_jump.Add(InputController::jumpAction, this, &ObjectBodySheep::Spring);
}

void ObjectBodySheep::Spring() {
    // This can run long after the contact, from the jump action, so the flag and the ball are
    // checked again.
    if (m_collid) return;
    PlayerMovement* ball = m_playerMovement.get();
    if (!ball) return;
    m_collid = true;
    m_push = false;
    m_jump.Clear();
    // The ball is stopped dead first so every landing springs it the same height.
    ball->KinematicBody(true);
    ball->DynamicBody();
    if (eng::Transform* parent = transform().parent())
        parent->gameObject().SendMessage("OnAddForce", eng::MessageArg(ball));
}

void ObjectBodySheep::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    if (!other.gameObject().GetComponent<PlayerView>()) return;
    m_collid = false;
    // A jump made after leaving the sheep must not spring the ball.
    m_jump.Clear();
}

ENGINE_REGISTER(ObjectBodySheep)
} // namespace game
