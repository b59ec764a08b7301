/*
 * Runs a small jumping monster as a few routines steered by flags that the physics step keeps
 * fresh. Init starts the jump loop; from then on FixedUpdate measures the ground and turns the
 * child at walls. A mace blow swaps the jump loop for a short freeze, which hands back to it on
 * landing, and both share one handle, m_jumpTimer. Death stops the routines and waits for the
 * ground before its animation plays.
 */
#include "bosses/ObjectBossVikingChild.h"

#include "bosses/base/JumpCycle.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

ENGINE_REGISTER(ObjectBossVikingChild)

void ObjectBossVikingChild::DeclareFields(eng::FieldSet<ObjectBossVikingChild>& f) {
    ENGINE_FIELDS(f, m_isRight, m_moveSpeed, m_jumpPower, m_layerGround, m_audioJump, m_audioLanding);
}

const eng::MessageTable* ObjectBossVikingChild::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectBossVikingChild>({{"OnTrigger", &ObjectBossVikingChild::OnTrigger}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void ObjectBossVikingChild::Awake() {
    ObjectBase::Awake();
    m_triggerController = GetComponent<TriggerController>();
}

void ObjectBossVikingChild::Init() {
    m_player = FindPlayer();
    m_box = GetComponent<eng::BoxCollider2D>();
    // The ball passes through its box; only its trigger touches the ball.
    IgnoreBall(m_box.get(), true);
    // Only the size is kept, because UpdateDirection supplies the sign: a scale of -2 is stored as
    // 2. A zero scale would leave the child flat for good, so 1 takes its place.
    const float sx = std::fabs(transform().localScale().x);
    m_baseScale = sx > 0 ? sx : 1;
    UpdateDirection();
    m_start = true;
    // Ends a loop left by an earlier Init, so that two never drive the same body.
    m_jumpTimer.Stop();
    m_jumpTimer = StartRoutine(IJump());
}

void ObjectBossVikingChild::UpdateDirection() {
    m_direction = m_isRight ? 1.0f : -1.0f;
    if (eng::Rigidbody2D* rb = body()) {
        const eng::Vec2 v = rb->velocity();
        // Turns the sideways speed round without changing its size: -3 becomes 3 when m_isRight is
        // set, and the fall or rise goes on.
        rb->setVelocity({std::fabs(v.x) * m_direction, v.y});
    }
    // The child's art faces left: it mirrors the other way from its mother.
    transform().setLocalScale({m_baseScale * -m_direction, m_baseScale, 1});
}

eng::Routine ObjectBossVikingChild::IJump() {
    return JumpCycle::Run({this, GetComponent<eng::Rigidbody2D>(), &m_start, &m_grounded, &m_moveSpeed, &m_jumpPower,
                           &m_direction, &m_audioJump, &m_audioLanding});
}

void ObjectBossVikingChild::FixedUpdate() {
    // No base step: a child runs no crush check.
    if (!m_start) return;
    // Comes before the death check because IDead waits on m_grounded, which is set nowhere else.
    CheckGround();
    if (isDead()) return;
    if (WallAhead()) {
        m_isRight = !m_isRight;
        UpdateDirection();
    }
}

void ObjectBossVikingChild::CheckGround() {
    eng::BoxCollider2D* box = m_box.get();
    if (!box) {
        m_grounded = false;
        return;
    }
    m_grounded = JumpCycle::GroundBelow(*box, m_layerGround);
    // Come to rest on something that is no ground (a coin, another child): grounded all the
    // same, or its jumps and its death would wait for ever.
    eng::Rigidbody2D* rb = body();
    // One faster step, or a body that is not simulated, puts the count back to 0. A single slow
    // step at the top of a jump is therefore not taken for rest, but the tenth in a row is.
    m_restingSteps = rb && rb->simulated() && std::fabs(rb->velocity().y) < kRestSpeed ? m_restingSteps + 1 : 0;
    if (m_restingSteps >= kRestSteps) m_grounded = true;
}

bool ObjectBossVikingChild::WallAhead() const {
    eng::BoxCollider2D* box = m_box.get();
    if (!box) return false;
    return JumpCycle::WallAhead(*box, m_direction, m_layerGround);
}

void ObjectBossVikingChild::OnTrigger(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player")) return;
    GameController::UpdateHealth(-1);
}

void ObjectBossVikingChild::OnMaceBlow() {
    if (isDead() || !m_start) return;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    Hurt(1, "hit");
    // The handle holds the jump loop or an earlier freeze; a new blow ends either, and the freeze
    // time starts again.
    m_jumpTimer.Stop();
    if (!isDead()) m_jumpTimer = StartRoutine(IFreeze());
}

eng::Routine ObjectBossVikingChild::IFreeze() {
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    co_await eng::Wait::Seconds(kFreezeTime);
    if (eng::Rigidbody2D* rb = body()) {
        rb->setSimulated(true);
        rb->setVelocity({0, 0});
    }
    co_await eng::Wait::Until{[this] { return m_grounded; }};
    m_jumpTimer = StartRoutine(IJump());
}

void ObjectBossVikingChild::OnCollisionEnter2D(eng::Collision2D& c) {
    if (eng::Collider2D* other = c.collider(); other && m_blows.Enter(*other)) OnMaceBlow();
}

void ObjectBossVikingChild::OnCollisionExit2D(eng::Collision2D& c) {
    if (eng::Collider2D* other = c.collider()) m_blows.Exit(*other);
}

void ObjectBossVikingChild::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_blows.Enter(other)) OnMaceBlow();
}

void ObjectBossVikingChild::OnTriggerExit2D(eng::Collider2D& other) { m_blows.Exit(other); }

void ObjectBossVikingChild::Dead() {
    if (m_dying) return;
    m_dying = true;
    StopAllRoutines();
    if (eng::Rigidbody2D* rb = body()) {
        // Death may cut a freeze short, and its routine can no longer switch the body back on.
        // Without this a child frozen in the air would never fall to the ground IDead waits for.
        rb->setSimulated(true);
        rb->setVelocity({0, 0});
    }
    StartRoutine(IDead());
}

eng::Routine ObjectBossVikingChild::IDead() {
    co_await eng::Wait::Until{[this] { return m_grounded; }};
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    PlayOnce("dead", [this] {
        if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
        DestroySelf();
    });
}

} // namespace game
