/*
 * Runs the jelly's three independent behaviours: turning, springing and sinking. Turning is
 * started by Start, or by the trigger event when a key is set, and then lives in one endless
 * tween. Springing and sinking are driven by named messages that carry the touching collider.
 * Sinking goes through two routines, a wait that the ball can break off and a timed trip down and
 * back, with m_isMoveDown keeping a second run from starting.
 */
#include "level/ObjectJelly.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

#include <cmath>

namespace game {

// Handlers are bound to message names, so renaming a string cuts off whoever sends that message.
// The table is built once and shared by all jellies.
const eng::MessageTable* ObjectJelly::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectJelly>({{"OnSpring", &ObjectJelly::OnSpring},
                                                                            {"OnMoveDown", &ObjectJelly::OnMoveDown},
                                                                            {"OnTargetStay", &ObjectJelly::OnTargetStay},
                                                                            {"OnTargetExit", &ObjectJelly::OnTargetExit}});
    return &t;
}

void ObjectJelly::Awake() {
    m_subs.Add(GameController::triggerEvent, this, &ObjectJelly::OnTrigger);
    // The limit points are turned into world points before any rotation starts. Converted later,
    // they would turn along with the jelly and the limits would drift.
    m_minAngle = transform().TransformPoint({m_minAngle.x, m_minAngle.y, 0}).xy();
    m_maxAngle = transform().TransformPoint({m_maxAngle.x, m_maxAngle.y, 0}).xy();
}

void ObjectJelly::OnDestroy() {
    m_subs.Clear();
    if (auto* s = m_soundChocolateDrowning.get()) s->Stop();
    // The turn tween loops without end, so it has to be killed here.
    turn_.Kill();
    eng::DOKill(transform());
}

void ObjectJelly::Start() {
    m_hasTarget = false;
    m_isMoveDown = false;
    // Without a key the jelly is active from the start; with one, Rotate does nothing until
    // OnTrigger.
    m_activeKey = m_keyTrigger.empty();
    m_basePosition = m_startPoint.get() ? m_startPoint->transform().position() : transform().position();
    if (auto* zone = m_detectMove.get()) zone->SetActive(m_graduallySink);
    if (auto* p = m_movingPlatform.get(); p && !p->worldNode().empty() && m_timeDown > 0) {
        const auto& nodes = p->worldNode();
        float length = eng::Vec2::Distance(m_basePosition.xy(), nodes[0].xy());
        for (std::size_t i = 1; i < nodes.size(); ++i) length += eng::Vec2::Distance(nodes[i - 1].xy(), nodes[i].xy());
        // Sets the speed so that the whole path takes m_timeDown, which ISink relies on for its
        // waits. A path of length 6 with a time of 3 needs 2 units per second, divided by
        // kMoveFactor because the platform multiplies by it.
        p->speed = length / MovingPlatform::kMoveFactor / m_timeDown;
    }
    m_springState = m_spring ? Spring::Ready : Spring::Unknown;
    if (auto* zone = m_detectSpring.get()) zone->SetActive(m_spring);
    if (auto* sk = m_skeleton.get(); sk && sk->valid()) {
        static const char* kSkins[] = {"J1", "J2", "J3", "J4", "J5"};
        const int i = static_cast<int>(m_skinJelly);
        if (i >= 0 && i < 5) sk->skeleton().SetSkin(kSkins[i]);
    }
    Rotate(false);
}

// A point straight above the start gives 90 - 90 = 0, and one straight to the right gives 0 - 90 =
// -90. Results lie between -270 and 90.
float ObjectJelly::LimitAngle(eng::Vec2 point) const {
    eng::Vec2 start = m_startPoint.get() ? m_startPoint->transform().position().xy() : transform().position().xy();
    return std::atan2(point.y - start.y, point.x - start.x) * eng::kRad2Deg - 90;
}

void ObjectJelly::Rotate(bool byKey) {
    if (m_lockRotate || !m_activeKey) return;
    if (!m_useLimits) {
        // Each loop adds a further full turn, so the spin goes on without snapping back.
        turn_ = eng::DORotate(transform(), m_clockwise ? -360.0f : 360.0f, m_timeRotate, eng::RotateMode::LocalAxisAdd)
                    .SetEase(eng::Ease::Linear)
                    .SetLoops(-1, eng::LoopType::Incremental);
        return;
    }
    const float a = LimitAngle(m_minAngle);
    if (byKey) {
        // When a key starts it, the jelly may stand at any angle, so it first turns to the lower
        // limit in half the time instead of jumping there.
        turn_ = eng::DORotate(transform(), a, m_timeRotate * 0.5f).SetEase(eng::Ease::Linear).OnComplete([this] { Swing(); });
        return;
    }
    transform().setRotation(a);
    Swing();
}

// Must begin at the first limit, because the yoyo swings back to the angle the tween started from.
void ObjectJelly::Swing() {
    turn_ = eng::DORotate(transform(), LimitAngle(m_maxAngle), m_timeRotate)
                .SetEase(eng::Ease::Linear)
                .SetLoops(-1, eng::LoopType::Yoyo);
}

// Acts on the first matching trigger only and ignores the state passed with it.
void ObjectJelly::OnTrigger(std::string key, bool, eng::GameObject*) {
    if (m_keyTrigger.empty() || key != m_keyTrigger || m_activeKey) return;
    m_activeKey = true;
    Rotate(true);
}

void ObjectJelly::OnSpring(eng::Collider2D* c) {
    if (!c || c->destroyed() || !c->gameObject().CompareTag("Player") || m_springState == Spring::Spring) return;
    auto* ball = c->gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    // Set before the force is applied, so further contacts are ignored until the jump animation
    // ends.
    m_springState = Spring::Spring;
    SoundManager::PlaySound3D(m_audioSpring.clip, 10, false, transform().position().xy());
    ball->AddSpringForce({0, m_force});
    auto* sk = m_skeleton.get();
    eng::TrackEntryPtr e = sk && sk->valid() ? sk->state().SetAnimation(0, M_ANIM_JUMP, false) : nullptr;
    // With no animation to wait for, the spring is ready again at once.
    if (!e) {
        m_springState = Spring::Ready;
        return;
    }
    m_subs.Add(e->Complete, [this](eng::TrackEntry& entry) {
        if (entry.animation() && entry.animation()->name != M_ANIM_JUMP) return;
        m_springState = Spring::Ready;
        if (auto* s = m_skeleton.get(); s && s->valid()) s->state().SetAnimation(0, M_ANIM_IDLE, true);
    });
}

// m_isMoveDown stays true through the wait, the sinking and the rise, so repeated messages start
// one run only.
void ObjectJelly::OnMoveDown(eng::Collider2D* c) {
    if (!c || !c->gameObject().CompareTag("Player") || m_isMoveDown) return;
    m_isMoveDown = true;
    StartRoutine(ISinkWait());
}

void ObjectJelly::OnTargetStay(eng::Collider2D* c) {
    if (c && c->gameObject().CompareTag("Player") && m_graduallySink) m_hasTarget = true;
}

void ObjectJelly::OnTargetExit(eng::Collider2D*) {
    if (m_hasTarget && m_graduallySink) m_hasTarget = false;
}

// Checks every 0.1 s that the ball is still there, about 30 times for a wait of 3 s. If it has
// left, the run ends, and a later OnMoveDown begins the full wait again.
eng::Routine ObjectJelly::ISinkWait() {
    float d = m_timeGraduallySink;
    while (d > 0) {
        co_await eng::Wait::Seconds{0.1f};
        d -= 0.1f;
        if (!m_hasTarget) {
            m_isMoveDown = false;
            co_return;
        }
    }
    StartRoutine(ISink());
}

// Once begun, the trip is not broken off when the ball leaves. It takes twice m_timeDown, and only
// then can a new run start.
eng::Routine ObjectJelly::ISink() {
    m_soundChocolateDrowning =
        SoundManager::PlaySound3D(m_audioChocolateDown.clip, m_radiusAudioChocolateDown, true, transform().position().xy());
    if (auto* p = m_movingPlatform.get()) p->MoveForward();
    co_await eng::Wait::Seconds{m_timeDown};
    if (auto* s = m_soundChocolateDrowning.get()) s->Stop();
    m_soundChocolateDrowning = nullptr;
    if (auto* p = m_movingPlatform.get()) p->MoveBackward();
    co_await eng::Wait::Seconds{m_timeDown};
    m_isMoveDown = false;
}

ENGINE_REGISTER(ObjectJelly)
} // namespace game
