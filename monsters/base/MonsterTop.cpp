/*
 * Turns a ball's landing into a hit on the parent monster and a push on the ball. The hit carries
 * a null collider, so OnHit handlers must accept one.
 */
#include "monsters/base/MonsterTop.h"

#include "engine/physics/Rigidbody2D.h"
#include "monsters/base/ObjectBase.h"

namespace game {

// Keeps the top level while its monster turns.
void MonsterTop::Update() { transform().setRotation(0); }

void MonsterTop::OnCollisionEnter2D(eng::Collision2D& collision) {
    eng::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    if (eng::Transform* parent = transform().parent()) parent->gameObject().SendMessage("OnHit", ObjectBase::HitArg(nullptr));
    ObjectBase::PushBall(collision.rigidbody(), transform().position().xy(), kForce);
}

ENGINE_REGISTER(MonsterTop)
} // namespace game
