#include "monsters/base/EffectJump.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EffectJump);

void EffectJump::Awake() {
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (!s || !s->valid()) return;
    eng::Ref<EffectJump> self = this;
    m_token = s->animationState().Complete.Add([self](eng::TrackEntry&) {
        if (EffectJump* me = self.get()) eng::Destroy(&me->gameObject());
    });
}

void EffectJump::OnDestroy() {
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid() && m_token) s->animationState().Complete.Remove(m_token);
}

} // namespace game
