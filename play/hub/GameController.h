#pragma once
// The hub of the level being played. Level objects, monsters, bosses, pets and the two-ball
// objects call its static operations; the HUD, the ball, the camera and the level objects listen.
// It keeps no state of its own: the run lives in MainModel (gameInfo, levelResult, ...).
#include "core/GameTypes.h"
#include "engine/base/Math.h"
#include "engine/event/Event.h"

#include <any>
#include <optional>
#include <string>

namespace eng {
class GameObject;
class Transform;
} // namespace eng

namespace game {

class ChoiceOffer;
class ObjectChangeCameraOffset;

using OptVec2 = std::optional<eng::Vec2>;
using OptVec3 = std::optional<eng::Vec3>;

class GameController {
public:
    GameController() = delete;

    // Level flow.
    static inline eng::Event<> loadMapEvent;
    static inline eng::Event<int> initUIEvent;
    static inline eng::Event<> levelLoadedEvent;
    static inline eng::Event<> readyEvent;
    static inline eng::Event<> showProgressLevelEvent;
    static inline eng::Event<> readyPlayEvent;
    static inline eng::Event<bool> activeInputEvent;
    static inline eng::Event<bool> stopPlayerEvent;
    static inline eng::Event<> resumePlayerEvent;
    static inline eng::Event<eng::Vec2, eng::Vec2> finishEvent;
    static inline eng::Event<QuitGameReason, bool> quitEvent;
    static inline eng::Event<bool> activateUIGameSceneEvent;

    // Health, revival and save point.
    static inline eng::Event<int> updateHealthEvent;
    static inline eng::Event<bool> ballHurtEvent;
    static inline eng::Event<> checkedPointEvent;
    static inline eng::Event<eng::Vec3> updateRevivalCameraEvent;
    static inline eng::Event<eng::Vec2> buffHeartEvent;
    static inline eng::Event<OptVec2> loadSavePointEvent;
    static inline eng::Event<float, bool> onActiveGhostModeEvent;

    // Points, coins, hearts, keys and tokens.
    static inline eng::Event<int, OptVec3, int> updatePointEvent;
    static inline eng::Event<> updateScoreEvent;
    static inline eng::Event<> updateLevelCoinEvent;
    static inline eng::Event<int, OptVec3> getCoinAdsEvent;
    static inline eng::Event<int, OptVec3, float> getCoinEvent;
    static inline eng::Event<int, OptVec3> updateHeartEvent;
    static inline eng::Event<int, OptVec3, int> updateTreasureKeyEvent;
    static inline eng::Event<eng::Vec3> updateAdsTokenEvent;
    static inline eng::Event<std::string, eng::Vec2> keyActiveEvent;

    // Camera and scenery.
    static inline eng::Event<float> updateTargetYCameraEvent;
    static inline eng::Event<float, float> zoomCameraEvent;
    static inline eng::Event<> shakeCameraEvent;
    static inline eng::Event<> shakeCameraWeakEvent;
    static inline eng::Event<float> shakeCameraLoopEvent;
    static inline eng::Event<float> vibrateCameraEvent;
    static inline eng::Event<> vibrateCameraYEvent;
    static inline eng::Event<eng::Vec3, float> vibrateCustomEvent;
    static inline eng::Event<float> updateBlendTimeEvent;
    static inline eng::Event<std::any> updateTargetVirtualCameraEvent;
    static inline eng::Event<ObjectChangeCameraOffset*, bool> changeCameraOffsetEvent;
    static inline eng::Event<Season, float> changeBackgroundEvent;
    static inline eng::Event<Weather> updateWeatherEvent;

    // Trigger keys, teleports, doors, cutscenes and choices.
    static inline eng::Event<std::string, bool, eng::GameObject*> triggerEvent;
    static inline eng::Event<eng::Vec3> teleportEvent;
    static inline eng::Event<eng::Vec3> maskTeleClosedEvent;
    static inline eng::Event<eng::Vec3> jumpInDoorEvent;
    static inline eng::Event<> skipCutsceneEvent;
    static inline eng::Event<> maskSkipCutsceneClosedEvent;
    static inline eng::Event<eng::Transform*, bool> tutorialObjectIngameEvent;
    static inline eng::Event<bool, ChoiceOffer*> activateChoosing;
    static inline eng::Event<ChoiceOffer*> makeChoiceEvent;

    // Ball power-ups, boosters and skins.
    static inline eng::Event<> activeMagnetEvent;
    static inline eng::Event<bool, std::string, std::string> activeDezEzurEvent;
    static inline eng::Event<float, std::string, std::string, bool> eatDezEzurObjectEvent;
    static inline eng::Event<float, std::string, std::string, bool> showBoardUIDezEzurObjectEvent;
    static inline eng::Event<float, std::string, std::string, bool> eatMushroomSpecialDezEzurEvent;
    static inline eng::Event<bool> showUiEatMushroomSpecialEvent;
    static inline eng::Event<float, int> eatMushroomSpecialTinyBallEvent;
    static inline eng::Event<> eatItemEvent;
    static inline eng::Event<BoosterType> useBoosterEvent;
    static inline eng::Event<> updateSoldOutBoosterEvent;
    static inline eng::Event<std::string, eng::Vec3> buySkinIngameEvent;
    static inline eng::Event<std::string> swapSkinEvent;

    // Bosses, monsters and level objects.
    static inline eng::Event<> bossAppearEvent;
    static inline eng::Event<> bossReadyEvent;
    static inline eng::Event<int, int> updateBossHpEvent;
    static inline eng::Event<std::any> activeBoostItemEvent;
    static inline eng::Event<std::any> useBoostItemEvent;
    static inline eng::Event<> boostItemEvent;
    static inline eng::Event<eng::GameObject*> monsterDeadEvent;
    static inline eng::Event<eng::GameObject*, eng::GameObject*> monsterTransformEvent;
    static inline eng::Event<eng::GameObject*> objectDestroyedEvent;
    static inline eng::Event<> updateTransformGoldMonstersEvent;
    static inline eng::Event<eng::GameObject*> killMonsterStackEvent;
    static inline eng::Event<> updateTeamLeaderMonsterStackEvent;
    static inline eng::Event<> onSpreadMonsterStackEvent;
    static inline eng::Event<> onUnifyMonsterStackEvent;
    static inline eng::Event<> onBlossomRainbowEvent;
    static inline eng::Event<> onStopRainEvent;
    static inline eng::Event<bool> onDisableNativeAdPubScale;

    // The lucky-chest game.
    static inline eng::Event<> luckyChestReadyEvent;
    static inline eng::Event<> luckyChestShowAllEvent;
    static inline eng::Event<> luckyChestOpenEvent;
    static inline eng::Event<> luckyChestClaimAllEvent;
    static inline eng::Event<> completeLuckyChestEvent;

    // Flower pet and ride modes.
    static inline eng::Event<int> setupFlowerPetEvent;
    static inline eng::Event<bool> collectFlowerPetWaterEvent;
    static inline eng::Event<> flowerFlyEndEvent;
    static inline eng::Event<eng::Vec2> onSpringModeEvent;
    static inline eng::Event<bool> onBeginModeEvent;
    static inline eng::Event<> onReadyModeEvent;
    static inline eng::Event<> onCooldownModeEvent;
    static inline eng::Event<float, float> onGhostImmortalEvent;
    static inline eng::Event<float, bool> onSlowMotionEvent;
    static inline eng::Event<> onFailMissionEvent;
    static inline eng::Event<> onCompleteMissionEvent;
    static inline eng::Event<bool> onFinishModeEvent;

    // Two-ball mode.
    static inline eng::Event<PlayerType, eng::GameObject*> changePlayerEvent;
    static inline eng::Event<float, std::string, std::string, bool, eng::GameObject*> eatDezEzurObjectRedBlueEvent;
    static inline eng::Event<> playerEnableEvent;

    // ---- Level flow.
    static void Init();
    static void LevelReady();
    static void Ready();
    static void ShowProgressLevel() { showProgressLevelEvent.Raise(); }
    static void ReadyPlay() { readyPlayEvent.Raise(); }
    static void ActiveInput(bool active) { activeInputEvent.Raise(active); }
    static void StopPlayer(bool isFinish) { stopPlayerEvent.Raise(isFinish); }
    static void ResumePlayer() { resumePlayerEvent.Raise(); }
    static void Finish(eng::Vec3 startFinishPoint, eng::Vec3 finishPoint);
    static void Quit(QuitGameReason reason, bool force) { quitEvent.Raise(reason, force); }
    static void ActivateUI(bool toActive) { activateUIGameSceneEvent.Raise(toActive); }

    // ---- Health, revival and save point.
    static void UpdateHealth(int heath);
    static void ActiveGhostImmortal(float maxVelocity, bool ghost);
    static void SavePoint(eng::Vec2 position);
    static void RestartLevel();
    static void Revive();
    static void BuffHeart();
    static void DoRevival();
    static void RestartGame(bool force);
    static void FailLevel();
    static void QuitLevel();
    static void SkipLevel();
    static void CompleteLevel();
    static void UpdateTrySkin();
    static void UpdateTryTrailPet();
    static void UpdateHistoryScore(int level, int point);

    // ---- Points, coins, hearts, keys and tokens.
    static void UpdatePoint(int value, OptVec3 itemPos, int direction);
    static void UpdatePointStars(int star);
    static void UpdatePointMonster(int point);
    static void UpdateCoinLeaderBoard(int coin);
    static void UpdateTimePlaying(int time);
    static void UpdateCoin(int value);
    static void GetCoinAdsIngame(int value, OptVec3 objAdsPos) { getCoinAdsEvent.Raise(value, objAdsPos); }
    static void GetCoinIngame(int value, OptVec3 objAdsPos, float speedSpawnCoin) {
        getCoinEvent.Raise(value, objAdsPos, speedSpawnCoin);
    }
    static void UpdateHeart(int heart, OptVec3 itemPos);
    static void UpdateAdsToken(int value, eng::Vec3 itemPos);
    static void UpdateKeyTreasure(int value, OptVec3 itemPos, int direction);
    static void PickupKey(const std::string& key);
    static void RemoveKey(const std::string& key);
    static void ActiveKey(const std::string& key, eng::Vec2 position);
    static void SaveBall(int skin);
    static void BuySkinIngame(const std::string& skin, eng::Vec3 itemPos);
    static void SwapSkin(const std::string& skin) { swapSkinEvent.Raise(skin); }

    // ---- Camera and scenery.
    static void UpdateTargetYCamera(float y) { updateTargetYCameraEvent.Raise(y); }
    static void ZoomCamera(float ratio, float time) { zoomCameraEvent.Raise(ratio, time); }
    static void ShakeCamera() { shakeCameraEvent.Raise(); }
    static void ShakeCameraWeak() { shakeCameraWeakEvent.Raise(); }
    static void ShakeCameraLoop(float time) { shakeCameraLoopEvent.Raise(time); }
    static void VibrateCamera(float force) { vibrateCameraEvent.Raise(force); }
    static void VibrateCameraY() { vibrateCameraYEvent.Raise(); }
    static void VibrateCustom(eng::Vec3 vibration, float duration) { vibrateCustomEvent.Raise(vibration, duration); }
    static void UpdateBlendTime(float time) { updateBlendTimeEvent.Raise(time); }
    static void UpdateTargetVirtualCamera(std::any target) { updateTargetVirtualCameraEvent.Raise(std::move(target)); }
    static void ChangeCameraOffset(ObjectChangeCameraOffset* zone, bool change) { changeCameraOffsetEvent.Raise(zone, change); }
    static void ChangeBackground(Season targetSeason, float fadeTime) { changeBackgroundEvent.Raise(targetSeason, fadeTime); }
    static void UpdateWeather(Weather weather) { updateWeatherEvent.Raise(weather); }

    // ---- Trigger keys, teleports, doors, cutscenes and choices.
    // Synchronous, in subscription order, to the subscribers present when the call starts.
    static void DoTrigger(const std::string& key, bool state, eng::GameObject* triggerSource) {
        triggerEvent.Raise(key, state, triggerSource);
    }
    static void Teleport(eng::Vec3 destination) { teleportEvent.Raise(destination); }
    static void MaskTeleClosed(eng::Vec3 destination) { maskTeleClosedEvent.Raise(destination); }
    static void PlayerJumpInDoor(eng::Vec3 destination) { jumpInDoorEvent.Raise(destination); }
    static void SkipCutscene() { skipCutsceneEvent.Raise(); }
    static void MaskSkipCutsceneClosed() { maskSkipCutsceneClosedEvent.Raise(); }
    static void TutorialObjectIngame(eng::Transform* objectTutorial, bool toActive) {
        tutorialObjectIngameEvent.Raise(objectTutorial, toActive);
    }
    static void ActivateChoosing(bool toActive, ChoiceOffer* target) { activateChoosing.Raise(toActive, target); }
    static void MakeChoice(ChoiceOffer* objectChooseable) { makeChoiceEvent.Raise(objectChooseable); }

    // ---- Ball power-ups, boosters and skins.
    static void ActiveMagnet() { activeMagnetEvent.Raise(); }
    static void ActivateDezEzur(bool isActive, const std::string& firstKey, const std::string& secondKey) {
        activeDezEzurEvent.Raise(isActive, firstKey, secondKey);
    }
    static void EatDezEzurObject(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds) {
        eatDezEzurObjectEvent.Raise(duration, firstKey, secondKey, hasAds);
    }
    static void ShowBoardUIDezEzur(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds) {
        showBoardUIDezEzurObjectEvent.Raise(duration, firstKey, secondKey, hasAds);
    }
    static void EatMushroomSpecialDezEzur(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds) {
        eatMushroomSpecialDezEzurEvent.Raise(duration, firstKey, secondKey, hasAds);
    }
    static void ShowUIEatMushroomSpecialDezEzur(bool show) { showUiEatMushroomSpecialEvent.Raise(show); }
    static void EatMushroomSpecialTinyBall(float duration, int times) { eatMushroomSpecialTinyBallEvent.Raise(duration, times); }
    static void EatItem() { eatItemEvent.Raise(); }
    static void UseBooster(BoosterType type) { useBoosterEvent.Raise(type); }
    static void UpdateSoldOutBooster() { updateSoldOutBoosterEvent.Raise(); }

    // ---- Bosses, monsters and level objects.
    static void BossAppear();
    static void BossReady();
    static void UpdateBossHp(int max, int current) { updateBossHpEvent.Raise(max, current); }
    // The items travel as pointers (BoostDamageItem*, BoostHealthItem*) so the panel hands back the
    // boss's own item.
    static void ActiveBoostItem(std::any item) { activeBoostItemEvent.Raise(std::move(item)); }
    static void UseBoostItem(std::any item);
    static void BoostItem() { boostItemEvent.Raise(); }
    static void MonsterDead(eng::GameObject* monster) { monsterDeadEvent.Raise(monster); }
    static void MonsterTransform(eng::GameObject* old, eng::GameObject* gold) { monsterTransformEvent.Raise(old, gold); }
    static void ObjectDestroyed(eng::GameObject* obj) { objectDestroyedEvent.Raise(obj); }
    static void UpdateTransformGoldMonsters() { updateTransformGoldMonstersEvent.Raise(); }
    static void KillMonsterStackSquare(eng::GameObject* obj) { killMonsterStackEvent.Raise(obj); }
    static void UpdateTeamLeaderMonsterStack() { updateTeamLeaderMonsterStackEvent.Raise(); }
    static void UpdateSpreadMonsterStack() { onSpreadMonsterStackEvent.Raise(); }
    static void UpdateUnifyMonsterStack() { onUnifyMonsterStackEvent.Raise(); }
    static void BlossomRainbow() { onBlossomRainbowEvent.Raise(); }
    static void StopRain() { onStopRainEvent.Raise(); }
    static void DisableNativeAdPubScale(bool disable) { onDisableNativeAdPubScale.Raise(disable); }

    // ---- The lucky-chest game.
    static void LuckyChestReady() { luckyChestReadyEvent.Raise(); }
    static void LuckyChestShowAll() { luckyChestShowAllEvent.Raise(); }
    static void LuckyChestClaimOne() { luckyChestOpenEvent.Raise(); }
    static void LuckyChestClaimAll() { luckyChestClaimAllEvent.Raise(); }
    static void CompleteLuckyChestGameMode() { completeLuckyChestEvent.Raise(); }

    // ---- Flower pet and ride modes.
    static void SetupFlowerPet(int age) { setupFlowerPetEvent.Raise(age); }
    static void CollectFlowerPetWater(bool hasAnimCollect) { collectFlowerPetWaterEvent.Raise(hasAnimCollect); }
    static void FlowerFlyEnd() { flowerFlyEndEvent.Raise(); }
    static void AddForceSpringPet(eng::Vec2 force) { onSpringModeEvent.Raise(force); }
    static void BeginMegaSpinMode(bool stop) { onBeginModeEvent.Raise(stop); }
    static void ReadyMode() { onReadyModeEvent.Raise(); }
    static void CooldownMode() { onCooldownModeEvent.Raise(); }
    static void GhostImmortal(float velocityX, float duration) { onGhostImmortalEvent.Raise(velocityX, duration); }
    static void SlowMotion(float ratioMotion, bool active) { onSlowMotionEvent.Raise(ratioMotion, active); }
    static void FaildMission() { onFailMissionEvent.Raise(); }
    static void CompletedMission() { onCompleteMissionEvent.Raise(); }
    static void FinishMode(bool finish) { onFinishModeEvent.Raise(finish); }

    // ---- Two-ball mode.
    static void ChangePlayer(PlayerType targetPlayer, eng::GameObject* playerObject);
    static void EatDezEzurObjectRedBlue(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds,
                                        eng::GameObject* user) {
        eatDezEzurObjectRedBlueEvent.Raise(duration, firstKey, secondKey, hasAds, user);
    }
    static void EnablePlayerRedBlue() { playerEnableEvent.Raise(); }

    // Drops every subscription (tests, and a clean restart).
    static void ClearAll();
};

} // namespace game
