/*
 * Holds a coin burst back until its key arrives with a true state, then runs the inherited Begin.
 * OnEnable is overridden as empty so that enabling scatters nothing, and m_dropped, which is also
 * a declared field, blocks any repeat.
 */
#include "objects/base/ObjectCoinPhysicsSpawner.h"

#include "play/hub/GameController.h"

namespace game {

void ObjectCoinPhysicsSpawner::DeclareFields(eng::FieldSet<ObjectCoinPhysicsSpawner>& f) {
    ENGINE_FIELDS(f, m_key, m_dropped);
}

void ObjectCoinPhysicsSpawner::Awake() {
    // The box stays off until ICreate turns it on for the burst.
    if (auto* box = m_collider.get()) box->setEnabled(false);
    m_subs.Add(GameController::triggerEvent, this, &ObjectCoinPhysicsSpawner::OnTrigger);
}

void ObjectCoinPhysicsSpawner::OnTrigger(std::string key, bool state, eng::GameObject*) {
    if (key != m_key || !state || m_dropped) return;
    m_dropped = true;
    Begin();
}

ENGINE_REGISTER(ObjectCoinPhysicsSpawner)
} // namespace game
