/*
 * Moves three kinds of object from input or triggers. For the rail car, input callbacks only
 * record a direction, and FixedUpdate does the moving between the rest position and RailEnd. The
 * ground car hands its tilt-dependent speed to the ball on entry and again each physics step, and
 * takes it back on exit or destruction. A circular mover hides itself in Awake at the start of its
 * arc until its trigger activates it and calls StartMove.
 */
#include "level/ObjectCar.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Distance from the end point, in the x-y plane, at which a circular mover stops.
constexpr float kArrived = 0.05f;
} // namespace

// ---- rail car

void ObjectCar::DeclareFields(eng::FieldSet<ObjectCar>& f) {
    ENGINE_FIELDS(f, m_speed, m_line, m_truckle);
}

const eng::MessageTable* ObjectCar::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectCar>(
        {{"OnPlayerTriggerEnter", &ObjectCar::OnPlayerTriggerEnter}, {"OnPlayerTriggerExit", &ObjectCar::OnPlayerTriggerExit}});
    return &t;
}

void ObjectCar::Start() {
    // The carriage's local rest position is the left end of its travel; both limits are measured
    // from it.
    if (auto* truckle = m_truckle.get()) m_startPos = truckle->transform().localPosition();
    m_start = false;
}

float ObjectCar::RailEnd() const {
    const eng::ShapeRenderer* line = m_line.get();
    return m_startPos.x + (line ? line->m_size->x : 0) - kRailMargin;
}

void ObjectCar::OnPlayerTriggerEnter(eng::Collider2D* other) {
    if (other && !other->destroyed() && other->gameObject().CompareTag("Player")) RegMove();
}

void ObjectCar::OnPlayerTriggerExit(eng::Collider2D* other) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    // Dropping the subscriptions alone would leave the last direction in force, and the carriage
    // would roll on without the ball.
    m_start = false;
    m_direction = 0;
    UnRegMove();
}

void ObjectCar::RegMove() {
    UnRegMove();  // never twice
    // The callbacks capture this, so they must not outlive the car; OnDestroy clears them.
    m_subs.Add(InputController::leftAction, [this] {
        m_start = true;
        m_direction = -1;
    });
    m_subs.Add(InputController::rightAction, [this] {
        m_start = true;
        m_direction = 1;
    });
    m_subs.Add(InputController::releaseMove, [this] {
        m_start = false;
        m_direction = 0;
    });
}

// Locks the carriage only when it pushes against the end it stands at. With limits 1 and 8.7, a
// carriage at 8.7 is locked for direction 1 but free for direction -1, so it can always leave an
// end.
void ObjectCar::CheckEnd() {
    m_lockMove = false;
    eng::Transform& t = m_truckle->transform();
    const eng::Vec3 p = t.localPosition();
    const float end = RailEnd();
    if (m_direction <= 0 && p.x <= m_startPos.x) {
        t.setLocalPosition(m_startPos);
        m_lockMove = true;
    } else if (m_direction > 0 && p.x >= end) {
        t.setLocalPosition({end, m_startPos.y, m_startPos.z});
        m_lockMove = true;
    }
    // Brings the body to the place the transform was just snapped to.
    if (m_lockMove) m_truckle->setPosition(t.position().xy());
}

void ObjectCar::FixedUpdate() {
    eng::Rigidbody2D* truckle = m_truckle.get();
    if (!m_start || !truckle) return;
    CheckEnd();
    if (m_lockMove) return;
    eng::Transform& t = truckle->transform();
    const eng::Vec3 p = t.localPosition();
    // Speed 10 with a step of 0.02 s moves the carriage 0.2 along the rail; the clamp cuts a step
    // that would pass an end.
    const float x = std::clamp(p.x + m_speed * eng::Time::fixedDeltaTime() * m_direction, m_startPos.x, RailEnd());
    const eng::Transform* parent = t.parent();
    // The limits are in the parent's space but MovePosition is given a world point; without a
    // parent the two are the same.
    const eng::Vec3 to = parent ? parent->TransformPoint({x, p.y, p.z}) : eng::Vec3{x, p.y, p.z};
    truckle->MovePosition(to.xy());
}

// ---- ground car

void ObjectCarGround::DeclareFields(eng::FieldSet<ObjectCarGround>& f) {
    ENGINE_FIELDS(f, m_speed, m_rigidbody, m_wheelLeft, m_wheelRight);
}

const eng::MessageTable* ObjectCarGround::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectCarGround>({
        {"OnLeftEnter", &ObjectCarGround::OnLeftEnter},
        {"OnLeftExit", &ObjectCarGround::OnLeftExit},
        {"OnRightEnter", &ObjectCarGround::OnRightEnter},
        {"OnRightExit", &ObjectCarGround::OnRightExit},
    });
    return &t;
}

PlayerMovement* ObjectCarGround::player() const { return m_player.get(); }

float ObjectCarGround::Factor(float speed, float degrees) {
    // Folds a tilt to the other side onto the same scale, so 330 counts as 30. At speed 2 both
    // give 2 + 2 * 30 / 90 * 1.2 = 2.8.
    const float t = degrees > 90 ? 360 - degrees : degrees;
    return speed + speed * t / 90 * 1.2f;
}

void ObjectCarGround::Awake() {
    m_realSpeed = m_speed;
    // The side flag is read when the action fires, so these subscriptions can last the car's whole
    // life and do nothing while the ball is elsewhere.
    m_subs.Add(InputController::leftAction, [this] { Held(m_activeLeft, true); });
    m_subs.Add(InputController::rightAction, [this] { Held(m_activeRight, false); });
    m_subs.Add(InputController::releaseMove, [this] { m_moving = false; });
}

void ObjectCarGround::OnDestroy() {
    m_subs.Clear();
    // A ball still in the car gets back its own movement and torque, as in Exit.
    if (PlayerMovement* ball = m_player.get()) {
        ball->ResetMove();
        ball->ActiveTorque(true);
    }
}

// Only the first press after a release can stop the car, because m_moving stays true until
// releaseMove. A car rolling at x velocity 3 is halted by such a press to the left, and later
// presses leave its velocity alone.
void ObjectCarGround::Held(bool side, bool left) {
    if (!side) return;
    // Reversing stops the car before the ball pushes it the other way.
    if (eng::Rigidbody2D* rb = m_rigidbody.get(); rb && !m_moving && (left ? rb->velocity().x > 0 : rb->velocity().x < 0))
        rb->setVelocity({});
    m_moving = true;
}

void ObjectCarGround::Enter(eng::Collider2D* other, bool& side) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    m_player = other->gameObject().GetComponent<PlayerMovement>();
    PlayerMovement* ball = m_player.get();
    if (!ball) return;
    ball->ActiveTorque(false);
    // Compared by address, since the two flags can hold the same value and only their identity
    // tells the side.
    if (&side == &m_activeLeft) ball->BuffMoveLeft(m_realSpeed);
    else ball->BuffMoveRight(m_realSpeed);
    side = true;
}

void ObjectCarGround::Exit(eng::Collider2D* other, bool& side) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    if (PlayerMovement* ball = m_player.get()) {
        ball->ResetMove();
        ball->ActiveTorque(true);
    }
    m_player = nullptr;
    side = false;
}

void ObjectCarGround::FixedUpdate() {
    // fmod keeps the sign, so -30 has to be lifted to 330 before the limits apply. A tilt of 60 is
    // then cut to 45, and one of 300 raised to 315.
    float z = std::fmod(transform().localRotation(), 360.0f);
    if (z < 0) z += 360;
    const float limited = z > 45 && z < 180 ? 45 : z > 180 && z < 315 ? 315 : z;
    eng::Rigidbody2D* rb = m_rigidbody.get();
    if (limited != z) {
        transform().setLocalRotation(limited);
        // The limit is on the local angle, while the body takes the world one.
        if (rb) rb->setRotation(transform().rotation());
    }
    const float vx = rb ? rb->velocity().x : 0;
    // Each step turns the wheels by twice the horizontal velocity: moving right at 3 turns them by
    // -6 degrees.
    for (auto* wheel : {m_wheelLeft.get(), m_wheelRight.get()})
        if (wheel) wheel->setLocalRotation(wheel->localRotation() - 2 * vx);
    PlayerMovement* ball = m_player.get();
    if (!ball) return;
    // The boost depends on the world tilt, unlike the limit above, so a tilted parent counts too.
    float w = std::fmod(transform().rotation(), 360.0f);
    if (w < 0) w += 360;
    m_realSpeed = Factor(m_speed, w);
    if (m_activeLeft) ball->BuffMoveLeft(m_realSpeed);
    if (m_activeRight) ball->BuffMoveRight(m_realSpeed);
}

// ---- circular movers

void ObjectCircularMove::DeclareFields(eng::FieldSet<ObjectCircularMove>& f) {
    ENGINE_FIELDS(f, m_speed, m_clockwise, m_centerOffset, localStartPos);
}

void ObjectCircularMove::Awake() {
    // The placed position is the end of the arc. Both points must be read before the object is
    // moved, because localStartPos is relative to where it stands.
    startPosition = transform().TransformPoint(localStartPos);
    m_endPosition = transform().position();
    transform().setPosition(startPosition);
    gameObject().SetActive(false);
}

// Takes a world point, unlike localStartPos, and keeps the end point. It has to follow Awake,
// which would overwrite startPosition.
void ObjectCircularMove::UpdateParams(eng::Vec3 start, float speed, float offset, bool clockwise) {
    startPosition = start;
    m_speed = speed;
    m_centerOffset = offset;
    m_clockwise = clockwise;
    transform().setPosition(start);
}

eng::Vec3 ObjectCircularMove::At(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // The offset shifts the centre off the midpoint on both axes, and its sign picks the side the
    // arc bends to. From (0, 0) to (6, 0) with offset 3 and clockwise set, the centre is (0, -3),
    // and the angle runs from 90 to about 27 degrees while the radius grows from 3 to about 6.7.
    const float o = m_clockwise ? m_centerOffset : -m_centerOffset;
    const eng::Vec3 c = (startPosition + m_endPosition) * 0.5f - eng::Vec3{o, o, 0};
    const eng::Vec3 a = startPosition - c, b = m_endPosition - c;
    // Turns at a steady rate about the centre while the distance to it changes evenly.
    const float la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    const float aa = std::atan2(a.y, a.x);
    float d = std::atan2(b.y, b.x) - aa;
    // Wraps the turn into half a circle either way, so the shorter way is taken: 170 to -170
    // degrees gives -340, which becomes 20.
    const float pi = 3.14159265358979f;
    while (d > pi) d -= 2 * pi;
    while (d < -pi) d += 2 * pi;
    const float ang = aa + d * t, len = la + (lb - la) * t;
    return {c.x + std::cos(ang) * len, c.y + std::sin(ang) * len, a.z + (b.z - a.z) * t + c.z};
}

void ObjectCircularMove::Update() {
    if (!m_actived) return;
    m_slerpTime += eng::Time::deltaTime();
    // m_speed turns seconds into a share of the path, so 0.5 takes two seconds; At clamps anything
    // beyond the end.
    transform().setPosition(At(m_slerpTime * m_speed));
    const eng::Vec3 p = transform().position();
    if (std::hypot(p.x - m_endPosition.x, p.y - m_endPosition.y) < kArrived) m_actived = false;
}

void ObjectCircularMoveTrigger::DeclareFields(eng::FieldSet<ObjectCircularMoveTrigger>& f) {
    ENGINE_FIELDS(f, m_childs, m_childUseMyParams, m_clockwise, m_speed, m_centerOffset, startPos);
}

void ObjectCircularMoveTrigger::Start() {
    // With the flag off, each mover keeps its own values.
    if (!m_childUseMyParams) return;
    for (auto& c : m_childs)
        if (ObjectCircularMove* m = c.get()) m->UpdateParams(startPos, m_speed, m_centerOffset, m_clockwise);
}

void ObjectCircularMoveTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_actived || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    // Set on the first entry, so a later one does not restart the movers.
    m_actived = true;
    for (auto& c : m_childs)
        if (ObjectCircularMove* m = c.get()) {
            // Awake left the mover inactive, so it is switched on before its clock starts from
            // zero.
            m->gameObject().SetActive(true);
            m->StartMove();
        }
}

ENGINE_REGISTER(ObjectCar)
ENGINE_REGISTER(ObjectCarGround)
ENGINE_REGISTER(ObjectCircularMove)
ENGINE_REGISTER(ObjectCircularMoveTrigger)
} // namespace game
