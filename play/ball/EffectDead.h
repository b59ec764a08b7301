#pragma once
// A one-shot death effect that tells whoever spawned it when its animation has finished, then
// removes itself. The ball's view waits on it to finish a death, so it lives with the ball; the
// monsters' deaths use it too.
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class EffectDead : public eng::Behaviour {
public:
    ENGINE_COMPONENT(EffectDead, eng::Behaviour)

    // Run once, when the effect's animation completes.
    eng::Event<> onComplete;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;

    static void DeclareFields(eng::FieldSet<EffectDead>& f) { ENGINE_FIELDS(f, m_skeleton); }

    bool finished() const { return m_finished; }

    void Awake() override {
        if (!m_skeleton) m_skeleton = gameObject().GetComponentInChildren<eng::SkeletonAnimation>();
        if (auto* sk = m_skeleton.get())
            m_subs.Add(sk->animationState().Complete, [this](eng::TrackEntry&) { Finish(); });
    }

    // An effect with nothing to play would never complete and would leave its owner waiting
    // forever (a dead ball that never restarts): finish at once instead.
    void Start() override {
        if (m_finished) return;
        auto* sk = m_skeleton.get();
        if (!sk || !sk->animationState().GetCurrent(0)) {
            eng::Log::Warning("EffectDead '{}': no animation to play; finishing at once", gameObject().name());
            Finish();
        }
    }

    void OnDestroy() override { m_subs.Clear(); }

private:
    void Finish() {
        if (m_finished) return;  // a looping animation completes again every loop
        m_finished = true;
        onComplete.Raise();
        eng::Destroy(&gameObject());
    }
    bool m_finished = false;
    eng::Subscriptions m_subs;
};

} // namespace game
