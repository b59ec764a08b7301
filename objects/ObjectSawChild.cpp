/*
 * Sorts what enters the blade into the ball, a part of the ball or anything else, and reads the
 * ball's damage from the saw, so a blade without one does nothing.
 */
#include "objects/ObjectSawChild.h"

#include "objects/HazardRules.h"
#include "objects/ObjectSaw.h"

namespace game {

void ObjectSawChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectSaw* saw = m_object.get();
    if (hazard::Gone(&other) || !saw) return;
    if (hazard::IsBall(other)) {
        hazard::Hurt(saw->m_healthReduce);
        return;
    }
    eng::Transform* parent = other.transform().parent();
    if (parent && parent->gameObject().CompareTag("Player")) hazard::Hurt(1);
    else hazard::HitWeakPoint(other);
}

ENGINE_REGISTER(ObjectSawChild)
} // namespace game
