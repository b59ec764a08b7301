/*
 * Declares a static hub that stands between the home's views and the data model. Callers use its
 * methods, and views subscribe to its events, so neither side needs to know the other. Many
 * methods only raise their event and leave the whole effect to subscribers; the others change
 * stored state as well. One macro list feeds both the event declarations and ClearAll. The hub
 * keeps no currency or skin of its own: totals live in MainModel and booster amounts in
 * PlayerPrefController.
 */
#pragma once
// The home-side hub: scene flow, popups, currencies and their fly-ins, skins and trail pets,
// level selection and the event-mode views. Wrappers change MainModel first, then raise.
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "engine/event/EventList.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// Analytics calls the home hub makes; the analytics service fills them in (empty: not reported).
struct HomeTracking {
    // Called after the model, the coins and the store view are updated, and for a skin granted at
    // 0 too.
    static inline std::function<void(const std::string& skin)> unlockSkin;
    // Called only when TrySkin is told to track, after the skin is selected.
    static inline std::function<void(const std::string& skin)> watchAdsTrySkin;
    // Called once the price and balance are accepted but before the coins are taken, so MainModel
    // still holds the old balance.
    static inline std::function<void(int price)> buySpinGold;
};

// Every event of MainController, as X(name, argument types...). The class declares its events from
// this list and ClearAll clears them from it, so an event added here is reset between runs too.
#define MAIN_CONTROLLER_EVENTS(X)                                                                                      \
    X(openSceneEvent, SceneType)                                                                                       \
    X(readySceneEvent, SceneType)                                                                                      \
    X(sceneTransitionEvent, bool, Action)                                                                              \
    X(openPopupEvent, PopupType, bool)                                                                                 \
    X(closePopupEvent, PopupType)                                                                                      \
    X(finishPopupEvent, std::string)                                                                                   \
    X(holdPopupsEvent, bool)                                                                                           \
    X(activeReadyEvent, bool)                                                                                          \
    X(updateCoinEvent, int)                                                                                            \
    X(updateHeartEvent, int)                                                                                           \
    X(updateStoreSkinEvent, std::string)                                                                               \
    X(changeSkinEvent, std::string, std::string)                                                                       \
    X(updateLevelResultEvent, std::shared_ptr<LevelResult>)                                                            \
    X(claimX2DailyRewardEvent)                                                                                         \
    X(bonusHeartEvent, int)                                                                                            \
    X(bonusCoinEvent, int)                                                                                             \
    X(bonusAdsTokenEvent, int)                                                                                         \
    X(bonusMagnetEvent, int)                                                                                           \
    X(bonusGoldPotionEvent, int)                                                                                       \
    X(resetUiEvent)                                                                                                    \
    X(updateSpinEvent)                                                                                                 \
    X(doLuckySpinEvent)                                                                                                \
    X(updateKeyTreasureEvent)                                                                                          \
    X(claimChestEvent)                                                                                                 \
    X(notifyRewardsEvent)                                                                                              \
    X(showWorldLevelsEvent, int, int)                                                                                  \
    X(worldChangeEvent, bool)                                                                                          \
    X(showSurvivalViewEvent)                                                                                           \
    X(showRamadanViewEvent)                                                                                            \
    X(showRamadanEventViewEvent)                                                                                       \
    X(showRedBlueViewEvent)                                                                                            \
    X(useAdsTokenEvent, std::string)                                                                                   \
    X(showWorldTargetEvent, int, int)                                                                                  \
    X(showLevelResultInLevelSelectionEvent, std::shared_ptr<LevelResult>)                                              \
    X(activeHandOnButtonEvent, PopupType, bool)                                                                        \
    X(activateEventModeView, PlayMode, bool)                                                                           \
    X(introduceNewModeEvent, PlayMode, bool)                                                                           \
    X(updatePassiveSkillPetUiEvent)                                                                                    \
    X(activateButtonPremiumLevelEvent, bool)

class MainController {
public:
    // Everything here is static, so no instance can be made.
    MainController() = delete;
    using Action = std::function<void()>;

    // Turns each entry of the list into an event member. Action has to be declared above this line
    // because sceneTransitionEvent names it as an argument type.
    MAIN_CONTROLLER_EVENTS(ENG_HUB_EVENT)

    // Start-up: the store configuration text into the data model.
    static void LoadConfig(const std::string& store);

    static void OpenScene(SceneType type) { openSceneEvent.Raise(type); }
    static void SceneReady(SceneType type) { readySceneEvent.Raise(type); }
    // The action is only handed on; it runs if a subscriber calls it, not when this method
    // returns.
    static void DoSceneTrasition(bool isOpen, Action action) { sceneTransitionEvent.Raise(isOpen, std::move(action)); }
    // Raises a request and nothing more; queueing and showing the popup are up to the subscribers.
    static void OpenPopup(PopupType type, bool playAnim) { openPopupEvent.Raise(type, playAnim); }
    static void ClosePopup(PopupType type) { closePopupEvent.Raise(type); }
    // Identifies the popup by a text key, where opening and closing use PopupType.
    static void FinishPopup(const std::string& key) { finishPopupEvent.Raise(key); }
    // A panel that is not a popup (the home's level-complete panel) stands: popups asked for
    // meanwhile wait in the queue until it is released.
    static void HoldPopups(bool hold) { holdPopupsEvent.Raise(hold); }
    static void ActiveReady(bool ready) { activeReadyEvent.Raise(ready); }
    // Takes a signed change, negative to spend, and announces the resulting total. It also raises
    // notifyRewardsEvent, since the balance may alter which rewards can be had.
    static void UpdateCoin(int coin);
    // Shows a value without storing it. Subscribers read this event as a total, so pass the total
    // to display, not a change; the next UpdateCoin announces the real one.
    static void SimulateUpdateCoin(int value) { updateCoinEvent.Raise(value); }
    static void UpdateHeart(int heart);
    // Like its coin counterpart, this takes a total to display and leaves the stored hearts as
    // they are.
    static void SimulateUpdateHeart(int value) { updateHeartEvent.Raise(value); }
    // Pays nothing itself; the reward depends on a subscriber acting on the event.
    static void ClaimX2DailyReward() { claimX2DailyRewardEvent.Raise(); }
    static void BonusHeart(int heart);
    // Adds the coins at once and raises only the amount gained, so a view of the total must not
    // take this argument for the balance. Gaining 50 on top of 100 sends 50, not 150.
    static void BonusCoin(int coin);
    static void BonusAdsToken(int token);
    // Adds to the booster amount kept by PlayerPrefController, not to a MainModel total.
    static void BonusMagnet(int magnet);
    static void BonusGoldPotion(int goldPotion);
    // The event carries no number, so subscribers have to read the new count from the model.
    static void UpdateSpin(int quantity);
    // Raises the same event as BuyLuckySpinGold but takes no coins and does not advance the spin
    // counter.
    static void DoLuckySpin() { doLuckySpinEvent.Raise(); }
    static void UpdateKeyTreasure(int key);
    static void NotifyRewards() { notifyRewardsEvent.Raise(); }
    // The second argument is fixed at 0 here; a caller that needs another value has to raise the
    // event itself.
    static void ShowWorldLevels(int worldIndex) { showWorldLevelsEvent.Raise(worldIndex, 0); }
    // UpdateUI passes true when it refreshes the views, which lets subscribers tell a refresh from
    // a change made by the player.
    static void ChangeWorld(bool init) { worldChangeEvent.Raise(init); }
    static void ShowSurvivalView() { showSurvivalViewEvent.Raise(); }
    static void ShowRamadanView() { showRamadanViewEvent.Raise(); }
    static void ShowRamadanEventView() { showRamadanEventViewEvent.Raise(); }
    static void ShowRedBlueView() { showRedBlueViewEvent.Raise(); }
    // Does nothing at a balance of 0, and then raises no event either, so a caller cannot take the
    // skin as paid for just because the call returned.
    static void UseAdsToken(const std::string& skinID);
    // The level comes first and the world second, the reverse of ShowWorldLevels, whose event
    // starts with the world. Both are plain ints, so the compiler does not notice a swap.
    static void ShowWorldTarget(int level, int worldIndex) { showWorldTargetEvent.Raise(level, worldIndex); }
    // The result is shared with the subscribers, not copied, so a change made by one is seen by
    // the others.
    static void ShowResultInLevelSelection(std::shared_ptr<LevelResult> result) {
        showLevelResultInLevelSelectionEvent.Raise(std::move(result));
    }
    static void ActiveHandOnButton(PopupType targetButton, bool toActive) { activeHandOnButtonEvent.Raise(targetButton, toActive); }
    static void ActivateEventModeView(PlayMode mode, bool toShow) { activateEventModeView.Raise(mode, toShow); }
    static void IntroduceNewMode(PlayMode mode, bool toShow);
    static void ActivateButtonPremiumLevel(bool toActive) { activateButtonPremiumLevelEvent.Raise(toActive); }

    // Wrappers.
    // `coin` 0 is a grant; a negative price is refused.
    static void BuyCoinSkin(int coin, const std::string& skin);
    // A price from content or saved state is sound only above 0; a purchase at any other is
    // refused with a log line (it would pay coins or give for nothing).
    static bool SoundPrice(int price, const std::string& what);
    // Does not ask whether the skin is owned, which is what lets TrySkin put on one that is only
    // on trial.
    static void SelectSkin(const std::string& skin);
    static void TrySkin(const std::string& skin, bool tracking);
    // Subscribers get no skill number and read the current one from MainModel, so the model has to
    // be set before the event.
    static void SelectPassiveSkillPet(int skill);
    // Follows the pattern of TrySkin with its own saved choice and counter, but reports nothing to
    // analytics.
    static void TryPassiveSkillPet(int skill);
    static void BuyPassiveSkillPet(int skill, int price);
    static void BuyLuckySpinGold(int price);
    static void X2LevelReward();
    // The ratio multiplies the configured chest reward: 2 on a reward of 50 pays 100.
    static void ClaimChestReward(int ratio);
    // Raises neither the coin total nor the coin bonus event, so a coin display has to read its
    // first value elsewhere.
    static void UpdateUI();

    // Drops every subscription (tests, and a clean restart).
    static void ClearAll();
};

} // namespace game
