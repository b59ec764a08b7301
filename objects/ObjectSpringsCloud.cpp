/*
 * Launches the ball along the cloud's own up axis, with a latch between trigger entry and exit,
 * and shows a hit animation on each launch.
 */
#include "objects/ObjectSpringsCloud.h"

#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"

namespace game {

void ObjectSpringsCloud::Awake() { m_latch.Join(m_springsCloudTriggerEvent, m_subs); }

void ObjectSpringsCloud::Start() {
    eng::SkeletonAnimation* a = m_animator.get();
    if (!a || !a->valid()) return;
    a->state().SetAnimation(0, "idle", true);
    // One subscription made here serves every hit; the name test keeps idle's own completions from
    // restarting idle.
    m_subs.Add(a->state().Complete, [this](eng::TrackEntry& e) {
        if (!e.animation() || e.animation()->name != "hit") return;
        if (auto* s = m_animator.get(); s && s->valid()) s->state().SetAnimation(0, "idle", true);
    });
}

void ObjectSpringsCloud::OnDestroy() { m_subs.Clear(); }

void ObjectSpringsCloud::OnTriggerEnter2D(eng::Collider2D& other) {
    // The ball's position is ignored, so the direction depends only on the cloud's rotation.
    auto up = [this](PlayerMovement&) { return transform().up() * m_force; };
    if (!LatchAndLaunch(m_latch, other, up, m_audio, transform().position().xy())) return;
    if (auto* a = m_animator.get(); a && a->valid()) a->state().SetAnimation(0, "hit", false);
}

void ObjectSpringsCloud::OnTriggerExit2D(eng::Collider2D& other) {
    if (BallLeaving(other)) m_latch.Free();
}

ENGINE_REGISTER(ObjectSpringsCloud)
} // namespace game
