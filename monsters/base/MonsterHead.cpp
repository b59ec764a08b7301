/*
 * Reports a landing on the head to the parent monster, then pushes the ball off.
 */
#include "monsters/base/MonsterHead.h"

#include "monsters/base/ObjectBase.h"
#include "play/ball/PlayerMovement.h"

namespace game {

void MonsterHead1::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Compares the two origins, not the contact point; a ball level with the head or below it
    // neither hurts nor bounces.
    if (!(other.transform().position().y > transform().position().y)) return;
    if (eng::Transform* parent = transform().parent()) parent->gameObject().SendMessage("HeadGetHit");
    if (auto* movement = other.gameObject().GetComponent<PlayerMovement>())
        ObjectBase::PushBall(movement->playerRigidbody.get(), transform().position().xy(), m_ballForce);
}

ENGINE_REGISTER(MonsterHead)
ENGINE_REGISTER(MonsterHead1)
} // namespace game
