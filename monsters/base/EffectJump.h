#pragma once
// One-shot effects of the monsters: a jump puff that goes when its animation ends, and a timer
// that fades an object out and removes it some time after it is enabled.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EffectJump : public eng::Behaviour {
public:
    ENGINE_COMPONENT(EffectJump, eng::Behaviour)
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    static void DeclareFields(eng::FieldSet<EffectJump>& f) { ENGINE_FIELDS(f, m_skeleton); }
    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }

private:
    eng::Subscriptions m_subs;
};

} // namespace game
