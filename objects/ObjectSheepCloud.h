#pragma once
// The sheep cloud: a still cloud on a path platform. Its first touch springs the ball and turns it
// into a sheep that travels the platform's path, bleating, and keeps springing the ball: at once
// when the ball has stood on ground since the last launch, else when jump is pressed on it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "level/base/PathPlatform.h"
#include "objects/base/ForcePush.h"
#include "play/ball/PlayerMovement.h"

namespace game {

class ObjectSheepCloud : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSheepCloud, eng::Behaviour)
    static inline eng::Event<bool> m_springsCloudTriggerEvent;  // the sheep clouds' own latch

    static constexpr const char* ANIM_IDLE_CLOUD = "idle_cloud";
    static constexpr const char* ANIM_IDLE_SHEEP = "idle_sheep";
    static constexpr const char* ANIM_SHEEP_HIT = "sheep_hit";
    static constexpr const char* ANIM_TRANSFORM = "transform";

    float m_force = 4500;
    float m_delayLoopSheepVoice = 3;
    float m_radiusLoopSheepVoice = 5;
    eng::Ref<eng::SkeletonAnimation> m_animator;
    // The object of the path platform that carries it.
    eng::Ref<eng::GameObject> m_movingPlatform;
    eng::AudioClipRef m_audio;
    eng::AudioClipRef m_audioSheepVoice;

    static void DeclareFields(eng::FieldSet<ObjectSheepCloud>& f) {
        ENGINE_FIELDS(f, m_force, m_delayLoopSheepVoice, m_radiusLoopSheepVoice, m_animator, m_movingPlatform, m_audio,
            m_audioSheepVoice);
    }

    bool collid() const { return m_latch.held(); }
    bool push() const { return m_push; }
    bool isTransform() const { return m_isTransform; }
    int direction() const { return m_direction; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void Fire();
    void Face(int dir);
    PathPlatform* platform() const;
    eng::Routine IBleat();

    ContactLatch m_latch;
    eng::Ref<PlayerMovement> m_playerMovement;
    eng::Vec3 m_baseScale{1, 1, 1};
    int m_direction = 1;
    bool m_push = true;
    bool m_isTransform = false;
    eng::Subscriptions m_subs;
    eng::Subscriptions m_jump;  // the launch waiting on the jump key, at most one
};

} // namespace game
