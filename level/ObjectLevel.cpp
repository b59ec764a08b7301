/*
 * Builds the label of the level being played from the current game info and writes it once, at
 * start.
 */
#include "level/ObjectLevel.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"

namespace game {

std::string ObjectLevel::Label() {
    const GameInfo* info = MainModel::gameInfo.get();
    if (!info) return "";
    // The stored level counts from zero, so 3 reads "Level 4"; this mode returns before the bonus
    // lookup below.
    if (info->playMode == PlayMode::RedBlue) return "Level " + std::to_string(info->level + 1);
    if (const ConfigLoader* loader = ConfigLoader::instance.get())
        if (const LevelConfig* cfg = loader->GetLevel(info->world, info->level, PlayMode::Normal);
            cfg && ConfigLoader::IsBonusLevel(cfg->levelPath))
            return "Bonus";
    return ConfigLoader::GetLevelString(info->world, info->level, "Level ");
}

void ObjectLevel::Start() {
    if (auto* text = m_text.get()) text->setText(Label());
}

ENGINE_REGISTER(ObjectLevel)
} // namespace game
