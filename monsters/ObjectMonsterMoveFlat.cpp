/*
 * Moves a monster sideways at constant speed, turns it at walls and ends its life by one of two
 * routes. FixedUpdate sets facing, direction and velocity in each step until the monster is dead
 * or its speed drops to nearly zero. OnKilled and Dead both claim m_deathStarted before they play
 * the death animation, and both finish in EndOfDeath. The child component only passes on touches:
 * it sends OnKilled to its parent or takes a health from the ball.
 */
#include "monsters/ObjectMonsterMoveFlat.h"

#include "engine/physics/Physics2D.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterMoveFlat::DeclareFields(eng::FieldSet<ObjectMonsterMoveFlat>& f) {
    ENGINE_FIELDS(f, m_speed, m_collider, m_body, m_audioHurt);
}

void ObjectMonsterMoveFlat::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_lastPosX = transform().position().x;
    m_baseSpeed = m_speed;
}

void ObjectMonsterMoveFlat::Start() {
    m_direction = 1;
    m_player = FindPlayer();
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterMoveFlat::OnPlayerActiveDezEzur);
}

void ObjectMonsterMoveFlat::OnDestroy() {
    ObjectBase::OnDestroy();
}

void ObjectMonsterMoveFlat::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (isDead() || m_speed < 0.01f) return;
    const float x = transform().position().x;
    eng::Vec3 s = transform().localScale();
    // Facing follows the real movement since the last step, not m_direction. With a base scale of
    // 1, going from x 3.0 to 2.9 gives 1, and going to 3.1 or standing still gives -1.
    s.x = x < m_lastPosX ? m_baseScale.x : -m_baseScale.x;
    transform().setLocalScale(s);
    m_lastPosX = x;
    if (eng::BoxCollider2D* c = m_collider.get()) {
        eng::Bounds b = c->bounds();
        const eng::Vec2 from{b.center.x, b.center.y - 0.3f};
        // The ray starts at the centre, so it needs the half width plus a margin: a half width of
        // 0.5 gives 0.6, which looks 0.1 past the side. If both sides hit, the later test wins and
        // the direction is -1.
        const float len = b.extents.x + 0.1f;
        if (eng::Physics2D::Raycast(from, {-1, 0}, len, m_wallLayer)) m_direction = 1;
        if (eng::Physics2D::Raycast(from, {1, 0}, len, m_wallLayer)) m_direction = -1;
    }
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({m_speed * static_cast<float>(m_direction), 0});
}

void ObjectMonsterMoveFlat::OnCollisionEnter2D(eng::Collision2D& c) {
    if (!isDead() && c.gameObject() && c.gameObject()->CompareTag("Player")) GameController::UpdateHealth(-1);
}

// Hurt can run Dead by itself, so the flag is tested again after it. Without that test the
// animation and the coins would come twice.
void ObjectMonsterMoveFlat::OnKilled() {
    if (isDead()) return;
    Hurt(999, "hit");
    if (m_deathStarted) return;  // its bar already ran Dead
    m_deathStarted = true;
    PlayOnce("dead", [this] {
        PayCoins();
        EndOfDeath();
    });
}

void ObjectMonsterMoveFlat::Dead() {
    if (m_deathStarted) return;
    m_deathStarted = true;
    Play3D(m_audioHurt, 10, transform().position().xy());
    PayCoins();
    // The coins are already paid on this route, so the callback only ends the object; OnKilled
    // pays inside its callback instead.
    PlayOnce("dead", [this] { EndOfDeath(); });
    if (eng::Collider2D* c = m_collider.get()) c->setEnabled(false);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
}

void ObjectMonsterMoveFlat::EndOfDeath() {
    if (destroying()) return;
    InitEffectDead();
    DestroySelf();
}

void ObjectMonsterMoveFlat::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead()) return;
    IgnoreBall(m_collider.get(), isActive);
    if (eng::GameObject* b = m_body.get())
        if (auto* c = b->GetComponent<eng::Collider2D>()) c->usedByEffector = !isActive;
}

void ObjectMonsterMoveFlatChild::Awake() {
    // Without a parent the reference stays empty and the trigger does nothing.
    if (eng::Transform* p = transform().parent()) m_monster = p->gameObject().GetComponent<ObjectMonsterMoveFlat>();
}

void ObjectMonsterMoveFlatChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectMonsterMoveFlat* m = m_monster.get();
    if (!m || m->isDead() || !other.gameObject().CompareTag("Player")) return;
    if (ObjectBase::IsGiant(m->player())) m->gameObject().SendMessage("OnKilled");
    else GameController::UpdateHealth(-1);
}

ENGINE_REGISTER(ObjectMonsterMoveFlat)
ENGINE_REGISTER(ObjectMonsterMoveFlatChild)
} // namespace game
