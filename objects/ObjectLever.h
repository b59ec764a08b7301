#pragma once
// The lever catapult. The ball that touches it hops into the cup at the end of the arm, the arm
// draws back while a timer bar fills, swings forward and throws the ball on an arc that ends at the
// target point; then the arm returns to rest. The arc is fixed when the catapult is made, under the
// one world gravity the thrown ball flies in; a target the launch speed cannot reach refuses the
// catapult (logged) instead of throwing with no speed and an endless flight.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Shapes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <optional>

namespace game {

class PlayerMovement;

class ObjectLever : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLever, eng::Behaviour)
    static constexpr float M_MAX_PROGRESS_WIDTH = 0.78125f;
    static constexpr float M_SPEED_JUMP_READY = 8;
    static constexpr float M_DEGREE_SUB = -180;
    enum class FireAngle { Low = 0, High = 1 };
    enum class Direction { Right = 1, Left = -1 };
    enum class State { Idle = 0, RollBack = 1, Ready = 2, Fire = 3 };

    FireAngle m_currentAngle = FireAngle::Low;
    eng::Ref<eng::Transform> m_startPoint, m_axisRotate;
    eng::Ref<eng::GameObject> m_barTimer;
    eng::Vec2 m_endPoint, m_minAngle, m_maxAngle;
    float m_timeFire = 1, m_timeReady = 2, m_timeRollBack = 2;
    float m_speed = 10;
    eng::AudioClipRef m_audioCandyJump, m_audioCandyJumpActivate, m_audioCandyJumpVoice;

    float duration = 2;
    float m_stickSize = 0, m_fireAngle = 0, m_readyAngle = 0;
    State m_currentState = State::Idle;
    Direction m_direction = Direction::Right;
    eng::Vec2 m_firePoint;
    eng::Vec2 m_velocity, m_velocityLowAngle, m_velocityHighAngle;

    static void DeclareFields(eng::FieldSet<ObjectLever>& f);
    const eng::MessageTable* Messages() const override;

    // The two launch velocities that carry a body thrown from `from` at `speed` to `to` under the
    // vertical gravity `g` (negative), with the flight time of each; none when out of reach.
    struct Arc {
        eng::Vec2 low, high;
        float lowTime, highTime;
    };
    static std::optional<Arc> LaunchArc(eng::Vec2 from, eng::Vec2 to, float speed, float g);

    bool refused() const { return m_refused; }
    void OnPlayPopBar(eng::Collider2D* other);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine ILoad();
    eng::Routine IThrow();
    eng::Routine IRollBack();
    void DrawBack();
    void Swing();
    void Throw();
    void LetGo();
    float ArmAngle(eng::Vec2 marker) const;
    bool m_refused = false;
    eng::Ref<PlayerMovement> m_playerMovement;
    eng::Ref<eng::Transform> m_parent;
    eng::Ref<eng::ShapeRenderer> m_spriteProgress;
    eng::Vec2 m_sizeProgress;
    eng::Tween m_timerTweener, m_axisRotateTweener, m_hop;
    eng::Subscriptions m_subs;
};

} // namespace game
