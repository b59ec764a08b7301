#pragma once
// The gumball machine: once started (the ball in its circle, or its key) it brings its five
// gumballs out one after another, flicks each up with its lever onto an arc to a random spot of
// its attack area, fires a key after the fifth, and (with recall) calls them all back and starts
// again.
#include "core/AudioHelper.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ObjectBallBullet;

class ObjectGumBall : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectGumBall, eng::Behaviour)
    enum class State { Idle = 0, Attack = 1, Finish = 2 };
    enum class BallColor { Green = 0, Pink = 1, Purple = 2, Orange = 3, Blue = 4 };
    static constexpr int kBalls = 5;
    static constexpr const char* M_ANIM_IDLE = "idle";
    static constexpr const char* M_ANIM_CLOSE = "close";
    static constexpr const char* M_ANIM_OPEN = "open";
    static constexpr const char* M_ANIM_OPEN_LOOP = "open_loop";
    static constexpr const char* M_ANIM_ATTACK = "attack";
    static constexpr const char* M_EVENT_ATTACK = "attack";
    static constexpr float M_POINT_TIME_ATTACK = 0.5333f;
    static constexpr int M_LIMIT_OBSTACLE = 20;
    static constexpr float kLeverTop = 1.8f;
    static constexpr float kLeverFall = 0.5667f;

    std::string m_keyActiveTrigger, m_keyExcuse;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    std::vector<eng::Ref<eng::GameObject>> m_rendererBalls, m_realPositionBalls, m_readyPoints;
    eng::Ref<eng::Transform> m_recallPoint;
    std::uint32_t m_layerObstacle = 0;
    eng::Ref<eng::Transform> m_stickLever;
    eng::Ref<eng::CircleCollider2D> m_visibleCollider;
    eng::Ref<eng::BoxCollider2D> m_attackCollider;
    eng::TemplateRef m_bullet;
    float m_visibleRange = 10;
    float m_heightBullet = 10;
    float m_timeReady = 5;
    float m_timeNextBallReady = 1;
    float m_timeDelayShoot = 0.5f;
    float m_timeRecall = 2;
    float m_timeDelayClose = 3;
    float m_timeLever = 0.175f;
    float m_speedRecall = 8;
    bool m_isRecall = false;
    eng::AudioClipRef m_audioGumBallFlying, m_audioGumBallEject, m_audioGumBallOpen, m_audioGumBallClose,
        m_audioGumBallFlyingIn, m_audioGumBallFlyingInImpact, m_audioGumBallOperatingLoop;

    State m_currentState = State::Idle;
    BallColor m_ballColor = BallColor::Green;
    eng::Sequence m_sequenceReady;
    std::vector<eng::Collider2D*> m_arrayCollider;
    std::vector<eng::Ref<ObjectBallBullet>> m_currentBullets;
    eng::Ref<AudioHelper> m_audioLoopGumball;

    static void DeclareFields(eng::FieldSet<ObjectGumBall>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    const eng::MessageTable* Messages() const override;

    void OnActiveShoot(eng::Collider2D* other);
    void OnKeyTrigger(std::string key, bool state, eng::GameObject* source);

    // A random spot of the area, clear of obstacles when one of up to n + 1 draws is.
    eng::Vec2 ChooseRandomPoint(const eng::BoxCollider2D& area);
    bool IsObstacle(eng::Vec2 point, eng::Vec2 size);
    // The throw from `from` that reaches `to` with its top `height` above `to`, under gravity g (< 0).
    static eng::Vec2 LaunchVelocity(eng::Vec2 from, eng::Vec2 to, float height, float g);

    // A machine without its slots, balls, way out or projectile is refused and stays idle.
    bool refused() const { return m_refused; }

private:
    eng::Routine ISetUp();
    void Ready(BallColor c);
    eng::Routine IScheduleShoot();
    eng::Routine IActionStickLever();
    eng::Routine IScheduleReadyBall();
    eng::Routine IScheduleRecall();
    eng::Routine IRefreshBall(eng::Ref<ObjectBallBullet> ball, int c);
    eng::Routine IScheduleResetReady(float duration);
    void Shoot(ObjectBallBullet* ball);
    void Finish();
    void Recall();
    void OnEvent(eng::TrackEntry& entry, const eng::SkeletonEvent& e);
    void OnComplete(eng::TrackEntry& entry);
    void PlayAnim(const char* name, bool loop);
    void Sound(const eng::AudioClipRef& clip, float radius);
    void StartLoopSound();
    void StopLoopSound();
    bool m_refused = false;
    eng::Subscriptions m_subs;
};

} // namespace game
