#pragma once
// The survival run's configuration: for each island position a pool of world levels, one of which
// is drawn for the island when a run is laid out.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"

#include <string>
#include <vector>

namespace game {

struct LevelSurvival {
    std::string levelName;  // a level's path ("level-" in front is ignored)
    // Its number is both the island's picture and the world the level is looked up in.
    Season season = Season::Spring;
    static void DeclareFields(eng::FieldSet<LevelSurvival>& f) { ENGINE_FIELDS(f, levelName, season); }
};

struct LevelSurvivalConfig {
    std::vector<LevelSurvival> levelList;
    static void DeclareFields(eng::FieldSet<LevelSurvivalConfig>& f) { ENGINE_FIELDS(f, levelList); }
};

} // namespace game
