/*
 * Casts a ray left and a ray right on every physics step while alive and pushes the body toward
 * the side where the player layer is met. First contact costs the ball one health at once; lasting
 * contact keeps starting a one-shot timer that costs one more after each wait, and parting stops
 * it. Death switches off the visible body and the collider.
 */
#include "monsters/ObjectMonsterFollow.h"

#include "engine/physics/Physics2D.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterFollow::DeclareFields(eng::FieldSet<ObjectMonsterFollow>& f) {
    ENGINE_FIELDS(f, m_force, m_timeWaitToHit, m_coin, m_playerLayer, m_collider, m_body, m_audioHurt);
}

void ObjectMonsterFollow::Start() {
    m_timer = {};
    // Saved before anything changes m_force, so DoResumeSpeed can bring the tuned value back.
    m_baseForce = m_force;
}

void ObjectMonsterFollow::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (isDead()) return;
    eng::CircleCollider2D* c = m_collider.get();
    eng::Rigidbody2D* rb = body();
    if (!c || !rb) return;
    const eng::Vec2 from = c->bounds().center;
    const float f = static_cast<float>(m_force);
    // The two casts are independent, so hits on both sides in one step add -f and f and cancel
    // out.
    if (eng::Physics2D::Raycast(from, {-1, 0}, eng::Physics2D::kInfinity, m_playerLayer)) rb->AddForce({-f, 0});
    if (eng::Physics2D::Raycast(from, {1, 0}, eng::Physics2D::kInfinity, m_playerLayer)) rb->AddForce({f, 0});
}

bool ObjectMonsterFollow::IsBall(eng::Collision2D& c) {
    eng::GameObject* go = c.gameObject();
    return go && go->CompareTag("Player") && go->GetComponent<PlayerView>();
}

void ObjectMonsterFollow::OnCollisionEnter2D(eng::Collision2D& c) {
    if (!isDead() && IsBall(c)) GameController::UpdateHealth(-1);
}

void ObjectMonsterFollow::OnCollisionStay2D(eng::Collision2D& c) {
    // A running timer means a hurt is already pending, so the stay calls of later steps add none.
    if (isDead() || !IsBall(c) || m_timer.Running()) return;
    m_timer = StartRoutine(ITimer());
}

void ObjectMonsterFollow::OnCollisionExit2D(eng::Collision2D& c) {
    if (IsBall(c)) m_timer.Stop();
}

eng::Routine ObjectMonsterFollow::ITimer() {
    co_await eng::Wait::Seconds(m_timeWaitToHit);
    GameController::UpdateHealth(-1);
}

void ObjectMonsterFollow::Dead() {
    Play3D(m_audioHurt, 10, transform().position().xy());
    if (MonsterCoins* fx = coinEffect.get()) fx->Init(m_coin, transform().parent());
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    if (auto* c = GetComponent<eng::Collider2D>()) c->setEnabled(false);
}

ENGINE_REGISTER(ObjectMonsterFollow)
} // namespace game
