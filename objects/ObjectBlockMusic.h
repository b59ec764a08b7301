#pragma once
// A block that plays its note and a press animation each time the ball enters it, springs back up
// when the ball leaves, and sends its trigger key once, at the first press.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectBlockMusic : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBlockMusic, eng::Behaviour)
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::AudioClipRef m_audio;
    std::string m_keyTrigger;
    std::string m_animPushDown1 = "push_down_1";
    std::string m_animPushDown2 = "push_down_2";
    std::string m_animPushUp = "push_up";
    std::string m_animIdle2 = "idle_2";
    bool m_isFirstTime = true;
    bool m_activeTrigger = false;

    // Each block announces the start (true) and end of a ball contact; none waits on another.
    static inline eng::Event<bool> s_contactEvent;

    static void DeclareFields(eng::FieldSet<ObjectBlockMusic>& f) {
        ENGINE_FIELDS(f, m_skeleton, m_audio, m_keyTrigger, m_animPushDown1, m_animPushDown2, m_animPushUp,
            m_animIdle2);
    }

    void Awake() override { m_activeTrigger = false; }
    void OnDestroy() override {
        m_subs.Clear();
        fade_.Kill();
    }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void UpdateBlock(const std::string& skin);
    void UpdateSound(const eng::AudioClipRef& clip);
    void OnSelfDestroy(float wait, float fade);
    int presses() const { return presses_; }

private:
    eng::Routine ISelfDestroy(float wait, float fade);
    static bool IsBall(eng::Collider2D& c);
    eng::Tween fade_;
    eng::Subscriptions m_subs;
    int presses_ = 0;
};

} // namespace game
