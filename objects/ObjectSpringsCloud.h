#pragma once
// The spring cloud: a straight spring with a cloud look that bounces and settles back to idle.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "objects/base/ForcePush.h"

namespace game {

class ObjectSpringsCloud : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSpringsCloud, eng::Behaviour)
    // Its own latch: a spring cloud and a straight spring fire on the same contact.
    static inline eng::Event<bool> m_springsCloudTriggerEvent;

    float m_force = 4500;
    eng::Ref<eng::SkeletonAnimation> m_animator;
    eng::AudioClipRef m_audio;

    static void DeclareFields(eng::FieldSet<ObjectSpringsCloud>& f) {
        ENGINE_FIELDS(f, m_force, m_animator, m_audio);
    }

    bool collid() const { return m_latch.held(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    ContactLatch m_latch;
    eng::Subscriptions m_subs;
};

} // namespace game
