/*
 * Decides what a ball's contact with the monster's body means and reports it to the parent object,
 * which must carry the ObjectBase. A stomp or a giant ball sends OnHit; another touch sends
 * OnAttack and costs one health.
 */
#include "monsters/base/MonsterBody.h"

#include "monsters/base/ObjectBase.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void MonsterBody::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Transform* parent = transform().parent();
    ObjectBase* monster = parent ? parent->gameObject().GetComponent<ObjectBase>() : nullptr;
    if (!monster || monster->isDead() || !other.gameObject().CompareTag("Player")) return;
    auto* movement = other.gameObject().GetComponent<PlayerMovement>();
    if (!movement) return;
    auto* view = other.gameObject().GetComponent<PlayerView>();
    const bool giant = ObjectBase::IsGiant(view);
    // A falling ball that still counts as grounded is a touch, not a stomp.
    if ((movement->isFalling() && !movement->isGrounded()) || giant) {
        parent->gameObject().SendMessage("OnHit", ObjectBase::HitArg(&other));
    } else {
        parent->gameObject().SendMessage("OnAttack");
        GameController::UpdateHealth(-1);
    }
    // A giant ball ploughs on without being thrown back.
    if (!giant) ObjectBase::PushBall(movement->playerRigidbody.get(), transform().position().xy(), m_ballForce);
}

ENGINE_REGISTER(MonsterBody)
} // namespace game
