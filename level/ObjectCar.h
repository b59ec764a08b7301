#pragma once
// Things the ball rides or sets off: the rail car, a carriage the player drives left and right
// along its rail while the ball is in the car's area, and the circular movers, hidden objects
// that swing along an arc into their place when the ball enters their trigger.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class PlayerMovement;

class ObjectCar : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCar, eng::Behaviour)
    // How much of the drawn rail the carriage cannot use (its own length).
    static constexpr float kRailMargin = 2.3f;
    float m_speed = 10;
    eng::Ref<eng::ShapeRenderer> m_line;
    eng::Ref<eng::Rigidbody2D> m_truckle;
    eng::Vec3 m_startPos;
    bool m_start = false;
    int m_direction = 0;
    bool m_lockMove = false;

    static void DeclareFields(eng::FieldSet<ObjectCar>& f);
    const eng::MessageTable* Messages() const override;

    void OnPlayerTriggerEnter(eng::Collider2D* other);
    void OnPlayerTriggerExit(eng::Collider2D* other);
    void RegMove();
    void UnRegMove() { m_subs.Clear(); }
    float RailEnd() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override { m_subs.Clear(); }

private:
    void CheckEnd();
    eng::Subscriptions m_subs;
};

// The ground car: a vehicle on wheels the ball pushes along. While the ball sits in it the ball
// does not spin and its speed is multiplied, more the more the car tilts; the tilt is limited.
class ObjectCarGround : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCarGround, eng::Behaviour)
    float m_speed = 2;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::Transform> m_wheelLeft, m_wheelRight;
    bool m_activeLeft = false, m_activeRight = false;
    bool m_moving = false;
    float m_realSpeed = 2;

    static void DeclareFields(eng::FieldSet<ObjectCarGround>& f);
    const eng::MessageTable* Messages() const override;

    // The factor given to the ball at a world tilt of `degrees` (0..360).
    static float Factor(float speed, float degrees);
    PlayerMovement* player() const;

    void OnLeftEnter(eng::Collider2D* other) { Enter(other, m_activeLeft); }
    void OnRightEnter(eng::Collider2D* other) { Enter(other, m_activeRight); }
    void OnLeftExit(eng::Collider2D* other) { Exit(other, m_activeLeft); }
    void OnRightExit(eng::Collider2D* other) { Exit(other, m_activeRight); }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Enter(eng::Collider2D* other, bool& side);
    void Exit(eng::Collider2D* other, bool& side);
    void Held(bool side, bool reverse);
    eng::Ref<PlayerMovement> m_player;
    eng::Subscriptions m_subs;
};

class ObjectCircularMove : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCircularMove, eng::Behaviour)
    float m_speed = 0;  // 1 / travel time
    bool m_clockwise = false;
    float m_centerOffset = 3;
    bool m_actived = false;
    eng::Vec3 m_endPosition;
    float m_slerpTime = 0;
    eng::Vec3 startPosition;
    eng::Vec3 localStartPos{1, 1, 1};

    static void DeclareFields(eng::FieldSet<ObjectCircularMove>& f);

    void StartMove() { m_actived = true; m_slerpTime = 0; }
    void UpdateParams(eng::Vec3 start, float speed, float offset, bool clockwise);
    // Where the travel puts the object after `t` (0..1) of it.
    eng::Vec3 At(float t) const;

    void Awake() override;
    void Update() override;
};

class ObjectCircularMoveTrigger : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCircularMoveTrigger, eng::Behaviour)
    std::vector<eng::Ref<ObjectCircularMove>> m_childs;
    bool m_childUseMyParams = false;
    bool m_clockwise = false;
    float m_speed = 3;
    float m_centerOffset = 3;
    bool m_actived = false;
    eng::Vec3 startPos;

    static void DeclareFields(eng::FieldSet<ObjectCircularMoveTrigger>& f);

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
