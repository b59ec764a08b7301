/*
 * Reads a collider's touch on a ground monster into a ball, an effect and a push, then carries
 * them out. ActOnGroundTouch calls ReadGroundTouch and hands a hit to the caller's callback;
 * HitByBall decides between a stomp and a kill by whether the ball is Big. IgnoreBigBalls
 * separately switches collisions off and on as CountsBig changes its answer.
 */
#include "twoball/TwoBallMonsterContact.h"

#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerMovementRedBlue.h"

namespace game {

// An empty result, with a null ball, stands for a touch that isn't a ball's: a null or destroyed
// collider, another tag, or an object lacking either two-ball component.
GroundContact ReadGroundTouch(eng::Collider2D* other, bool gold) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return {};
    auto* movement = other->gameObject().GetComponent<PlayerMovementRedBlue>();
    auto* view = other->gameObject().GetComponent<PlayerViewRedBlue>();
    if (!movement || !view) return {};
    const bool big = view->DezEzur();
    // Both conditions are needed: a ball that is still rising, or one rolling on the ground,
    // doesn't count as coming from above.
    const bool fromAbove = !movement->isGrounded() && movement->isFalling();
    // A small ball rolling into an ordinary monster gives TurnAndHurt with a push; a Big one gives
    // Hit without a push.
    return {view, fromAbove || big || gold ? GroundTouch::Hit : GroundTouch::TurnAndHurt, !big};
}

void ActOnGroundTouch(ObjectBase& monster, eng::Collider2D* other, bool gold, float force,
                      const std::function<void(PlayerViewRedBlue*)>& hit) {
    // Tested before the touch is read, so a dead monster neither costs health nor pushes the ball.
    if (monster.isDead()) return;
    const GroundContact touch = ReadGroundTouch(other, gold);
    if (!touch.ball) return;
    if (touch.effect == GroundTouch::Hit) {
        hit(touch.ball);
    } else {
        monster.OnAttack();
        GameController::UpdateHealth(-1);
    }
    // The ball is used again after the hit callback, so that callback must leave it alive.
    if (touch.push) PushAway(*touch.ball, monster.transform().position().xy(), force);
}

void HitByBall(ObjectBase& monster, PlayerViewRedBlue* ball, const std::function<void()>& kill,
               const std::function<void()>& stomp) {
    if (monster.isDead() || !ball) return;
    if (!ball->DezEzur()) {
        stomp();
        return;
    }
    monster.KnockAway(ball->transform().position().xy());
    kill();
}

void FindTwoBalls(eng::Ref<PlayerViewRedBlue>& red, eng::Ref<PlayerViewRedBlue>& blue) {
    const TwoBalls found = TwoBalls::Find();
    red = found.red;
    blue = found.blue;
}

void PushAway(PlayerViewRedBlue& ball, eng::Vec2 from, float force) {
    ObjectBase::PushBall(ball.GetComponent<eng::Rigidbody2D>(), from, force);
}

// With announcing set, the Big flag alone decides. Otherwise a ball still flagged Big with 0 time
// remaining, or a dead one, no longer counts.
bool CountsBig(const PlayerViewRedBlue& ball, bool announcing) {
    return ball.DezEzur() && (announcing || (ball.dezEzurRemainTime() > 0 && !ball.isDead()));
}

// The answer is passed as the ignore flag, so a false one restores the collision. It therefore has
// to be called again when a ball stops being Big, or that ball would keep passing through.
void IgnoreBigBalls(const TwoBalls& balls, eng::Collider2D* mine, bool announcing) {
    if (!mine) return;
    for (const eng::Ref<PlayerViewRedBlue>& ref : {balls.red, balls.blue})
        if (PlayerViewRedBlue* ball = ref.get())
            for (eng::Collider2D* c : ball->gameObject().GetComponents<eng::Collider2D>())
                eng::Physics2D::IgnoreCollision(c, mine, CountsBig(*ball, announcing));
}

} // namespace game
