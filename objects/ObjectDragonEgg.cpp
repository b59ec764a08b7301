/*
 * The first trigger entry latches the claim, completes the objective through the egg's own
 * QuestCompletion, if present, and destroys the egg.
 */
#include "objects/ObjectDragonEgg.h"

#include "level/base/QuestList.h"

namespace game {

void ObjectDragonEgg::OnTriggerEnter2D(eng::Collider2D&) {
    if (m_claimed) return;
    m_claimed = true;
    if (auto* completion = GetComponent<QuestCompletion>()) completion->CompleteObjective();
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectDragonEgg)
} // namespace game
