/*
 * Starts a level in a fixed order: the run record is set up in MainModel, an interstitial may be
 * shown, and the curtain closes into the game scene. Normal and mega starts go straight to the
 * curtain when their RemoteConfig switch is off, while skipping a level depends on an earned video
 * reward. TransitionSceneGame does not touch the run record, so its caller must have set it up
 * first.
 */
#include "core/PlayGame.h"

#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/StartupServices.h"
#include "engine/base/Log.h"

namespace game {

namespace {
void CloseCurtainIntoGame() {
    MainController::DoSceneTrasition(false, [] { MainController::OpenScene(SceneType::Game); });
}
} // namespace

void LevelStarts::PlayGame(int world, int level, PlayMode playMode, Action callback, const std::string& placement) {
    MainModel::InitGameInfo(level, world, playMode);
    if (playMode == PlayMode::Normal && MainModel::levelResult && MainModel::levelResult->isReplay)
        StartupServices::Impression("IMPRESSION_SELECT_LEVEL_REPLAY");
    TransitionSceneGame(std::move(callback), placement);
}

void LevelStarts::TransitionSceneGame(Action callback, const std::string& placement) {
    // With the switch off the callback is dropped, not called: it runs only after an interstitial
    // that was really shown.
    if (!RemoteConfig::showIntersNextLevel) {
        CloseCurtainIntoGame();
        return;
    }
    // A refused or missing ad still leads to the curtain and the game content.
    StartupServices::ShowInterstitial(placement, [callback](bool shown) {
        if (shown && callback) callback();
        CloseCurtainIntoGame();
    });
}

void LevelStarts::PlayMegaMode(int level, PlayMode playMode) {
    MainController::ActiveReady(false);
    MainModel::InitGameInfo(level, 0, playMode);
    if (!RemoteConfig::showInterPlayRun) {
        CloseCurtainIntoGame();
        return;
    }
    StartupServices::ShowInterstitial("INTERSTITIAL_PLAY_EVENT", [level, playMode](bool shown) {
        if (shown && StartupServices::showInterstitialPlayEvent) StartupServices::showInterstitialPlayEvent(playMode, level, false);
        CloseCurtainIntoGame();  // a refused ad never blocks the start
    });
}

void LevelStarts::SkipLevel() {
    StartupServices::ShowVideoReward("WATCH_AD_SKIP_LEVEL", [](bool earned) {
        if (!earned) return;
        ConfigLoader* cl = ConfigLoader::instance.get();
        auto info = MainModel::gameInfo;
        if (!cl || !info) {
            eng::Log::Error("SkipLevel: {} ", cl ? "no run record yet" : "no configuration");
            return;
        }
        // These are the skipped level's numbers, taken before SaveMapLevel. InitGameInfo below
        // asks the configuration again, so the run starts at whatever level it holds after the
        // save.
        const int mapLevel = cl->mapLevel(), worldLevel = cl->worldLevel();
        if (StartupServices::skipLevelHome) StartupServices::skipLevelHome(mapLevel, worldLevel);
        cl->SaveMapLevel(mapLevel, worldLevel, 0, info->playMode);
        MainModel::InitGameInfo(cl->mapLevel(), cl->worldLevel(), info->playMode);
        CloseCurtainIntoGame();
    });
}

} // namespace game
