/*
 * Declares a radial spring whose instances each join their latch to one static event in Awake,
 * with trigger entry and exit taking and freeing that latch.
 */
#pragma once
// The circle spring: launches the ball away from its centre, from whatever side it comes.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "objects/base/ForcePush.h"

namespace game {

class ObjectSpringsCircle : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSpringsCircle, eng::Behaviour)
    static inline eng::Event<bool> m_springsCircleTriggerEvent;

    // Multiplies a direction of length one at most, so this is the strongest push the spring
    // gives.
    float m_force = 4500;
    // Awake copies it to the collider and the test shape; changing it later resizes neither.
    float m_radius = 5;
    eng::AudioClipRef m_audio;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::ShapeRenderer> m_spriteTest;

    static void DeclareFields(eng::FieldSet<ObjectSpringsCircle>& f) {
        ENGINE_FIELDS(f, m_force, m_radius, m_audio, m_skeleton, m_spriteTest);
    }

    bool collid() const { return m_latch.held(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    ContactLatch m_latch;
    eng::Ref<eng::CircleCollider2D> m_collider;
    // Holds callbacks that capture this object, hence the Clear in OnDestroy.
    eng::Subscriptions m_subs;
};

} // namespace game
