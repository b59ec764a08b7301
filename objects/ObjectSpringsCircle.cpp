/*
 * Pushes the ball straight out from the spring's centre and plays an attack animation that falls
 * back to idle. Entering the trigger takes the latch and launches; the ball's exit frees the latch
 * for another launch.
 */
#include "objects/ObjectSpringsCircle.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"

#include <cmath>

namespace game {

void ObjectSpringsCircle::Awake() {
    m_collider = gameObject().GetComponent<eng::CircleCollider2D>();
    // The field overrides the collider's authored radius, so the trigger's size is set there.
    if (auto* c = m_collider.get()) c->radius = m_radius;
    if (auto* s = m_spriteTest.get()) s->m_size = {m_radius, m_radius};
    m_latch.Join(m_springsCircleTriggerEvent, m_subs);
}

void ObjectSpringsCircle::Start() {
    if (auto* s = m_skeleton.get(); s && s->valid()) s->state().SetAnimation(0, "idle", true);
}

void ObjectSpringsCircle::OnDestroy() { m_subs.Clear(); }

void ObjectSpringsCircle::OnTriggerEnter2D(eng::Collider2D& other) {
    auto away = [this](PlayerMovement& ball) {
        // The length includes z while the push uses only x and y: an offset of (3, 0, 4) has
        // length 5 and gives (0.6, 0).
        eng::Vec3 d = ball.transform().position() - transform().position();
        float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A ball at the very centre has no side to be pushed to; it still holds the latch.
        eng::Vec2 dir = len > 0.00001f ? eng::Vec2{d.x / len, d.y / len} : eng::Vec2{};
        return dir * m_force;
    };
    // Without a launch the attack animation is not started either.
    if (!LatchAndLaunch(m_latch, other, away, m_audio, transform().position().xy())) return;
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (!s || !s->valid()) return;
    if (eng::TrackEntryPtr e = s->state().SetAnimation(0, "attack", false)) {
        m_subs.Add(e->Complete, [this](eng::TrackEntry&) {
            if (auto* sk = m_skeleton.get(); sk && sk->valid()) sk->state().SetAnimation(0, "idle", true);
        });
    }
}

void ObjectSpringsCircle::OnTriggerExit2D(eng::Collider2D& other) {
    if (BallLeaving(other)) m_latch.Free();
}

ENGINE_REGISTER(ObjectSpringsCircle)
} // namespace game
