#pragma once
// The straight spring: launches the ball along its own up axis when the ball enters it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "objects/base/ForcePush.h"

namespace game {

class ObjectSprings : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSprings, eng::Behaviour)
    // Shared by every straight spring: one launch holds them all until the ball leaves one.
    static inline eng::Event<bool> m_triggerEvent;

    float m_force = 4500;
    eng::Ref<eng::SkeletonAnimation> m_animator;
    eng::AudioClipRef m_audio;

    static void DeclareFields(eng::FieldSet<ObjectSprings>& f) {
        ENGINE_FIELDS(f, m_force, m_animator, m_audio);
    }

    bool collid() const { return m_latch.held(); }

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

protected:
    ContactLatch m_latch;
    eng::Subscriptions m_subs;
};

} // namespace game
