/*
 * Registers the header's concrete components; HealPickup is abstract and has no entry.
 */
#include "level/LevelSeams.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectChangeCameraOffset);
ENGINE_REGISTER_COMPONENT(ObjectChooseable);
ENGINE_REGISTER_COMPONENT(QuestList);
ENGINE_REGISTER_COMPONENT(QuestListUI);
} // namespace game
