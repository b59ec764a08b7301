#pragma once
// The run's records for the hub's operations. The game content creates them (GameController::Init);
// these keep a stray call from another content safe.
#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "engine/base/Log.h"

namespace game::run {

inline ConfigLoader* Config() { return ConfigLoader::instance.get(); }

inline GameInfo& Info() {
    if (!MainModel::gameInfo) {
        eng::Log::Warning("GameController: no level run; starting one at the first level");
        MainModel::InitGameInfo(0, 0, PlayMode::Normal);
    }
    return *MainModel::gameInfo;
}

// The run's play mode without starting a run: Normal until a level is set up.
inline PlayMode CurrentMode() { return MainModel::gameInfo ? MainModel::gameInfo->playMode : PlayMode::Normal; }

inline LevelResult& Result() {
    if (!MainModel::levelResult) MainModel::levelResult = std::make_shared<LevelResult>();
    return *MainModel::levelResult;
}

inline HistoryLevel& History() {
    if (!MainModel::historyLevel) MainModel::historyLevel = std::make_shared<HistoryLevel>();
    return *MainModel::historyLevel;
}

inline LeaderBoardScore& Score() {
    if (!MainModel::leaderboardScore) MainModel::leaderboardScore = std::make_shared<LeaderBoardScore>();
    return *MainModel::leaderboardScore;
}

} // namespace game::run
