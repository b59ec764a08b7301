/*
 * Turns a player touch into a message for the stack member on the parent object. Start finds that
 * member once; without it, or once it is dead, touches do nothing.
 */
#include "monsters/MonsterBodyStackJump.h"

#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void MonsterBodyStackJump::Start() {
    if (eng::Transform* p = transform().parent()) m_monsterStackJump = p->gameObject().GetComponent<ObjectMonsterStackJump>();
}

void MonsterBodyStackJump::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectMonsterStackJump* m = m_monsterStackJump.get();
    if (!m || m->isDead() || !other.gameObject().CompareTag("Player")) return;
    auto* move = other.gameObject().GetComponent<PlayerMovement>();
    if (!move) return;
    auto* view = other.gameObject().GetComponent<PlayerView>();
    const bool giant = ObjectBase::IsGiant(view);
    // Any airborne touch is a stomp, falling or not.
    if (!move->isGrounded() || giant) {
        // The hit goes by message, with the touching collider as its argument.
        m->gameObject().SendMessage("OnHit", ObjectBase::HitArg(&other));
    } else {
        m->gameObject().SendMessage("OnAttack");
        GameController::UpdateHealth(-1);
    }
    // Pushed away from this trigger's position after either outcome, stomp or hurt.
    if (!giant) ObjectBase::PushBall(move->playerRigidbody.get(), transform().position().xy(), m_ballForce);
}

ENGINE_REGISTER(MonsterBodyStackJump)
} // namespace game
