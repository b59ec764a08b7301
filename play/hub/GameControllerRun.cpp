// Death, revival, restart, fail, leave, skip and the completion of a level.
#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "play/hub/GameController.h"
#include "play/hub/RunRecords.h"
#include "play/hub/LevelServices.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {

using namespace run;

namespace {

// RestartLevel does not revive these two modes in place: they go straight to their own popup,
// whatever hearts are left.
bool IsRunOrFly(PlayMode m) { return m == PlayMode::Run || m == PlayMode::Fly; }

} // namespace

// Stops the player, then either revives at once or opens the popup that fits the mode. With 0
// hearts and 1 free life the revival goes ahead and no heart is spent; with 0 of both, a RedBlue
// level gets ReviveRedBlue.
void GameController::RestartLevel() {
    StopPlayer(false);
    PlayMode mode = Info().playMode;
    bool canRevive = !IsRunOrFly(mode) && (MainModel::totalHeart > 0 || MainModel::freeLiveIngame > 0);
    if (canRevive) {
        // A free life is used up when the ball is placed again; only without one is a heart spent.
        if (MainModel::freeLiveIngame <= 0) MainController::UpdateHeart(-1);
        Revive();
        return;
    }
    PopupType popup = mode == PlayMode::RedBlue ? PopupType::ReviveRedBlue : IsRunOrFly(mode) ? PopupType::ReviveRunFly : PopupType::Revive;
    MainController::OpenPopup(popup, true);
}

// Puts the ball back at the save point, or restarts the whole level when none was reached.
// RestartLevel has already taken the heart by then, so a restart through this path costs one too.
void GameController::Revive() {
    GameInfo& info = Info();
    if (!info.savePoint) {
        RestartGame(false);
        return;
    }
    // Copied out before ResetSavePoint, because info refers to the live record and the camera
    // event below still needs the position.
    eng::Vec2 savePoint = *info.savePoint;
    ActiveInput(true);
    MainModel::ResetSavePoint();
    updateHealthEvent.Raise(3);
    updateRevivalCameraEvent.Raise(eng::Vec3{savePoint.x, savePoint.y, 0});
}

// Listeners get a plain position here: without a save point they receive a default Vec2 and cannot
// tell the difference.
void GameController::BuffHeart() {
    const GameInfo& info = Info();
    buffHeartEvent.Raise(info.savePoint.value_or(eng::Vec2{}));
}

// Passes the optional itself, so listeners must handle the case of no save point.
void GameController::DoRevival() { loadSavePointEvent.Raise(Info().savePoint); }

// Sets the record up again for the same level, world and mode before quitting, so the restarted
// run does not start from the old run's state.
void GameController::RestartGame(bool force) {
    const GameInfo& info = Info();
    MainModel::InitGameInfo(info.level, info.world, info.playMode);
    Quit(QuitGameReason::Restart, force);
}

// Only fills in the result and reports the failure; it neither quits nor opens anything, so the
// caller decides what follows. The coin balance is recorded as it stands, with 0 earned.
void GameController::FailLevel() {
    const GameInfo& info = Info();
    LevelResult& result = Result();
    result.isComplete = false;
    result.oldCoin = MainModel::totalCoin;
    result.coin = 0;
    result.mapLevel = info.level;
    result.worldLevel = info.world;
    if (info.playMode == PlayMode::Normal) LevelTracking::Call(LevelTracking::failLevel, info.level, info.world);
}

// Drops the shared result first, so an abandoned run leaves none behind; CompleteLevel creates a
// new one when it finds none.
void GameController::QuitLevel() {
    MainModel::levelResult.reset();
    Quit(QuitGameReason::Back, true);
}

void GameController::SkipLevel() {
    // A copy, since InitGameInfo below sets up the live record anew.
    GameInfo info = Info();
    LevelTracking::Call(LevelTracking::skipLevelInGame, info.level, info.world);
    ConfigLoader* cl = Config();
    if (cl) {
        // The skip is saved with 0 points. This must come before the next line, which reads the
        // level to start from the configuration just saved to.
        cl->SaveMapLevel(info.level, info.world, 0, info.playMode);
        MainModel::InitGameInfo(cl->mapLevel(), cl->worldLevel(), info.playMode);
    } else {
        eng::Log::Error("GameController: no configuration loaded; the skipped level starts again");
        MainModel::InitGameInfo(info.level, info.world, info.playMode);
    }
    Quit(QuitGameReason::Skip, true);
}

// Counts one completed level off a skin trial. A counter of 2 drops to 1 and the trial goes on;
// the next completion brings it to 0 and ends it.
void GameController::UpdateTrySkin() {
    if (!MainModel::hasOldSkin()) return;
    MainModel::UpdateTrySkinCounter(-1);
    if (MainModel::trySkinCounter <= 0) MainModel::ResetOldSkin();
}

// The same countdown for the trail and pet, on its own counter, so the two trials can end at
// different levels.
void GameController::UpdateTryTrailPet() {
    if (!MainModel::hasOldTrailPet()) return;
    MainModel::UpdateTryTrailPetCounter(-1);
    if (MainModel::tryTrailPetCounter <= 0) MainModel::ResetOldTrailPet();
}

// Records the result, pays the rewards and stores the progress inside one batch, then picks where
// to go next. The steps up to the commit must stay ahead of Quit and InitGameInfo, which move on
// to another run.
void GameController::CompleteLevel() {
    // Held: the next run replaces the record below.
    std::shared_ptr<LevelResult> held = MainModel::levelResult;
    if (!held) held = MainModel::levelResult = std::make_shared<LevelResult>();
    LevelResult& result = *held;
    if (result.isComplete) return;  // a run completes once
    // Copied because InitGameInfo may set up the next level before the tracking call at the end
    // reads level and world.
    const GameInfo info = Info();
    // The level's result lands in one commit: a kill leaves the level unfinished or finished whole.
    std::optional<eng::PrefStore::Batch> resultCommit(std::in_place);

    result.isComplete = true;
    result.point = std::clamp(result.point, 0, LevelResult::MAX_POINT);
    // Read before the payout below, so the result keeps the balance from before this level.
    result.oldCoin = MainModel::totalCoin;
    result.coin = info.levelCoin;
    result.mapLevel = info.level;
    result.worldLevel = info.world;

    // The update takes a difference: with 1 key stored and 3 at the end of the run it passes 2.
    MainModel::UpdateKeyTreasure(info.treasureKeys - MainModel::keyQuantity);
    // A worn skin's bonus-coin skill pays 1.3 times the level's coins.
    const int pay = info.levelCoin * 5;
    MainModel::UpdateTotalCoin(MainModel::hasBonusLevelCoin ? static_cast<int>(std::lround(pay * 1.3)) : pay);
    if (info.activePet) MainModel::UpdateAgeFlowerPet(MainModel::ageFlowerPet);
    UpdateTrySkin();
    UpdateTryTrailPet();

    ConfigLoader* cl = Config();
    // Moves a mode's progress on only when the level just beaten is the current one. With progress
    // at 7, beating 7 stores 8, while replaying 4 changes nothing. Without a configuration it does
    // nothing.
    auto stepProgress = [&](int (ConfigLoader::*get)() const, void (ConfigLoader::*set)(int)) {
        if (cl && result.mapLevel == (cl->*get)()) (cl->*set)((cl->*get)() + 1);
    };
    switch (info.playMode) {
    case PlayMode::Normal:
        MainModel::UpdateTotalStar(result.point);
        MainModel::UpdateTotalCoinStar(result.point);
        break;
    case PlayMode::Ramadan:
        LevelTracking::Call(LevelTracking::completeLevelRamadan, result.mapLevel);
        stepProgress(&ConfigLoader::ramadanMapLevel, &ConfigLoader::setRamadanMapLevel);
        break;
    case PlayMode::RedBlue:
        LevelTracking::Call(LevelTracking::completeLevelRedBlue, result.mapLevel);
        stepProgress(&ConfigLoader::redBlueMapLevel, &ConfigLoader::setRedBlueMapLevel);
        break;
    case PlayMode::RamadanEvent:
        LevelTracking::Call(LevelTracking::completeLevelRamadanEvent, result.mapLevel);
        stepProgress(&ConfigLoader::ramadanEventMapLevel, &ConfigLoader::setRamadanEventMapLevel);
        break;
    case PlayMode::Run: stepProgress(&ConfigLoader::runMapLevel, &ConfigLoader::setRunMapLevel); break;
    case PlayMode::Fly: stepProgress(&ConfigLoader::flyMapLevel, &ConfigLoader::setFlyMapLevel); break;
    case PlayMode::Premium:
        LevelTracking::Call(LevelTracking::completeLevelPremium, result.mapLevel, result.worldLevel);
        break;
    // Unlike stepProgress, this does not compare the level played. A negative stored value counts
    // as 0, so -1 becomes 1 and 4 becomes 5.
    case PlayMode::Survival:
        // The run moves on to the next island with the coins it paid (past the last: its chest is owed).
        if (cl) cl->setSurvivalMapLevel(std::max(0, cl->survivalMapLevel()) + 1);
        break;
    }

    const auto& intro = MainModel::introWorldTarget;
    // Holds for fake level index 0 while "0" is not yet in the intro list and the remote switch is
    // on. It keeps the run from going straight to the next level.
    bool needWorldTarget = cl && cl->GetFakeLevelIndex(result.mapLevel, result.worldLevel) == 0 &&
                           std::find(intro.begin(), intro.end(), "0") == intro.end() && RemoteConfig::showWorldTarget;

    if (cl) cl->SaveMapLevel(info.level, info.world, result.point, info.playMode);
    else eng::Log::Error("GameController: no configuration loaded; the level's progress is not stored");
    // Ends the batch here rather than at the end of the function, so the result is committed
    // before leaving the level starts.
    resultCommit.reset();

    bool wasReplay = result.isReplay;
    // Only a Normal run goes straight on to the next level; event modes return to their view.
    bool nextAtOnce = cl && info.playMode == PlayMode::Normal && !wasReplay && result.fakeLevelIndex < RemoteConfig::levelBackToMain &&
                      !needWorldTarget;
    // With levelBackToMain at 5, index 4 goes straight on and index 5 ends in Win. The next level
    // is read after SaveMapLevel, so it reflects the progress just saved.
    if (nextAtOnce) {
        MainModel::InitGameInfo(cl->mapLevel(), cl->worldLevel(), info.playMode);
        Quit(QuitGameReason::Restart, false);
    } else {
        Quit(QuitGameReason::Win, false);
    }
    if (info.playMode == PlayMode::Normal && !wasReplay) LevelTracking::Call(LevelTracking::completeLevel, info.level, info.world);
}

// The stored pair never goes down, since each half keeps its own maximum: (80, 2) stays as it is
// after 60 points and 1 star. Stars are capped at MAX_POINT before they are compared.
void GameController::UpdateHistoryScore(int level, int point) {
    if (!MainModel::historyLevel) MainModel::historyLevel = std::make_shared<HistoryLevel>();
    HistoryLevel& history = *MainModel::historyLevel;
    history.highScore = point;
    auto stored = PlayerPrefController::GetHistoryLevel(level);
    PlayerPrefController::SetHistoryLevel(level, {std::max(stored.first, point), std::max(stored.second, std::min(history.stars, LevelResult::MAX_POINT))});
}

} // namespace game
