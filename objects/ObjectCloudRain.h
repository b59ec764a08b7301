#pragma once
// The rain cloud: the ball's touch makes it angry; it then follows the ball and rains on it in
// showers that slow its running and jumping. Rain reaching a rainbow flower blossoms the flowers,
// and once the rain is stopped the cloud drifts off to its finish point and goes.
#include "core/AudioHelper.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Particles.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerMovement.h"

#include <string>

namespace game {

class ObjectCloudRain : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCloudRain, eng::Behaviour)

    std::string m_keyCloudAngry;
    eng::Ref<eng::SkeletonAnimation> m_cloudRain;
    std::string m_animHit = "hit";
    std::string m_animIdle2 = "idle_angry";
    float m_maximumHeight = 4;
    float m_smoothTimeFollow = 3;
    float m_smoothTimeFinish = 5;
    float m_delayStartRains = 0.5f;
    float m_timeRains = 3;
    float m_timeStopRains = 1.5f;
    float m_ratioSlowSpeed = 0.5f;
    float m_ratioSlowJump = 0.5f;
    float m_radiusAudioRain = 10;
    eng::Ref<eng::ParticleSystem> m_rainEffect;
    eng::Ref<eng::BoxCollider2D> m_colliderRains;
    eng::Ref<eng::Transform> m_finishPos;
    eng::AudioClipRef m_audioRainMedium;

    static void DeclareFields(eng::FieldSet<ObjectCloudRain>& f) {
        ENGINE_FIELDS(f, m_keyCloudAngry, m_cloudRain, m_animHit, m_animIdle2, m_maximumHeight, m_smoothTimeFollow,
            m_smoothTimeFinish, m_delayStartRains, m_timeRains, m_timeStopRains, m_ratioSlowSpeed, m_ratioSlowJump,
            m_radiusAudioRain, m_rainEffect, m_colliderRains, m_finishPos, m_audioRainMedium);
    }
    const eng::MessageTable* Messages() const override;

    bool following() const { return m_following; }
    bool slowMove() const { return m_slowMove; }
    bool raining() const;
    bool leaving() const { return m_finish; }
    eng::Transform* target() const { return m_target.get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Called by the template's contact relays with the collider that touched.
    void TransformCloudAngry(eng::Collider2D* other);
    void SlowRainDrops(eng::Collider2D* other);
    void NomralMovementBall(eng::Collider2D* other);
    void BlossomRainbow(eng::Collider2D* other);

private:
    eng::Routine IShowers(float firstWait);
    eng::Routine ILeave();
    void RainArea(bool on);
    void OnStopRain();
    void OnStopPlayer(bool);
    void OnResumePlayer();
    eng::Routine IResume();
    void MoveToward(eng::Vec3 to, float smoothTime);

    eng::Ref<PlayerMovement> m_playerMovement;
    eng::Ref<eng::Transform> m_target;
    eng::Ref<AudioHelper> m_soundRain;
    eng::RoutineHandle m_followRoutine;
    bool m_showersRunning = false;
    eng::Vec2 velocity{};
    bool m_finish = false, m_slowMove = false, m_following = false, m_isTransform = false, m_hasBlossom = false,
         m_stop = false;
    eng::Subscriptions m_subs;
};

} // namespace game
