/*
 * Moves a snake by hops of its head's rigidbody and lets the tail pieces chase it. IHop launches
 * the head at intervals, FixedUpdate adds the sideways speed while a hop lasts and turns the head
 * at the borders, and LateUpdate then places the pieces. BodyOnHit costs a health or, for the
 * giant ball, goes to OnKilled, which Transform uses too.
 */
#include "monsters/ObjectMonsterFireSnake.h"

#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

using Snake = ObjectMonsterFireSnake;

void Snake::DeclareFields(eng::FieldSet<Snake>& f) {
    ENGINE_FIELDS(f, m_tailCount, m_dealDamageDuration, m_jumpDuration, m_jumpForce, m_horizontalMoveSpeed,
        m_borderLenght, m_startLeft, m_groundLayer, m_slerpTime, m_head, m_tail, m_headRigidbody, m_headCollider);
}

const eng::MessageTable* Snake::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Snake>({{"BodyOnHit", &Snake::BodyOnHit}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

float Snake::TailStep(float slerpTime, float dt) {
    const float s = std::clamp(slerpTime, 0.0f, 1.0f);
    // Handled apart because pow(0, 0) is 1: a frame with a dt of 0 would otherwise give a step of
    // 0, not 1.
    if (s >= 1) return 1;
    // The same pull at any frame rate: s of the gap per 1/60 s.
    return 1 - std::pow(1 - s, dt * kReferenceFps);
}

void Snake::Start() {
    ignoreHit = true;
    m_canDealDamage = true;
    eng::Transform* head = m_head.get();
    if (head) m_baseScale = head->localScale().xy();
    m_direction = m_startLeft ? -1 : 1;
    if (head) head->setLocalScale({m_baseScale.x * static_cast<float>(m_direction), m_baseScale.y, 1});
    const eng::Vec3 start = transform().position();
    // A start at x = 10 with the default length of 5 gives borders at 7.5 and 12.5; they stay
    // there while the head moves.
    m_leftBorder = start.x - m_borderLenght / 2;
    m_righBorder = start.x + m_borderLenght / 2;
    m_player = FindPlayer();
    IgnoreBall(m_headCollider.get(), true);
    for (int i = 0; i < m_tailCount && !m_tail.empty(); ++i) {
        eng::InstantiateOptions opt;
        opt.parent = &transform();
        opt.position = start;
        opt.rotation = 0;
        if (eng::GameObject* piece = eng::Templates::Instantiate(m_tail.key, opt)) {
            piece->SetActive(true);
            m_tails.push_back(&piece->transform());
        }
    }
    m_ready = true;
    // With a pause of (nearly) 0 the snake stays put; IHop would otherwise relaunch the head
    // without a rest.
    if (std::fabs(m_jumpDuration) > 1e-4f) StartRoutine(IHop());
}

eng::Routine Snake::IHop() {
    while (!isDead()) {
        co_await eng::Wait::Seconds(m_jumpDuration);
        if (isDead()) co_return;
        m_jumping = true;
        // Only the upward speed is set here; m_jumping makes FixedUpdate add the sideways part.
        if (eng::Rigidbody2D* rb = m_headRigidbody.get()) rb->setVelocity({0, m_jumpForce});
    }
}

bool Snake::Grounded() const {
    eng::Rigidbody2D* rb = m_headRigidbody.get();
    eng::BoxCollider2D* c = m_headCollider.get();
    if (!rb || !c) return false;
    // The ray starts at the body's position, so it has to cover half the collider's height before
    // the margin counts: 0.5 + 0.4 = 0.9.
    return static_cast<bool>(eng::Physics2D::Raycast(rb->position(), {0, -1}, c->bounds().extents.y + S_RAYCAST_DISTANCE, m_groundLayer));
}

void Snake::FixedUpdate() {
    if (isDead()) return;
    eng::Rigidbody2D* rb = m_headRigidbody.get();
    eng::Transform* head = m_head.get();
    if (!rb || !head) return;
    const bool grounded = Grounded();
    // Turning waits for a landing, so a hop begun inside a border may end beyond it. The direction
    // tests below keep a head that is still outside from turning round again.
    if (rb->velocity().y < 0 && grounded) {
        const float x = head->position().x;
        if (m_direction == 1 && x >= m_righBorder) {
            m_direction = -1;
            head->setLocalScale({-m_baseScale.x, m_baseScale.y, 1});
        } else if (m_direction == -1 && x <= m_leftBorder) {
            m_direction = 1;
            head->setLocalScale({m_baseScale.x, m_baseScale.y, 1});
        }
    }
    if (m_jumping) {
        // Just after take-off the ray can still reach the ground; the speed test keeps the hop
        // from ending there.
        if (grounded && rb->velocity().y <= 0) m_jumping = false;
        rb->setVelocity({m_horizontalMoveSpeed * static_cast<float>(m_direction), rb->velocity().y});
    }
}

void Snake::LateUpdate() {
    eng::Transform* head = m_head.get();
    if (!m_ready || !head) return;
    const float step = TailStep(m_slerpTime, eng::Time::deltaTime());
    eng::Transform* ahead = nullptr;
    for (auto& ref : m_tails) {
        eng::Transform* piece = ref.get();
        if (!piece) continue;
        // The first piece sits right on the head. Each later one closes in on the piece ahead as
        // already placed this frame, so the order of m_tails matters.
        if (!ahead) piece->setPosition(head->position());
        else piece->setPosition(eng::Vec3::Lerp(piece->position(), ahead->position(), step));
        ahead = piece;
    }
}

void Snake::BodyOnHit(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player")) return;
    if (IsGiant(m_player.get())) {
        OnKilled();
        return;
    }
    if (!m_canDealDamage) return;
    // Closed until ICooldown opens it again, so lasting contact costs at most one health per
    // m_dealDamageDuration.
    m_canDealDamage = false;
    GameController::UpdateHealth(-1);
    StartRoutine(ICooldown());
}

eng::Routine Snake::ICooldown() {
    co_await eng::Wait::Seconds(m_dealDamageDuration);
    m_canDealDamage = true;
}

void Snake::OnKilled() {
    if (isDead()) return;
    Hurt(m_currentHp, "hit");
    Play2D(m_audioHit);
    // Ends the hop and cooldown routines, so the dead head is not launched again.
    StopAllRoutines();
    if (eng::BoxCollider2D* c = m_headCollider.get()) c->isTrigger = true;
    if (MonsterCoins* fx = coinEffect.get()) {
        // The coins burst from the head, which hops about on its own rigidbody.
        if (eng::Transform* head = m_head.get()) fx->transform().setPosition(head->position());
        fx->Init(coin, transform().parent());
    }
    InitEffectDead();
    DestroySelf(2);
}

bool Snake::Transform() {
    OnKilled();  // no gold form: the potion kills it
    return false;
}

ENGINE_REGISTER(ObjectMonsterFireSnake)
} // namespace game
