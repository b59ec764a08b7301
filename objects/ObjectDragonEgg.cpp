#include "objects/ObjectDragonEgg.h"

#include "level/base/QuestList.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectDragonEgg);

void ObjectDragonEgg::OnTriggerEnter2D(eng::Collider2D&) {
    if (m_claimed) return;
    m_claimed = true;
    if (auto* completion = GetComponent<QuestCompletion>()) completion->CompleteObjective();
    eng::Destroy(&gameObject());
}

} // namespace game
