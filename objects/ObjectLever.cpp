/*
 * Runs the catapult as a chain of timed steps guarded by m_currentState. Awake turns the markers
 * into world points and solves the arc once. The message handler OnPlayPopBar then starts ILoad,
 * which leads to DrawBack and Swing; Swing starts IThrow, and the end of its tween starts
 * IRollBack, which brings the state back to Idle. m_playerMovement holds the ball from the touch
 * until Throw, and LetGo undoes the parenting and kinematic body that ILoad set.
 */
#include "objects/ObjectLever.h"

#include "core/PresentationHelpers.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kSwingSoundRadius = 30;
constexpr float kThrowSoundRadius = 50;
constexpr int kReleaseFramesEarly = 4;
constexpr float kPauseBeforeReturn = 1;
} // namespace

void ObjectLever::DeclareFields(eng::FieldSet<ObjectLever>& f) {
    ENGINE_FIELDS(f, m_currentAngle, m_startPoint, m_axisRotate, m_barTimer, m_endPoint, m_minAngle, m_maxAngle,
        m_timeFire, m_timeReady, m_timeRollBack, m_speed, m_audioCandyJump, m_audioCandyJumpActivate,
        m_audioCandyJumpVoice);
}

const eng::MessageTable* ObjectLever::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectLever>({{"OnPlayPopBar", &ObjectLever::OnPlayPopBar}});
    return &t;
}

// Solves T * T + k * T + (1 - k * dy / r) = 0 for T, the tangent of the launch angle. For a target
// 6 away at the same height, speed 10 and g -10, k is -3.33 and d is 7.11, so T is 1/3 or 3:
// velocities (9.49, 3.16) and (3.16, 9.49), with flights of 0.63 and 1.90 seconds.
std::optional<ObjectLever::Arc> ObjectLever::LaunchArc(eng::Vec2 from, eng::Vec2 to, float speed, float g) {
    const float dx = to.x - from.x, dy = to.y - from.y, r = std::fabs(dx);
    // Straight above or below, no speed or no gravity: no arc reaches the point.
    if (r < 1e-4f || speed <= 0 || g >= 0) return std::nullopt;
    const float k = 2 * speed * speed / (r * g);
    const float d = k * k - 4 * (1 - k * dy / r);
    // A negative d means the target is out of reach: at distance 12 in the same example d is about
    // -1.22. Written this way round, the test turns away NaN as well.
    if (!(d >= 0)) return std::nullopt;
    // The equation uses the distance without its sign, so the side of the target is put back here.
    const float sgn = dx > 0 ? 1.0f : -1.0f;
    auto velocity = [&](float tanAngle) {
        const float a = std::atan(tanAngle);
        return eng::Vec2{sgn * speed * std::cos(a), speed * std::sin(a)};
    };
    // k is negative because g is, so subtracting the root gives the flatter arc.
    Arc arc{velocity((-k - std::sqrt(d)) / 2), velocity((-k + std::sqrt(d)) / 2), 0, 0};
    arc.lowTime = dx / arc.low.x;
    arc.highTime = dx / arc.high.x;
    // On an almost vertical arc the cosine can round to zero or just past it, which would make the
    // time infinite or negative.
    if (!std::isfinite(arc.lowTime) || !std::isfinite(arc.highTime) || arc.lowTime <= 0 || arc.highTime <= 0)
        return std::nullopt;
    return arc;
}

void ObjectLever::Awake() {
    const float d = transform().localScale().x >= 0 ? 1.0f : -1.0f;
    m_direction = d > 0 ? Direction::Right : Direction::Left;
    auto world = [&](eng::Vec2 local) { return transform().TransformPoint({local.x, local.y, 0}).xy(); };
    const eng::Vec2 minW = world(m_minAngle), maxW = world(m_maxAngle);
    // Both markers are kept as world points multiplied by d, so they are mirrored through the
    // origin for a left-facing catapult. Code that reads them must multiply the pivot by d too, as
    // ArmAngle does.
    m_minAngle = {d * minW.x, d * minW.y};
    m_maxAngle = {d * maxW.x, d * maxW.y};
    m_endPoint = world(m_endPoint);
    const eng::Transform *pivot = m_axisRotate.get(), *cup = m_startPoint.get();
    if (!pivot || !cup) {
        m_refused = true;
        eng::Log::Error("catapult '{}' refused: it needs its arm's pivot and cup", gameObject().name());
        return;
    }
    const eng::Vec2 a = pivot->position().xy();
    // Signed, and measured along x alone, so it is the arm's length if the arm lies level at this
    // moment. With the cup to the right of the pivot it is negative, which cancels the flipped
    // toMarker of a left-facing catapult and puts m_firePoint on the marker's side.
    m_stickSize = a.x - cup->position().x;
    const eng::Vec2 toMarker = eng::Vec2{m_maxAngle.x - d * a.x, m_maxAngle.y - d * a.y}.Normalized();
    m_firePoint = {a.x + toMarker.x * m_stickSize, a.y + toMarker.y * m_stickSize};
    // The thrown ball flies with gravity scale 1 under the world's gravity: the arc uses that one.
    const std::optional<Arc> arc = LaunchArc(m_firePoint, m_endPoint, m_speed, eng::Physics2D::gravity().y);
    if (!arc) {
        m_refused = true;
        eng::Log::Error("catapult '{}' refused: speed {} cannot reach ({}, {}) from ({}, {})", gameObject().name(), m_speed,
                        m_endPoint.x, m_endPoint.y, m_firePoint.x, m_firePoint.y);
        return;
    }
    m_velocityLowAngle = arc->low;
    m_velocityHighAngle = arc->high;
    const bool high = m_currentAngle == FireAngle::High;
    m_velocity = high ? arc->high : arc->low;
    // The flight time of the chosen arc; Throw waits this long before it calls ResetBodyShoot.
    duration = high ? arc->highTime : arc->lowTime;
}

void ObjectLever::Start() {
    m_currentState = State::Idle;
    if (eng::GameObject* bar = m_barTimer.get()) {
        if (eng::Transform* fill = bar->transform().Find("progress-white"))
            if ((m_spriteProgress = fill->gameObject().GetComponent<eng::ShapeRenderer>()).get())
                m_sizeProgress = m_spriteProgress->m_size;
        bar->SetActive(false);
    }
    // A ball that dies in the cup is given back before it is revived.
    m_subs.Add(GameController::ballHurtEvent, [this](bool isDead) {
        if (!isDead || !m_playerMovement.get() || m_currentState != State::Ready) return;
        StopAllRoutines();
        m_hop.Kill();
        // LetGo reads m_playerMovement, so the reference is cleared after it.
        LetGo();
        m_playerMovement = nullptr;
    });
}

// The arm tween's callbacks hold a plain this and must not outlive the object. A ball still in the
// cup goes back to its old parent with a dynamic body.
void ObjectLever::OnDestroy() {
    m_subs.Clear();
    m_timerTweener.Kill();
    m_axisRotateTweener.Kill();
    m_hop.Kill();
    if (m_playerMovement.get() && (m_currentState == State::Ready || m_currentState == State::Fire)) LetGo();
}

void ObjectLever::OnPlayPopBar(eng::Collider2D* other) {
    // A touch outside Idle is ignored, so a second cycle can't start over a running one.
    if (m_refused || !other || other->destroyed() || m_currentState != State::Idle) return;
    if (!other->gameObject().CompareTag("Player")) return;
    m_playerMovement = other->gameObject().GetComponent<PlayerMovement>();
    if (m_playerMovement.get()) StartRoutine(ILoad());
}

// The arm's rotation in degrees that points it at a marker. Zero is the arm lying to the left of
// the pivot when facing right: a marker straight left gives 180 - 180 = 0, one up and to the left
// gives 135 - 180 = -45.
float ObjectLever::ArmAngle(eng::Vec2 marker) const {
    const float d = static_cast<float>(static_cast<int>(m_direction));
    const eng::Vec2 a = m_axisRotate->position().xy();
    return std::atan2(marker.y - d * a.y, marker.x - d * a.x) * 180 / kPi + M_DEGREE_SUB;
}

eng::Routine ObjectLever::ILoad() {
    m_currentState = State::Ready;
    m_readyAngle = ArmAngle(m_minAngle);
    m_fireAngle = ArmAngle(m_maxAngle);
    PlayerMovement* ball = m_playerMovement.get();
    eng::Transform* cup = m_startPoint.get();
    const eng::Vec2 b = ball->transform().position().xy(), c = cup->position().xy();
    const float hop = std::sqrt((b.x - c.x) * (b.x - c.x) + (b.y - c.y) * (b.y - c.y));
    // Remembered before SetParent replaces it, because LetGo needs it to put the ball back.
    m_parent = ball->transform().parent();
    ball->KinematicBody(true);
    ball->SetParent(cup);
    // The hop has a fixed speed, so a ball 4 units from the cup takes 0.5 seconds. The jump ends
    // at local zero, which is the cup itself now that the cup is the parent.
    const float hopTime = hop / M_SPEED_JUMP_READY;
    m_hop = eng::DOLocalJump(ball->transform(), {0, 0, 0}, 1, 1, hopTime).SetEase(eng::Ease::Linear);
    co_await eng::Wait::Seconds{hopTime};
    DrawBack();
}

void ObjectLever::DrawBack() {
    m_currentState = State::Ready;
    if (eng::GameObject* bar = m_barTimer.get()) {
        bar->SetActive(true);
        m_timerTweener.Kill();
        if (eng::ShapeRenderer* fill = m_spriteProgress.get()) {
            fill->m_size = {0, m_sizeProgress.y};
            eng::Ref<eng::ShapeRenderer> ref = fill;
            eng::Ref<eng::GameObject> barRef = bar;
            const float h = m_sizeProgress.y;
            // The bar fills over m_timeReady, the same time the arm takes to draw back, so it
            // disappears about when the swing begins. The callbacks hold references and check
            // them, as the bar may be gone by then.
            m_timerTweener = eng::Tweens::Float(0, M_MAX_PROGRESS_WIDTH, m_timeReady, [ref, h](float w) {
                                 if (auto* f = ref.get()) f->m_size = {w, h};
                             })
                                 .SetEase(eng::Ease::Linear)
                                 .OnComplete([barRef] {
                                     if (auto* g = barRef.get()) g->SetActive(false);
                                 });
        }
    }
    m_axisRotateTweener.Kill();
    m_axisRotateTweener = eng::DORotate(*m_axisRotate, m_readyAngle, m_timeReady)
                              .SetEase(eng::Ease::Linear)
                              .OnComplete([this] { Swing(); });
    SoundManager::PlaySound3D(m_audioCandyJumpActivate.clip, kSwingSoundRadius, false, transform().position().xy());
}

void ObjectLever::Swing() {
    m_currentState = State::Fire;
    m_axisRotateTweener.Kill();
    m_axisRotate->setLocalRotation(-360);
    // The roll back starts when the swing ends, while IThrow runs beside it and releases the ball
    // a little earlier.
    m_axisRotateTweener = eng::DOLocalRotate(*m_axisRotate, -360 + m_fireAngle, m_timeFire).OnComplete([this] {
        StartRoutine(IRollBack());
    });
    SoundManager::PlaySound3D(m_audioCandyJump.clip, kSwingSoundRadius, false, transform().position().xy());
    StartRoutine(IThrow());
}

eng::Routine ObjectLever::IThrow() {
    // Releases four frames before the swing ends: at 60 frames a second and a swing of 1 second,
    // after about 0.93 seconds. The lower bound covers a swing shorter than four frames.
    co_await eng::Wait::Seconds{std::max(0.0f, m_timeFire - kReleaseFramesEarly * eng::Time::deltaTime())};
    Throw();
}

void ObjectLever::LetGo() {
    PlayerMovement* ball = m_playerMovement.get();
    if (!ball) return;
    eng::Transform* back = m_parent.get();
    // Falls back on the ball's first parent when the old one no longer exists.
    ball->SetParent(back ? back : ball->firstParent());
    ball->DynamicBody();
}

void ObjectLever::Throw() {
    PlayerMovement* ball = m_playerMovement.get();
    if (!ball) return;
    // The ball must leave the cup and be dynamic again before the impulse can move it.
    LetGo();
    ball->BodyShoot();
    // From the arc's own start, so the flight ends where it was aimed.
    ball->transform().setPosition({m_firePoint.x, m_firePoint.y, 0});
    if (auto* rb = ball->playerRigidbody.get()) {
        rb->setPosition(m_firePoint);
        // An impulse changes velocity by impulse / mass, so multiplying by the mass gives balls of
        // any weight the solved launch velocity.
        rb->AddForce(m_velocity * rb->mass(), eng::ForceMode2D::Impulse);
    }
    eng::Ref<PlayerMovement> ref = ball;
    const float flight = duration;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would die with the lambda object during the wait.
    RoutineHelper::NewRoutine([](eng::Ref<PlayerMovement> b, float wait) -> eng::Routine {
        co_await eng::Wait::Seconds{wait};
        if (PlayerMovement* m = b.get()) m->ResetBodyShoot();
    }(ref, flight));
    SoundManager::PlaySound3D(m_audioCandyJumpVoice.clip, kThrowSoundRadius, false, transform().position().xy());
    // From here the ball is free, and neither its death nor the end of this object may pull it
    // back.
    m_playerMovement = nullptr;
}

eng::Routine ObjectLever::IRollBack() {
    co_await eng::Wait::Seconds{kPauseBeforeReturn};
    m_currentState = State::RollBack;
    m_axisRotateTweener.Kill();
    m_axisRotateTweener = eng::DORotate(*m_axisRotate, 0, m_timeRollBack).SetEase(eng::Ease::Linear).OnComplete([this] {
        // Only now can a new touch load the catapult.
        m_currentState = State::Idle;
    });
}

ENGINE_REGISTER(ObjectLever)
} // namespace game
