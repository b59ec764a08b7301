/*
 * Takes a gumball from held to shot. Init colours it and holds it still, UpdateBullet hands it to
 * physics, Shoot arms it, and Recall holds it again with its colliders off. Contacts do nothing
 * until it is armed; after that, solid hits and chosen triggers lead to Burst.
 */
#include "objects/ObjectBallBullet.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "monsters/base/ObjectBase.h"
#include "objects/HazardRules.h"

namespace game {

void ObjectBallBullet::Init(int colorIndex) {
    // Valid indices run from 0 to the number of colours less one. Any other logs a warning and
    // keeps the current colour, but the body is still set up below.
    if (colorIndex >= 0 && static_cast<std::size_t>(colorIndex) < m_colors.size()) {
        if (eng::ShapeRenderer* r = m_renderer.get()) r->setColor(m_colors[static_cast<std::size_t>(colorIndex)]);
    } else {
        eng::Log::Warning("gumball '{}' has no look for colour {} ({} looks)", gameObject().name(), colorIndex, m_colors.size());
    }
    SetBody(false, true);
}

void ObjectBallBullet::UpdateBullet() { SetBody(true, true); }

void ObjectBallBullet::Shoot() {
    // Arming does not start the motion: the body becomes dynamic in UpdateBullet.
    m_armed = true;
    if (eng::ShapeRenderer* r = m_renderer.get()) r->setSortingOrder(kShotSortingOrder);
}

void ObjectBallBullet::Recall(int sortingOrder) {
    SetBody(false, false);
    if (eng::ShapeRenderer* r = m_renderer.get()) r->setSortingOrder(sortingOrder);
}

void ObjectBallBullet::SetBody(bool dynamic, bool collider) {
    if (auto* rb = GetComponent<eng::Rigidbody2D>()) {
        rb->setBodyType(dynamic ? eng::RigidbodyType2D::Dynamic : eng::RigidbodyType2D::Kinematic);
        // A kinematic body keeps moving at the velocity it had, so both speeds are cleared to hold
        // it still.
        if (!dynamic) {
            rb->setVelocity({});
            rb->setAngularVelocity(0);
        }
    }
    for (auto* c : GetComponents<eng::Collider2D>()) c->setEnabled(collider);
}

void ObjectBallBullet::OnCollisionEnter2D(eng::Collision2D&) {
    if (m_armed) Burst();
}

void ObjectBallBullet::OnTriggerEnter2D(eng::Collider2D& other) {
    // The level's zones (coins, check points, activation circles) are no target; the ball and
    // monsters are.
    if (!m_armed || hazard::Gone(&other)) return;
    // Looking through the parents lets a collider on a monster's child object count as the
    // monster.
    if (hazard::IsBall(other) || other.gameObject().GetComponentInParent<ObjectBase>()) Burst();
}

void ObjectBallBullet::Burst() {
    // Counted on every burst, even when no effect template is set.
    ++m_bursts;
    eng::Vec3 at = transform().position();
    SoundManager::PlaySound3D(m_audioBurst.clip, 15, false, at.xy());
    if (m_burst.empty()) return;
    eng::InstantiateOptions opt;
    // The effect hangs from the gumball's parent, so it neither moves nor disappears with the
    // gumball; its own timer removes it.
    opt.parent = transform().parent();
    opt.position = at;
    if (eng::GameObject* burst = eng::Templates::Instantiate(m_burst.key, opt)) {
        burst->SetActive(true);
        eng::Destroy(burst, m_burstLifeTime);
    }
}

ENGINE_REGISTER(ObjectBallBullet)
} // namespace game
