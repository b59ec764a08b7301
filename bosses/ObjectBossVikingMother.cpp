/*
 * Drives a walking boss whose m_state decides whether the physics step moves her. MoveHorizontal
 * sets the state to Moving, FixedUpdate then pushes her along and calls it again with the opposite
 * direction at a wall, and a mace blow sets it back to None until her walk is resumed. Death runs
 * through a delay and an animation, at whose end the children are released before she is
 * destroyed.
 */
#include "bosses/ObjectBossVikingMother.h"

#include "bosses/ObjectBossVikingChild.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

namespace game {

ENGINE_REGISTER(ObjectBossVikingMother)

void ObjectBossVikingMother::DeclareFields(eng::FieldSet<ObjectBossVikingMother>& f) {
    ENGINE_FIELDS(f, m_virtualCamera, m_portal, m_collider, m_movementSpeed, m_wallCheckDistance, m_childs);
}

void ObjectBossVikingMother::Init() {
    HideInPortal(m_portal, m_portalScale, m_monsterScale);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    m_moveDirection = transform().localScale().x > 0 ? 1 : -1;
    // Only counts and reports the unusable entries; they stay in the list, and SpawnChildren skips
    // them by the same test.
    const auto missing = std::count_if(m_childs.begin(), m_childs.end(), [](const auto& c) {
        eng::GameObject* g = c.get();
        return !g || !g->GetComponent<ObjectBossVikingChild>();
    });
    if (missing > 0)
        eng::Log::Warning("Viking mother '{}': {} of her children are missing or not Viking children; they are left out",
                          gameObject().name(), missing);
    if (!m_collider.get())
        eng::Log::Warning("Viking mother '{}' has no box; her wall ray reaches only {}", gameObject().name(),
                          m_wallCheckDistance);
}

void ObjectBossVikingMother::OnAppear() {
    if (isDead()) return;
    StartRoutine(IPortalIntro(m_virtualCamera, m_portal, m_portalScale, m_monsterScale));
}

void ObjectBossVikingMother::MoveHorizontal(int direction) {
    if (!m_start || isDead()) return;
    // Reduces the argument to a sign, since it becomes both the scale and the speed factor: -5
    // gives -1, and 0 gives 1.
    direction = direction < 0 ? -1 : 1;
    m_state = BodyState::Moving;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    PlayLoop("walk");
    transform().setLocalScale({static_cast<float>(direction), 1, 1});
    m_moveDirection = direction;
}

void ObjectBossVikingMother::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (!m_start || isDead() || m_state != BodyState::Moving) return;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({m_movementSpeed * static_cast<float>(m_moveDirection), 0});
    const eng::Vec2 from = center.get() ? center->position().xy() : transform().position().xy();
    const float width = m_collider.get() ? m_collider->size->x : 0;
    // The ray starts at her centre, so the box width is added to the check distance: a box 2 wide
    // with the default 0.3 looks 2.3 ahead.
    if (eng::Physics2D::Raycast(from, {static_cast<float>(m_moveDirection), 0}, width + m_wallCheckDistance, m_wallLayer))
        MoveHorizontal(-m_moveDirection);
}

void ObjectBossVikingMother::OnMaceBlow() {
    if (isDead()) return;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    m_state = BodyState::None;
    Hurt(1, "hit");
    // A fatal blow shows no hit: her death begins half a second later.
    if (isDead()) return;
    PlayOnce("hit", [this] {
        // Death can begin while the hit animation still plays; idle must not replace the death
        // animation then.
        if (!isDead()) PlayLoop("idle");
    });
    ResumeMoveLater();
}

void ObjectBossVikingMother::Dead() {
    if (m_dying) return;
    m_dying = true;
    // A walk still waiting to resume from an earlier blow is called off.
    m_resume.Stop();
    StartRoutine(IDead());
}

eng::Routine ObjectBossVikingMother::IDead() {
    co_await eng::Wait::Seconds(kDeathDelay);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    PlayOnce("dead", [this] {
        SpawnChildren();
        OnDeadFinish(true);
        DestroySelf();
    });
}

void ObjectBossVikingMother::SpawnChildren() {
    eng::Transform* parent = transform().parent();
    for (auto& ref : m_childs) {
        eng::GameObject* go = ref.get();
        auto* child = go ? go->GetComponent<ObjectBossVikingChild>() : nullptr;
        if (!child) continue;
        go->SetActive(true);
        go->transform().SetParent(parent, true);
        // Comes last because Init reads the child's local scale, which the change of parent may
        // alter, and starts its jumping at once.
        child->Init();
    }
}

} // namespace game
