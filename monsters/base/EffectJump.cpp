/*
 * Hooks the skeleton's Complete event to destroy the puff's object; without a valid skeleton
 * nothing is hooked and it stays.
 */
#include "monsters/base/EffectJump.h"

namespace game {

void EffectJump::Start() {
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (!s || !s->valid()) return;
    eng::Ref<EffectJump> self = this;
    m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry&) {
        if (EffectJump* me = self.get()) eng::Destroy(&me->gameObject());
    });
}

ENGINE_REGISTER(EffectJump)
} // namespace game
