#include "level/base/QuestList.h"

namespace game {
ENGINE_REGISTER_COMPONENT(QuestList);
ENGINE_REGISTER_COMPONENT(QuestListUI);
} // namespace game
