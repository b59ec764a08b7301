/*
 * Declares the boulder's settings and its running state. The public fields are the values and
 * references the methods read; the private ones mostly change as it rolls. ISetUp, launched from
 * Start, fixes the direction and base speed, and the physics step then carries the ground, wall
 * and torque state from one call to the next.
 */
#pragma once
// The donut boulder: it waits locked until the ball enters its start zone, then rolls toward its
// stop point like the ball does, hopping over walls, killing the ball it touches and knocking out
// the monsters in its way, and rests for good at the stop point.
#include "core/AudioHelper.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

#include <cstdint>

namespace game {

class ObjectDonut : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDonut, eng::Behaviour)
    static constexpr float M_GROUNDED_RAY_CAST_DISTANCE = 0.2f;
    // Multiplied by the step time: the horizontal speed is smoothed over about three steps, 0.06 s
    // at 0.02 s each.
    static constexpr float M_MOVEMENT_SMOOTHING = 3;
    static constexpr float M_TORQUE_SMOOTHING = 6;
    static constexpr float kStopDistance = 0.5f;

    float m_torqueSpeed = 20;
    float m_maxVelocityX = 20;
    float m_maxVelocityY = 20;
    float m_rangeSpeedup = 8;
    float m_visibleRange = 10;
    // A factor on m_maxVelocityX within m_rangeSpeedup of the target: 0.8 slows the donut, a value
    // over 1 would speed it up.
    float m_percentReduceSpeed = 0.8f;
    eng::Vec3 m_targetPos;
    std::uint32_t m_groundLayer = 0, m_wallLayer = 0;
    eng::Ref<eng::CircleCollider2D> m_visibleCollider;
    eng::Ref<eng::CircleCollider2D> m_circleCollider;
    eng::Ref<eng::Rigidbody2D> m_rollingBody;
    float m_radiusAudioRoll = 3;
    eng::AudioClipRef m_audioRoll;
    eng::Ref<eng::GameObject> m_target;

    static void DeclareFields(eng::FieldSet<ObjectDonut>& f);

    void Awake() override;
    void Start() override { StartRoutine(ISetUp()); }
    void Update() override;
    void FixedUpdate() override;
    // The sound player lives in a pool of its own, so it has to be stopped by hand when the donut
    // goes.
    void OnDestroy() override { StopRollSound(); }
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override { Touch(other); }
    const eng::MessageTable* Messages() const override;

    void OnStartMove(eng::Collider2D* other);
    void OnDetect(eng::Collider2D* other);
    void StopMove();
    void Lock();
    void Unlock();

    bool stopped() const { return m_stop; }
    bool released() const { return m_startMove; }
    int direction() const { return m_direction; }
    float baseVelocity() const { return m_baseVelocity; }
    bool isGrounded() const { return m_isGrounded; }

private:
    eng::Routine ISetUp();
    void Move(float dt);
    void CheckGrounded();
    void CheckWalled();
    void Jump();
    void UpdateRollSound();
    void StopRollSound();
    void Touch(eng::Collider2D& other);
    void KnockOut(eng::Collider2D& other);
    float Radius() const;

    // The body of the object-box underfoot, looked up again at each grounding check; with a wall
    // ahead it doubles the torque.
    eng::Ref<eng::Rigidbody2D> m_curentBoxObject;
    eng::Ref<AudioHelper> m_soundRoll;
    bool m_startMove = false;
    bool m_isGrounded = false, m_isFalling = false, m_isWalled = false;
    // True from the start: the donut neither steps nor reacts to contacts until OnStartMove clears
    // it.
    bool m_stop = true;
    eng::Vec3 m_baseScale{1, 1, 1};
    // Just x is used: SmoothDamp's own rate of change, which must survive from one step to the
    // next.
    eng::Vec3 m_velocity;
    int m_direction = 1;
    int m_faceDirection = 1;
    float m_currentTorque = 0;
    float m_lastPosX = 0, m_lastPosY = 0;
    float m_baseVelocity = 20;
};

} // namespace game
