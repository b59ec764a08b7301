/*
 * Carries out the hub operations that need more than a bare Raise. Most of them write the run,
 * result, score or MainModel first and raise the event afterwards, so a listener that reads those
 * records during the event finds the new value. Init makes sure a run exists and raises the load
 * event, LevelReady fixes the point total once the level's objects are in the scene, and Ready
 * announces the start. UpdateHealth, UpdatePoint and the boss operations then serve the level
 * while it is played.
 */
#include "play/hub/GameController.h"
#include "play/hub/RunRecords.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "play/hub/LevelContent.h"
#include "play/hub/LevelServices.h"

#include <algorithm>

namespace game {

using namespace run;


// ---- Level flow.

void GameController::Init() {
    // A run that is already in place is kept, whatever its mode. Only without one is a Normal run
    // built, at level 0 of world 0 when there is no config loader.
    if (!MainModel::gameInfo) {
        ConfigLoader* cl = Config();
        MainModel::InitGameInfo(cl ? cl->mapLevel() : 0, cl ? cl->worldLevel() : 0, PlayMode::Normal);
    }
    Result();
    GameInfo& info = *MainModel::gameInfo;
    updateHealthEvent.Raise(info.health);
    loadMapEvent.Raise();
    // A listener may have replaced the run; read it again.
    updateTreasureKeyEvent.Raise(Info().treasureKeys, OptVec3{}, 0);
    updateHeartEvent.Raise(MainModel::totalHeart, OptVec3{});
}

void GameController::LevelReady() {
    int maxPoint = static_cast<int>(eng::Scene::FindGameObjectsWithTag("star").size());
    // A boss level without star objects counts as 3 points, while one with 5 stars keeps 5.
    // Without stars or boss the total stays 0.
    if (maxPoint == 0 && LevelBoss::InLevel()) maxPoint = 3;
    Result().maxPoint = maxPoint;
    initUIEvent.Raise(maxPoint);
    updatePointEvent.Raise(Result().remainPoint(), OptVec3{}, 0);
    levelLoadedEvent.Raise();
    MainController::UpdateHeart(0);

    const GameInfo& info = Info();
    // There is no default case, so a mode added to PlayMode reports no start until it gets a case
    // here.
    switch (info.playMode) {
    case PlayMode::Normal: LevelTracking::Call(LevelTracking::startLevel, info.level, info.world); break;
    case PlayMode::Survival: {
        ConfigLoader* cl = Config();
        LevelTracking::Call(LevelTracking::startSurvivalLevel, (cl ? cl->survivalMapLevel() : 0) + 1);
        break;
    }
    case PlayMode::Ramadan: LevelTracking::Call(LevelTracking::startLevelRamadan, info.level); break;
    case PlayMode::RedBlue: LevelTracking::Call(LevelTracking::startLevelRedBlue, info.level); break;
    case PlayMode::RamadanEvent: LevelTracking::Call(LevelTracking::startLevelRamadanEvent, info.level); break;
    case PlayMode::Premium: LevelTracking::Call(LevelTracking::startLevelPremium, info.level, info.world); break;
    case PlayMode::Run:
    case PlayMode::Fly: break;
    }
}

void GameController::Ready() {
    readyEvent.Raise();
    if (Info().playMode != PlayMode::Normal) return;
    // Either value being non-zero is enough: map 0 of world 1 shows the progress, map 0 of world 0
    // does not.
    if (eng::PrefStore::GetInt(DataKey::MAP_LEVEL, 0) != 0 || eng::PrefStore::GetInt(DataKey::WORLD_LEVEL, 0) != 0)
        ShowProgressLevel();
}

void GameController::Finish(eng::Vec3 startFinishPoint, eng::Vec3 finishPoint) {
    finishEvent.Raise(eng::Vec2{startFinishPoint.x, startFinishPoint.y}, eng::Vec2{finishPoint.x, finishPoint.y});
    StopPlayer(true);
}

// ---- Health and save point.

void GameController::UpdateHealth(int heath) {
    // The argument is a signed change. Each of the three early returns drops it whole, heals
    // included, and raises no event.
    GameInfo& info = Info();
    if (info.health < 1) return;  // a dead ball takes no damage and no heal
    if (info.immortalAt(eng::Time::time())) return;
    if (info.activeGhost) return;
    info.startImmortalTime = static_cast<float>(eng::Time::time());
    info.health += heath;
    if (info.health >= 4) info.health = 3;
    updateHealthEvent.Raise(info.health);
    // Death is any health below 1: a hit of -1 at health 1 leaves 0 and sends true, at health 3 it
    // leaves 2 and sends false. Heals never reach this event.
    if (heath < 0) ballHurtEvent.Raise(info.health < 1);
}

void GameController::ActiveGhostImmortal(float maxVelocity, bool ghost) {
    Info().activeGhost = ghost;
    onActiveGhostModeEvent.Raise(maxVelocity, ghost);
}

void GameController::SavePoint(eng::Vec2 position) {
    Info().savePoint = position;
    checkedPointEvent.Raise();
}

// ---- Points, coins, hearts, keys and tokens.

void GameController::UpdatePoint(int value, OptVec3 itemPos, int direction) {
    LevelResult& result = Result();
    result.point += value;
    PlayMode mode = Info().playMode;
    if (mode == PlayMode::Normal || mode == PlayMode::Premium) UpdatePointStars(value);
    // Listeners get the points still to collect: with a total of 10 and 6 collected, a value of 1
    // stores 7 and sends 3.
    updatePointEvent.Raise(result.maxPoint - result.point, itemPos, direction);
}

void GameController::UpdatePointStars(int star) {
    Score().stars += star;
    History().stars += star;
    updateScoreEvent.Raise();
}

void GameController::UpdatePointMonster(int point) {
    Score().monsters += point;
    updateScoreEvent.Raise();
}

void GameController::UpdateCoinLeaderBoard(int coin) {
    Score().coins += coin;
    updateScoreEvent.Raise();
}

// Replaces the stored time instead of adding to it, and raises no event.
void GameController::UpdateTimePlaying(int time) { Score().times = time; }

void GameController::UpdateCoin(int value) {
    Info().levelCoin += value;
    updateLevelCoinEvent.Raise();
}

void GameController::UpdateHeart(int heart, OptVec3 itemPos) {
    MainModel::UpdateHeart(heart);
    updateHeartEvent.Raise(MainModel::totalHeart, itemPos);
}

void GameController::UpdateAdsToken(int value, eng::Vec3 itemPos) {
    MainModel::UpdateTotalAdsToken(value);
    updateAdsTokenEvent.Raise(itemPos);
}

void GameController::UpdateKeyTreasure(int value, OptVec3 itemPos, int direction) {
    GameInfo& info = Info();
    info.treasureKeys += value;
    updateTreasureKeyEvent.Raise(info.treasureKeys, itemPos, direction);
}

// Both raise the number of door keys carried, which the HUD shows.
void GameController::PickupKey(const std::string& key) {
    Info().AddKey(key);
    keyPickupEvent.Raise(static_cast<int>(Info().keys.size()));
}

void GameController::RemoveKey(const std::string& key) {
    Info().RemoveKey(key);
    keyPickupEvent.Raise(static_cast<int>(Info().keys.size()));
}

void GameController::ActiveKey(const std::string& key, eng::Vec2 position) {
    if (Info().HasKey(key)) keyActiveEvent.Raise(key, position);
}

void GameController::SaveBall(int skin) {
    // Two captives freed in one level both keep their skin; the last stays the one offered first.
    LevelResult& r = Result();
    r.skin = skin;
    // Freeing skins 4, 7 and 4 again leaves skin at 4 and the list at 4, 7.
    if (std::find(r.skins.begin(), r.skins.end(), skin) == r.skins.end()) r.skins.push_back(skin);
}

void GameController::BuySkinIngame(const std::string& skin, eng::Vec3 itemPos) {
    // The skin and its level are noted before the purchase, so listeners of the purchase event can
    // already read both.
    MainModel::m_swapableSkin = skin;
    MainModel::m_startSwapSkinLevel = Result().fakeLevelIndex;
    MainModel::BuySkin(skin);
    buySkinIngameEvent.Raise(skin, itemPos);
}

// ---- Bosses.

void GameController::BossAppear() {
    ActiveInput(false);
    bossAppearEvent.Raise();
}

void GameController::BossReady() {
    ActiveInput(true);
    bossReadyEvent.Raise();
}

// A health of 3 with a ratio of 2 becomes 6. A ratio of 0 or less leaves the health alone, and the
// event is raised for every kind of item.
void GameController::UseBoostItem(const BossBoostItem& item) {
    // The health item multiplies the ball's health when it is taken, not when it is offered:
    // an item the player declines changes nothing.
    if (auto* health = std::get_if<BoostHealthItem>(&item); health && health->ratio > 0) Info().health *= health->ratio;
    useBoostItemEvent.Raise(item);
}

void GameController::UpdateTargetVirtualCamera(eng::GameObject* target) {
    UpdateTargetVirtualCamera(target ? &target->transform() : nullptr);
}

// ---- Two-ball mode.

void GameController::ChangePlayer(PlayerType targetPlayer, eng::GameObject* playerObject) {
    // Raised before the store, so during the event MainModel::currentPlayer still names the
    // outgoing player and the argument names the incoming one.
    changePlayerEvent.Raise(targetPlayer, playerObject);
    MainModel::currentPlayer = targetPlayer;
}

} // namespace game
