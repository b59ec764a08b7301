#pragma once
// The launch bubble and its spawner. A bubble waits at its spawner; the ball that rolls into it is
// swallowed, pulled to the centre, and after a short wait the bubble flies straight at the aim
// point until it meets a wall or another bubble and bursts, letting the ball go where it burst.
// The spawner puts a new bubble in place some seconds after each burst.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/base/CarriedBall.h"

#include <cstdint>

namespace game {

class ObjectBubbleCelesteSpawner;

class ObjectBubbleCeleste : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBubbleCeleste, eng::Behaviour)
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_IDLE_CHAR = "idle_char";
    static constexpr const char* ANIM_MOVE = "move";
    static constexpr const char* ANIM_TOUCH = "touch";
    static constexpr float kCentreTime = 0.5f;

    std::uint32_t m_wallLayer = 0;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::GameObject> m_crackVfx, m_trailVfx;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::CircleCollider2D> m_circleCollider;
    eng::AudioClipRef m_audioPlayerIn, m_audioExplode, m_audioShoot;
    eng::Vec2 m_direction;
    float m_speed = 0;
    float m_timeStartDelay = 0;
    eng::Ref<ObjectBubbleCelesteSpawner> m_spawner;
    bool m_ready = false;
    bool m_moving = false;

    static void DeclareFields(eng::FieldSet<ObjectBubbleCeleste>& f);

    void Init(float speed, eng::Vec2 direction, float timeStartDelay, ObjectBubbleCelesteSpawner* spawner);
    void Explode();
    static bool IsInLayer(int layer, std::uint32_t mask) { return layer >= 0 && layer < 32 && (mask >> layer) & 1u; }
    PlayerView* player() const { return m_ball.view(); }

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    void Play(const char* anim, bool loop);
    eng::Routine IDelayShoot();
    CarriedBall m_ball;
    eng::Tween m_moveBallTween;
    eng::Subscriptions m_subs;
};

class ObjectBubbleCelesteSpawner : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBubbleCelesteSpawner, eng::Behaviour)
    float m_duration = 3;
    float m_bubbleSpeed = 20;
    float m_bubbleDelayTime = 1;
    eng::TemplateRef m_bubbleTemplate;
    eng::Ref<eng::Transform> m_target;

    static void DeclareFields(eng::FieldSet<ObjectBubbleCelesteSpawner>& f);

    void Start() override;
    eng::Routine ISpawn(bool firstSpawn);
    // Aim from the spawner to its target (zero when they coincide).
    eng::Vec2 Aim() const;
};

} // namespace game
