/*
 * Switches push fields on and off and throws a flier away from whoever hit it.
 */
#include "monsters/base/MonsterPush.h"

#include "engine/scene/GameObject.h"

namespace game {

void MonsterPush::Enable(eng::Component& owner, eng::Effector2D* body, bool on) {
    if (body) body->setEnabled(on);
    for (auto* p : owner.gameObject().GetComponentsInChildren<eng::PointEffector2D>(true)) p->setEnabled(on);
}

void MonsterPush::KnockOff(eng::Rigidbody2D* rb, float x, float hitterX, float force) {
    if (!rb) return;
    // Sine and cosine of 45 degrees: a force of 1000 becomes about 707 sideways and 707 up.
    constexpr float k = 0.70710677f;
    const float s = x < hitterX ? -1.0f : 1.0f;
    rb->setGravityScale(1);
    rb->AddForce({k * force * s, k * force});
}

} // namespace game
