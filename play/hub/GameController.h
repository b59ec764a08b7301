/*
 * Turns calls from the level into events, so that callers and listeners need not know each other.
 * One macro lists the events with their argument types, and the class expands it into static
 * events and pairs them with static operations. Most operations are a single Raise that passes its
 * arguments on untouched. Those defined out of line mostly change or read the run's records as
 * well, so for them the event is only half of the work. Several operations come in pairs or steps,
 * such as BossAppear and BossReady, and the hub does not track which step was last.
 */
#pragma once
// The hub of the level being played. Level objects, monsters, bosses, pets and the two-ball
// objects call its static operations; the HUD, the ball, the camera and the level objects listen.
// It keeps no state of its own: the run lives in MainModel (gameInfo, levelResult, ...).
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "engine/base/Math.h"
#include "engine/event/EventList.h"

#include <optional>
#include <string>

namespace eng {
// Only pointers to these types pass through the hub, so their names are enough here. A listener
// that looks inside one includes its full header itself.
class GameObject;
class Transform;
} // namespace eng

namespace game {

// Declared by name for the same reason: the hub hands the pointer on and never reads through it.
class ChoiceOffer;
class ObjectChangeCameraOffset;

using OptVec2 = std::optional<eng::Vec2>;
using OptVec3 = std::optional<eng::Vec3>;

// Every event of GameController, as X(name, argument types...). The class declares its events from
// this list and ClearAll clears them from it, so an event added here is reset between runs too.
#define GAME_CONTROLLER_EVENTS(X)                                                                                      \
    /* Level flow. */                                                                                                  \
    X(loadMapEvent)                                                                                                    \
    X(initUIEvent, int)                                                                                                \
    X(levelLoadedEvent)                                                                                                \
    X(readyEvent)                                                                                                      \
    X(showProgressLevelEvent)                                                                                          \
    X(readyPlayEvent)                                                                                                  \
    X(activeInputEvent, bool)                                                                                          \
    X(stopPlayerEvent, bool)                                                                                           \
    X(resumePlayerEvent)                                                                                               \
    X(finishEvent, eng::Vec2, eng::Vec2)                                                                               \
    X(quitEvent, QuitGameReason, bool)                                                                                 \
    X(activateUIGameSceneEvent, bool)                                                                                  \
    /* Health, revival and save point. */                                                                              \
    X(updateHealthEvent, int)                                                                                          \
    X(ballHurtEvent, bool)                                                                                             \
    X(checkedPointEvent)                                                                                               \
    X(updateRevivalCameraEvent, eng::Vec3)                                                                             \
    X(buffHeartEvent, eng::Vec2)                                                                                       \
    X(loadSavePointEvent, OptVec2)                                                                                     \
    X(onActiveGhostModeEvent, float, bool)                                                                             \
    /* Points, coins, hearts, keys and tokens. */                                                                      \
    X(updatePointEvent, int, OptVec3, int)                                                                             \
    X(updateScoreEvent)                                                                                                \
    X(updateLevelCoinEvent)                                                                                            \
    X(getCoinAdsEvent, int, OptVec3)                                                                                   \
    X(getCoinEvent, int, OptVec3, float)                                                                               \
    X(updateHeartEvent, int, OptVec3)                                                                                  \
    X(updateTreasureKeyEvent, int, OptVec3, int)                                                                       \
    X(updateAdsTokenEvent, eng::Vec3)                                                                                  \
    X(keyActiveEvent, std::string, eng::Vec2)                                                                          \
    X(keyPickupEvent, int)                                                                                             \
    /* Camera and scenery. */                                                                                          \
    X(updateTargetYCameraEvent, float)                                                                                 \
    X(zoomCameraEvent, float, float)                                                                                   \
    X(shakeCameraEvent)                                                                                                \
    X(shakeCameraWeakEvent)                                                                                            \
    X(shakeCameraLoopEvent, float)                                                                                     \
    X(vibrateCameraEvent, float)                                                                                       \
    X(vibrateCameraYEvent)                                                                                             \
    X(vibrateCustomEvent, eng::Vec3, float)                                                                            \
    X(updateBlendTimeEvent, float)                                                                                     \
    X(updateTargetVirtualCameraEvent, eng::Transform*)                                                                 \
    X(changeCameraOffsetEvent, ObjectChangeCameraOffset*, bool)                                                        \
    X(changeBackgroundEvent, Season, float)                                                                            \
    X(updateWeatherEvent, Weather)                                                                                     \
    /* Trigger keys, teleports, doors, cutscenes and choices. */                                                       \
    X(triggerEvent, std::string, bool, eng::GameObject*)                                                               \
    X(teleportEvent, eng::Vec3)                                                                                        \
    X(maskTeleClosedEvent, eng::Vec3)                                                                                  \
    X(jumpInDoorEvent, eng::Vec3)                                                                                      \
    X(skipCutsceneEvent)                                                                                               \
    X(maskSkipCutsceneClosedEvent)                                                                                     \
    X(tutorialObjectIngameEvent, eng::Transform*, bool)                                                                \
    X(activateChoosing, bool, ChoiceOffer*)                                                                       \
    X(makeChoiceEvent, ChoiceOffer*)                                                                              \
    /* Ball power-ups, boosters and skins. */                                                                          \
    X(activeMagnetEvent)                                                                                               \
    X(activeDezEzurEvent, bool, std::string, std::string)                                                              \
    X(eatDezEzurObjectEvent, float, std::string, std::string, bool)                                                    \
    X(showBoardUIDezEzurObjectEvent, float, std::string, std::string, bool)                                            \
    X(eatMushroomSpecialDezEzurEvent, float, std::string, std::string, bool)                                           \
    X(showUiEatMushroomSpecialEvent, bool)                                                                             \
    X(eatMushroomSpecialTinyBallEvent, float, int)                                                                     \
    X(eatItemEvent)                                                                                                    \
    X(useBoosterEvent, BoosterType)                                                                                    \
    X(updateSoldOutBoosterEvent)                                                                                       \
    X(buySkinIngameEvent, std::string, eng::Vec3)                                                                      \
    X(swapSkinEvent, std::string)                                                                                      \
    /* Bosses, monsters and level objects. */                                                                          \
    X(bossAppearEvent)                                                                                                 \
    X(bossReadyEvent)                                                                                                  \
    X(updateBossHpEvent, int, int)                                                                                     \
    X(activeBoostItemEvent, BossBoostItem)                                                                             \
    X(useBoostItemEvent, BossBoostItem)                                                                                \
    X(boostItemEvent)                                                                                                  \
    X(monsterDeadEvent, eng::GameObject*)                                                                              \
    X(monsterTransformEvent, eng::GameObject*, eng::GameObject*)                                                       \
    X(objectDestroyedEvent, eng::GameObject*)                                                                          \
    X(updateTransformGoldMonstersEvent)                                                                                \
    X(killMonsterStackEvent, eng::GameObject*)                                                                         \
    X(updateTeamLeaderMonsterStackEvent, eng::GameObject*)                                                             \
    X(onSpreadMonsterStackEvent, eng::GameObject*)                                                                     \
    X(onUnifyMonsterStackEvent, eng::GameObject*)                                                                      \
    X(onBlossomRainbowEvent)                                                                                           \
    X(onStopRainEvent)                                                                                                 \
    X(onDisableNativeAdPubScale, bool)                                                                                 \
    /* The lucky-chest game. */                                                                                        \
    X(luckyChestReadyEvent)                                                                                            \
    X(luckyChestShowAllEvent)                                                                                          \
    X(luckyChestOpenEvent)                                                                                             \
    X(luckyChestClaimAllEvent)                                                                                         \
    X(completeLuckyChestEvent)                                                                                         \
    /* Flower pet and ride modes. */                                                                                   \
    X(setupFlowerPetEvent, int)                                                                                        \
    X(collectFlowerPetWaterEvent, bool)                                                                                \
    X(flowerFlyEndEvent)                                                                                               \
    X(onSpringModeEvent, eng::Vec2)                                                                                    \
    X(onBeginModeEvent, bool)                                                                                          \
    X(onReadyModeEvent)                                                                                                \
    X(onCooldownModeEvent)                                                                                             \
    X(onGhostImmortalEvent, float, float)                                                                              \
    X(onSlowMotionEvent, float, bool)                                                                                  \
    X(onFailMissionEvent)                                                                                              \
    X(onCompleteMissionEvent)                                                                                          \
    X(onFinishModeEvent, bool)                                                                                         \
    /* Two-ball mode. */                                                                                               \
    X(changePlayerEvent, PlayerType, eng::GameObject*)                                                                 \
    X(eatDezEzurObjectRedBlueEvent, float, std::string, std::string, bool, eng::GameObject*)                           \
    X(playerEnableEvent)

// Call the operation and not the event's Raise. Raising updateHealthEvent or updatePointEvent
// directly would announce a number that the run's records do not hold, and would skip the tests
// that UpdateHealth makes first.
class GameController {
public:
    // All members are static, so there is nothing to construct. The events therefore do not end
    // with a scene, and a listener that does has to drop its subscriptions, which is what a member
    // such as PlayerView's m_subs holds.
    GameController() = delete;

    // Declares one static event for each entry of the list above. An event declared by hand beside
    // this line would work, but would be left out of the clearing that runs from the same list.
    GAME_CONTROLLER_EVENTS(ENG_HUB_EVENT)

    // ---- Level flow.
    static void Init();
    // Call it once the level's objects stand in the scene: it counts those tagged "star" and
    // stores that total before the HUD events go out. Called earlier it would count too few, and
    // the remaining points would be wrong for the whole level.
    static void LevelReady();
    // Raises readyEvent in every mode. The progress display follows only in Normal mode, and it is
    // the stored progress that decides, not the level of the current run.
    static void Ready();
    // Ready makes this call itself when its tests pass. Calling it directly skips those tests.
    static void ShowProgressLevel() { showProgressLevelEvent.Raise(); }
    // A signal of its own: Ready does not raise it, and this call does not raise readyEvent.
    static void ReadyPlay() { readyPlayEvent.Raise(); }
    // The hub keeps no count of locks. BossAppear sends false and BossReady sends true whatever
    // was sent in between, so an unlock from one caller also reaches listeners while another still
    // wants the input locked.
    static void ActiveInput(bool active) { activeInputEvent.Raise(active); }
    // The flag tells a stop at the end of the level from any other stop. Finish sends true.
    static void StopPlayer(bool isFinish) { stopPlayerEvent.Raise(isFinish); }
    static void ResumePlayer() { resumePlayerEvent.Raise(); }
    // Only x and y are passed on, so a point at (3, 2, 5) arrives as (3, 2). finishEvent goes
    // first and the stop follows, so listeners know both points before the player is halted.
    static void Finish(eng::Vec3 startFinishPoint, eng::Vec3 finishPoint);
    // Changes nothing in the run. What the reason and the force flag lead to is up to the
    // listeners.
    static void Quit(QuitGameReason reason, bool force) { quitEvent.Raise(reason, force); }
    static void ActivateUI(bool toActive) { activateUIGameSceneEvent.Raise(toActive); }

    // ---- Health, revival and save point.
    static void UpdateHealth(int heath);
    // Sets the run's ghost flag before raising the event. While the flag is set UpdateHealth drops
    // damage and heals alike, so every call with true needs a later one with false.
    static void ActiveGhostImmortal(float maxVelocity, bool ghost);
    // Each call replaces the previous save point. The event carries no position, so a listener
    // that needs it reads it from the run.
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
    // UpdatePoint already calls this in Normal and Premium mode, so calling both for the same star
    // would count it twice there. It adds to the score and to the history.
    static void UpdatePointStars(int star);
    // Adds to the score only. Unlike stars, monster points are not added to the history here.
    static void UpdatePointMonster(int point);
    // Leaderboard coins are kept apart from the level's coins: this call leaves levelCoin alone,
    // and UpdateCoin leaves the score alone. A coin that counts for both needs both calls.
    static void UpdateCoinLeaderBoard(int coin);
    // Takes the whole time played, not the time since the last call: 10 and then 12 leave 12, not
    // 22.
    static void UpdateTimePlaying(int time);
    // Takes a change, while the event carries no number. Listeners read the new levelCoin from the
    // run.
    static void UpdateCoin(int value);
    // Announces coins without adding them to any total; that takes a separate call such as
    // UpdateCoin. The position may be empty, so a listener has to test it before use.
    static void GetCoinAdsIngame(int value, OptVec3 objAdsPos) { getCoinAdsEvent.Raise(value, objAdsPos); }
    // Also adds nothing to a total. It differs from the call above in its event and in the spawn
    // speed it carries.
    static void GetCoinIngame(int value, OptVec3 objAdsPos, float speedSpawnCoin) {
        getCoinEvent.Raise(value, objAdsPos, speedSpawnCoin);
    }
    // Takes a change but sends the total: listeners get MainModel::totalHeart as it stands after
    // the update and must not add it to a number of their own.
    static void UpdateHeart(int heart, OptVec3 itemPos);
    // The position is required here, unlike for hearts and points, and the event carries nothing
    // else. The token total has to be read from the model.
    static void UpdateAdsToken(int value, eng::Vec3 itemPos);
    // Takes a change and sends the new number of treasure keys. These are a plain count, apart
    // from the door keys below, which are held by name.
    static void UpdateKeyTreasure(int value, OptVec3 itemPos, int direction);
    static void PickupKey(const std::string& key);
    static void RemoveKey(const std::string& key);
    // Asks whether a door key is carried. Without it nothing is raised, so the caller gets no
    // answer. With it the key stays in the run, and using it up takes a RemoveKey call.
    static void ActiveKey(const std::string& key, eng::Vec2 position);
    // Raises no event. The skin is only noted in the level's result, for whoever reads that later.
    static void SaveBall(int skin);
    // Records the skin as the swappable one, together with the level it was taken in, and buys it
    // through MainModel before the event goes out.
    static void BuySkinIngame(const std::string& skin, eng::Vec3 itemPos);
    // Only asks listeners to change the look. Unlike BuySkinIngame it records no purchase.
    static void SwapSkin(const std::string& skin) { swapSkinEvent.Raise(skin); }

    // ---- Camera and scenery.
    static void UpdateTargetYCamera(float y) { updateTargetYCameraEvent.Raise(y); }
    // Ratio first, time second. Both are floats, so swapped arguments would compile without a
    // warning.
    static void ZoomCamera(float ratio, float time) { zoomCameraEvent.Raise(ratio, time); }
    static void ShakeCamera() { shakeCameraEvent.Raise(); }
    // A separate event, not a weaker setting of ShakeCamera. A listener that should answer both
    // has to subscribe to both.
    static void ShakeCameraWeak() { shakeCameraWeakEvent.Raise(); }
    static void ShakeCameraLoop(float time) { shakeCameraLoopEvent.Raise(time); }
    static void VibrateCamera(float force) { vibrateCameraEvent.Raise(force); }
    static void VibrateCameraY() { vibrateCameraYEvent.Raise(); }
    static void VibrateCustom(eng::Vec3 vibration, float duration) { vibrateCustomEvent.Raise(vibration, duration); }
    static void UpdateBlendTime(float time) { updateBlendTimeEvent.Raise(time); }
    // null keeps the target
    static void UpdateTargetVirtualCamera(eng::Transform* target) { updateTargetVirtualCameraEvent.Raise(target); }
    // Passes on the object's transform, or null for a null object, so both overloads treat null
    // alike. A bare nullptr fits both pointer types and does not compile; give it one of the two
    // types.
    static void UpdateTargetVirtualCamera(eng::GameObject* target);
    // The zone is sent for both values of the flag, so a listener can tell whose offset is being
    // ended when zones overlap.
    static void ChangeCameraOffset(ObjectChangeCameraOffset* zone, bool change) { changeCameraOffsetEvent.Raise(zone, change); }
    static void ChangeBackground(Season targetSeason, float fadeTime) { changeBackgroundEvent.Raise(targetSeason, fadeTime); }
    static void UpdateWeather(Weather weather) { updateWeatherEvent.Raise(weather); }

    // ---- Trigger keys, teleports, doors, cutscenes and choices.
    // Synchronous, in subscription order, to the subscribers present when the call starts.
    static void DoTrigger(const std::string& key, bool state, eng::GameObject* triggerSource) {
        triggerEvent.Raise(key, state, triggerSource);
    }
    static void Teleport(eng::Vec3 destination) { teleportEvent.Raise(destination); }
    // Carries the destination again, so a listener of this second step need not have kept it from
    // teleportEvent.
    static void MaskTeleClosed(eng::Vec3 destination) { maskTeleClosedEvent.Raise(destination); }
    static void PlayerJumpInDoor(eng::Vec3 destination) { jumpInDoorEvent.Raise(destination); }
    // CutSceneController has an event with the same name. The two are separate, and raising one
    // does not reach the subscribers of the other.
    static void SkipCutscene() { skipCutsceneEvent.Raise(); }
    static void MaskSkipCutsceneClosed() { maskSkipCutsceneClosedEvent.Raise(); }
    // The pointer is borrowed. A listener that keeps it after the call has to allow for the object
    // being destroyed.
    static void TutorialObjectIngame(eng::Transform* objectTutorial, bool toActive) {
        tutorialObjectIngameEvent.Raise(objectTutorial, toActive);
    }
    static void ActivateChoosing(bool toActive, ChoiceOffer* target) { activateChoosing.Raise(toActive, target); }
    // Reports the choice only. It does not raise activateChoosing, so closing the offer is a call
    // of its own.
    static void MakeChoice(ChoiceOffer* objectChooseable) { makeChoiceEvent.Raise(objectChooseable); }

    // ---- Ball power-ups, boosters and skins.
    static void ActiveMagnet() { activeMagnetEvent.Raise(); }
    // Reports that the power-up is on or off and names its two keys. It carries no duration, so it
    // cannot start a countdown; the eat events below do carry one.
    static void ActivateDezEzur(bool isActive, const std::string& firstKey, const std::string& secondKey) {
        activeDezEzurEvent.Raise(isActive, firstKey, secondKey);
    }
    // The two keys are both strings and reach the listeners in this order, so swapping them would
    // go unnoticed by the compiler.
    static void EatDezEzurObject(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds) {
        eatDezEzurObjectEvent.Raise(duration, firstKey, secondKey, hasAds);
    }
    // Takes the same arguments as EatDezEzurObject but does not raise its event, so this call
    // alone does not start the power-up. A listener has all it needs to make that call itself.
    static void ShowBoardUIDezEzur(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds) {
        showBoardUIDezEzurObjectEvent.Raise(duration, firstKey, secondKey, hasAds);
    }
    // Has the same argument list as EatDezEzurObject but an event of its own, and PlayerView has a
    // separate handler for each.
    static void EatMushroomSpecialDezEzur(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds) {
        eatMushroomSpecialDezEzurEvent.Raise(duration, firstKey, secondKey, hasAds);
    }
    static void ShowUIEatMushroomSpecialDezEzur(bool show) { showUiEatMushroomSpecialEvent.Raise(show); }
    static void EatMushroomSpecialTinyBall(float duration, int times) { eatMushroomSpecialTinyBallEvent.Raise(duration, times); }
    static void EatItem() { eatItemEvent.Raise(); }
    // No stock is checked or reduced here. The sold-out signal below is also separate and does not
    // follow from this call.
    static void UseBooster(BoosterType type) { useBoosterEvent.Raise(type); }
    static void UpdateSoldOutBooster() { updateSoldOutBoosterEvent.Raise(); }

    // ---- Bosses, monsters and level objects.
    static void BossAppear();
    // Ends the input lock that BossAppear sets. An appearance that is never followed by this call
    // leaves the input off until someone else turns it on.
    static void BossReady();
    // The maximum comes first, then the current value: a boss with 3 of 10 left is sent as 10, 3.
    static void UpdateBossHp(int max, int current) { updateBossHpEvent.Raise(max, current); }
    // The items travel as copies: a boss may be gone by the time its item is taken.
    static void ActiveBoostItem(const BossBoostItem& item) { activeBoostItemEvent.Raise(item); }
    // The moment an offered item is accepted. A health item changes the run here, before listeners
    // hear of it, so they must not apply the ratio a second time.
    static void UseBoostItem(const BossBoostItem& item);
    // Carries no item and does not touch the health. It does not stand in for UseBoostItem.
    static void BoostItem() { boostItemEvent.Raise(); }
    static void MonsterDead(eng::GameObject* monster) { monsterDeadEvent.Raise(monster); }
    // The old monster comes first and the gold one second. Both are plain object pointers, so the
    // order is all that tells them apart.
    static void MonsterTransform(eng::GameObject* old, eng::GameObject* gold) { monsterTransformEvent.Raise(old, gold); }
    static void ObjectDestroyed(eng::GameObject* obj) { objectDestroyedEvent.Raise(obj); }
    static void UpdateTransformGoldMonsters() { updateTransformGoldMonstersEvent.Raise(); }
    static void KillMonsterStackSquare(eng::GameObject* obj) { killMonsterStackEvent.Raise(obj); }
    // The stack events name the stack they are for; only that stack's members answer.
    static void UpdateTeamLeaderMonsterStack(eng::GameObject* stack) { updateTeamLeaderMonsterStackEvent.Raise(stack); }
    static void UpdateSpreadMonsterStack(eng::GameObject* stack) { onSpreadMonsterStackEvent.Raise(stack); }
    static void UpdateUnifyMonsterStack(eng::GameObject* stack) { onUnifyMonsterStackEvent.Raise(stack); }
    static void BlossomRainbow() { onBlossomRainbowEvent.Raise(); }
    static void StopRain() { onStopRainEvent.Raise(); }
    // The flag reads as "disable": true turns the scaling off and false allows it again.
    static void DisableNativeAdPubScale(bool disable) { onDisableNativeAdPubScale.Raise(disable); }

    // ---- The lucky-chest game.
    static void LuckyChestReady() { luckyChestReadyEvent.Raise(); }
    static void LuckyChestShowAll() { luckyChestShowAllEvent.Raise(); }
    // The event has another name than the call: listeners subscribe to luckyChestOpenEvent.
    static void LuckyChestClaimOne() { luckyChestOpenEvent.Raise(); }
    // An event of its own. It does not raise luckyChestOpenEvent once for each chest.
    static void LuckyChestClaimAll() { luckyChestClaimAllEvent.Raise(); }
    static void CompleteLuckyChestGameMode() { completeLuckyChestEvent.Raise(); }

    // ---- Flower pet and ride modes.
    static void SetupFlowerPet(int age) { setupFlowerPetEvent.Raise(age); }
    static void CollectFlowerPetWater(bool hasAnimCollect) { collectFlowerPetWaterEvent.Raise(hasAnimCollect); }
    static void FlowerFlyEnd() { flowerFlyEndEvent.Raise(); }
    // Raises onSpringModeEvent, so look for that name to find who applies the force.
    static void AddForceSpringPet(eng::Vec2 force) { onSpringModeEvent.Raise(force); }
    // The flag is named for stopping, so a caller that wants the mode to begin passes false. The
    // event behind it is onBeginModeEvent.
    static void BeginMegaSpinMode(bool stop) { onBeginModeEvent.Raise(stop); }
    static void ReadyMode() { onReadyModeEvent.Raise(); }
    static void CooldownMode() { onCooldownModeEvent.Raise(); }
    // Not the same as ActiveGhostImmortal: this one leaves the run's ghost flag alone, so it does
    // not by itself make UpdateHealth drop damage. It carries a duration where the other carries
    // an on-off flag.
    static void GhostImmortal(float velocityX, float duration) { onGhostImmortalEvent.Raise(velocityX, duration); }
    static void SlowMotion(float ratioMotion, bool active) { onSlowMotionEvent.Raise(ratioMotion, active); }
    static void FaildMission() { onFailMissionEvent.Raise(); }
    // Neither mission result raises onFinishModeEvent. The end of the mode is announced by
    // FinishMode.
    static void CompletedMission() { onCompleteMissionEvent.Raise(); }
    static void FinishMode(bool finish) { onFinishModeEvent.Raise(finish); }

    // ---- Two-ball mode.
    static void ChangePlayer(PlayerType targetPlayer, eng::GameObject* playerObject);
    // The extra argument names the ball that ate the object. With two balls in the level each
    // listener needs it to tell whether the power-up is meant for it, which the one-ball event has
    // no need to say.
    static void EatDezEzurObjectRedBlue(float duration, const std::string& firstKey, const std::string& secondKey, bool hasAds,
                                        eng::GameObject* user) {
        eatDezEzurObjectRedBlueEvent.Raise(duration, firstKey, secondKey, hasAds, user);
    }
    static void EnablePlayerRedBlue() { playerEnableEvent.Raise(); }

    // Drops every subscription (tests, and a clean restart).
    static void ClearAll();
};

} // namespace game
