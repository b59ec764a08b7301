/*
 * Sends the parent monster the side the ball is on, with the same message for entry and exit.
 */
#include "monsters/base/MonsterVision.h"

#include "engine/physics/Rigidbody2D.h"

namespace game {

void MonsterVision::Tell(eng::Collider2D& other) {
    // Tagged objects without a rigid body of their own are ignored.
    if (!other.gameObject().CompareTag("Player") || !other.gameObject().GetComponent<eng::Rigidbody2D>()) return;
    MonsterVisionData data;
    data.isTrigger = true;
    data.direction = other.transform().position().x - transform().position().x >= 0 ? 1 : -1;
    if (eng::Transform* parent = transform().parent()) parent->gameObject().SendMessage("OnVision", data);
}

ENGINE_REGISTER(MonsterVision)
} // namespace game
