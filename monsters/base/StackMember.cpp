/*
 * Shared behaviour of stacked monsters: cleanup of sound and tweens, the gold change, death by
 * full damage, and helpers for the x lock and the skin.
 */
#include "monsters/base/StackMember.h"

#include "core/GameUtils.h"
#include "engine/physics/Physics2D.h"
#include "play/hub/GameController.h"

namespace game {

void StackMember::DeclareFields(eng::FieldSet<StackMember>& f) {
    ENGINE_FIELDS(f, m_audioDead, m_audioDeadCoin, m_audioTransform, m_isGold, m_coinExplode, m_friction1);
}

void StackMember::OnDestroy() {
    ObjectBase::OnDestroy();
    StopSoundDead();
    eng::Tweens::Kill(&transform());
}

bool StackMember::Transform() {
    Play3D(m_audioTransform, 5, transform().position().xy());
    GameController::UpdateTransformGoldMonsters();
    return false;
}

// Deals the whole remaining health as one hit; Dead follows only if that hit really left the
// member dead.
void StackMember::OnKilled() {
    if (isDead()) return;
    Hurt(m_currentHp, "hit");
    if (isDead()) Dead();
}

void StackMember::LockX(bool on) {
    if (eng::Rigidbody2D* rb = body()) {
        // Only the x bit changes, so other freezes already set on the body survive.
        const int c = rb->constraints();
        rb->setConstraints(on ? (c | eng::kFreezePositionX) : (c & ~eng::kFreezePositionX));
    }
}

void StackMember::ApplySkin(const char* normal, const char* gold) {
    const char* name = m_isGold ? gold : normal;
    eng::SkeletonAnimation* s = skeleton.get();
    if (!s || !s->valid()) return;
    // Set even if the lookup below finds no such skin; only the live change depends on it.
    s->m_initialSkinName = name;
    if (s->skeleton().data().FindSkin(name)) GameExtension::SetSkin(s, name);
}

} // namespace game
