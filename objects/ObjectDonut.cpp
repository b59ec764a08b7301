/*
 * Drives a boulder that rolls to a fixed stop point. ISetUp finds the ball and picks the
 * direction; OnStartMove releases the body, and from then on the fixed step moves it, probes
 * ground and walls, hops if needed and keeps the rolling sound in place. Touch and OnDetect deal
 * with what it meets, and Update ends the run near the stop point. m_stop gates the stepping and
 * the contacts, and m_startMove lets the release happen once.
 */
#include "objects/ObjectDonut.h"

#include "core/SoundManager.h"
#include "engine/base/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBase.h"
#include "objects/HazardRules.h"
#include "play/ball/PlayerMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

void ObjectDonut::DeclareFields(eng::FieldSet<ObjectDonut>& f) {
    ENGINE_FIELDS(f, m_torqueSpeed, m_maxVelocityX, m_maxVelocityY, m_rangeSpeedup, m_visibleRange,
        m_percentReduceSpeed, m_targetPos, m_groundLayer, m_wallLayer, m_visibleCollider, m_circleCollider,
        m_rollingBody, m_radiusAudioRoll, m_audioRoll, m_target);
}

const eng::MessageTable* ObjectDonut::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectDonut>(
        {{"OnStartMove", &ObjectDonut::OnStartMove}, {"OnDetect", &ObjectDonut::OnDetect}});
    return &t;
}

void ObjectDonut::Awake() {
    m_baseScale = transform().localScale();
    if (eng::CircleCollider2D* eye = m_visibleCollider.get()) eye->radius = m_visibleRange;
}

// Waits a frame at a time until a ball exists, unless m_target is already set. The direction comes
// from the starting side: at x 10 with the stop point at x 3 it is -1.
eng::Routine ObjectDonut::ISetUp() {
    while (!m_target.get()) {
        if (auto* ball = eng::Scene::FindObjectOfType<PlayerMovement>()) m_target = &ball->gameObject();
        else co_await eng::Wait::NextFrame{};
    }
    m_baseVelocity = m_maxVelocityX;
    m_direction = transform().position().x > m_targetPos.x ? -1 : 1;
    transform().setLocalScale({static_cast<float>(m_direction) * std::fabs(m_baseScale.x), m_baseScale.y, m_baseScale.z});
    m_faceDirection = m_direction;
}

float ObjectDonut::Radius() const {
    const eng::CircleCollider2D* c = m_circleCollider.get();
    return c ? c->radius.get() : 0.5f;
}

void ObjectDonut::OnStartMove(eng::Collider2D* other) {
    if (hazard::Gone(other) || !hazard::IsBall(*other) || m_startMove) return;
    Unlock();
    m_startMove = true;
    m_stop = false;
    // No step has rolled yet: the first one must not read as blocked.
    m_lastPosX = m_lastPosY = std::numeric_limits<float>::quiet_NaN();
}

void ObjectDonut::Lock() {
    if (eng::Rigidbody2D* rb = m_rollingBody.get()) rb->setConstraints(eng::kFreezeAll);
}

void ObjectDonut::Unlock() {
    if (eng::Rigidbody2D* rb = m_rollingBody.get()) rb->setConstraints(eng::kConstraintsNone);
}

void ObjectDonut::StopMove() {
    m_stop = true;
    if (eng::Rigidbody2D* rb = m_rollingBody.get()) {
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
    // Freezing comes last, and as m_startMove stays set, a later OnStartMove cannot free the body
    // again.
    Lock();
}

void ObjectDonut::Update() {
    if (m_stop) return;
    if (std::fabs(transform().position().x - m_targetPos.x) < kStopDistance) {
        StopMove();
        StopRollSound();
    }
}

void ObjectDonut::FixedUpdate() {
    eng::Rigidbody2D* rb = m_rollingBody.get();
    if (m_stop || !rb) return;
    eng::Vec2 p = rb->position();
    // After a release m_lastPosY is NaN, so this compares false and the first step does not count
    // as falling.
    m_isFalling = p.y < m_lastPosY;
    // Move works with the ground and wall flags of the step before; Jump, coming after the probes,
    // sees fresh ones.
    Move(eng::Time::deltaTime());
    CheckGrounded();
    CheckWalled();
    Jump();
    UpdateRollSound();
    m_lastPosX = p.x;
    m_lastPosY = p.y;
    eng::GameObject* target = m_target.get();
    bool near = target && eng::Vec2::Distance(p, target->transform().position().xy()) < m_rangeSpeedup;
    // Takes effect in the next step's Move: inside the range, 20 * 0.8 caps the ground speed at
    // 16.
    m_baseVelocity = m_maxVelocityX * (near ? m_percentReduceSpeed : 1.0f);
}

void ObjectDonut::Move(float dt) {
    eng::Rigidbody2D* rb = m_rollingBody.get();
    eng::Vec2 v = rb->velocity();
    const float dir = static_cast<float>(m_direction);
    float target;
    if (m_isGrounded) {
        float k = (m_curentBoxObject.get() && m_isWalled) ? 2.0f : 1.0f;
        // Eases the torque toward its full value: a 0.02 s step closes 0.12 of the gap, so from 0
        // the first step gives 2.4 of 20.
        m_currentTorque += (m_torqueSpeed - m_currentTorque) * std::clamp(dt * M_TORQUE_SMOOTHING, 0.0f, 1.0f);
        rb->AddTorque(-dir * m_currentTorque * k, eng::ForceMode2D::Force);
        float base = m_isWalled ? 0.0f : v.x + 2.0f * dir;
        // The cap holds in the rolling direction: at 19 going right, 21 is cut to 20. Against a
        // wall the target is 0.
        target = m_direction > 0 ? std::min(base, m_baseVelocity) : std::max(base, -m_baseVelocity);
    } else {
        float base = v.x + 1.5f * dir;
        float limit = 1.5f * m_baseVelocity;
        target = m_direction > 0 ? std::min(base, limit) : std::max(base, -limit);
    }
    float ref = m_velocity.x;
    float x = eng::Mathf::SmoothDamp(v.x, target, ref, dt * M_MOVEMENT_SMOOTHING, dt);
    m_velocity = {ref, 0, 0};
    rb->setVelocity({x, v.y});
    m_faceDirection = x > std::numeric_limits<float>::denorm_min() ? 1 : -1;
}

void ObjectDonut::CheckGrounded() {
    m_curentBoxObject.reset();
    eng::Rigidbody2D* rb = m_rollingBody.get();
    float r = Radius();
    eng::RaycastHit2D hit;
    if (m_isGrounded) {
        hit = eng::Physics2D::CircleCast(rb->position(), r * std::fabs(transform().localScale().x) - 0.05f, {0, -1},
                                         M_GROUNDED_RAY_CAST_DISTANCE, m_groundLayer);
        if (!hit) m_isGrounded = false;
    } else {
        hit = eng::Physics2D::CircleCast(rb->position(), r - 0.05f, {0, -1}, M_GROUNDED_RAY_CAST_DISTANCE, m_groundLayer);
        eng::GameObject* other = hit ? hit.gameObject() : nullptr;
        if (other && !other->CompareTag("flax")) {
            // A one-way platform catches the donut only on the way down; once grounded, the branch
            // above accepts any hit as ground.
            if (!other->CompareTag("one-way") || m_isFalling) m_isGrounded = true;
        }
    }
    if (m_isGrounded && hit && hit.gameObject()->CompareTag("object-box")) m_curentBoxObject = hit.rigidbody;
}

void ObjectDonut::CheckWalled() {
    eng::Rigidbody2D* rb = m_rollingBody.get();
    m_isWalled = static_cast<bool>(eng::Physics2D::Raycast(rb->position(), {static_cast<float>(m_faceDirection), 0},
                                                           Radius() + 0.2f, m_wallLayer));
}

void ObjectDonut::Jump() {
    eng::Rigidbody2D* rb = m_rollingBody.get();
    eng::Vec2 p = rb->position();
    auto milli = [](float v) { return std::lround(v * 1000); };
    // Blocked means unmoved to the thousandth since the last step: 1.0001 and 1.0004 both round to
    // 1000. The NaN test must come first, as rounding NaN to an integer has no defined result.
    bool blocked = !std::isnan(m_lastPosX) && milli(p.x) == milli(m_lastPosX) && milli(p.y) == milli(m_lastPosY);
    if (m_isWalled || blocked) rb->setVelocity({rb->velocity().x, m_maxVelocityY});
}

void ObjectDonut::UpdateRollSound() {
    float vx = m_rollingBody->velocity().x;
    if (m_isGrounded) {
        // A slow roll on the ground falls silent, while in the air the sound goes on unless vx is
        // exactly 0.
        if (std::fabs(vx) < 0.5f || vx == 0) StopRollSound();
        else if (std::fabs(vx) > 0.5f && !m_soundRoll.get()) {
            m_soundRoll = SoundManager::PlaySound3D(m_audioRoll.clip, m_radiusAudioRoll, true, transform().position().xy());
        }
    } else if (vx == 0) {
        StopRollSound();
    }
    // The pooled player stays in its pool; it is carried along instead.
    if (AudioHelper* s = m_soundRoll.get()) s->transform().setPosition(transform().position());
}

void ObjectDonut::StopRollSound() {
    if (AudioHelper* s = m_soundRoll.get()) s->Stop();
    m_soundRoll.reset();
}

void ObjectDonut::OnCollisionEnter2D(eng::Collision2D& collision) {
    if (eng::Collider2D* c = collision.collider()) Touch(*c);
}

void ObjectDonut::Touch(eng::Collider2D& other) {
    if (m_stop || hazard::Gone(&other)) return;
    // Trigger entries of the detection circle reach this body too; only what touches the
    // donut itself counts here.
    eng::Bounds b = other.bounds();
    eng::Vec2 c = transform().position().xy();
    eng::Vec2 nearest{std::clamp(c.x, b.min().x, b.max().x), std::clamp(c.y, b.min().y, b.max().y)};
    // Measured to the nearest point of the other's bounds: with radius 0.5 and scale 1 the limit
    // is 0.6, so a box whose edge is 2 away is ignored.
    if (eng::Vec2::Distance(c, nearest) > Radius() * std::fabs(transform().localScale().y) + 0.1f) return;
    if (hazard::IsMovingBall(other)) {
        hazard::KillBall();
        return;
    }
    if (!hazard::IsBall(other)) KnockOut(other);
}

void ObjectDonut::OnDetect(eng::Collider2D* other) {
    if (m_stop || hazard::Gone(other) || hazard::IsBall(*other)) return;
    KnockOut(*other);
}

void ObjectDonut::KnockOut(eng::Collider2D& other) {
    eng::GameObject& monster = other.gameObject();
    if (!monster.GetComponent<ObjectBase>()) return;
    // The monster's colliders go off before the hit is sent, so it no longer blocks the roll or
    // gets hit again by later contacts.
    for (auto* c : monster.GetComponentsInChildren<eng::Collider2D>(true)) c->setEnabled(false);
    other.setEnabled(false);
    hazard::SendHit(other);
}

ENGINE_REGISTER(ObjectDonut)
} // namespace game
