#pragma once
// The home-side hub: scene flow, popups, currencies and their fly-ins, skins and trail pets,
// level selection and the event-mode views. Wrappers change MainModel first, then raise.
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "engine/event/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

// Analytics calls the home hub makes; the analytics service fills them in (empty: not reported).
struct HomeTracking {
    static inline std::function<void(const std::string& skin)> unlockSkin;
    static inline std::function<void(const std::string& skin)> watchAdsTrySkin;
    static inline std::function<void(int price)> buySpinGold;
};

class MainController {
public:
    MainController() = delete;
    using Action = std::function<void()>;

    static inline eng::Event<SceneType> openSceneEvent;
    static inline eng::Event<SceneType> readySceneEvent;
    static inline eng::Event<bool, Action> sceneTransitionEvent;
    static inline eng::Event<PopupType, bool> openPopupEvent;
    static inline eng::Event<PopupType> closePopupEvent;
    static inline eng::Event<std::string> finishPopupEvent;
    static inline eng::Event<bool> activeReadyEvent;
    static inline eng::Event<int> updateCoinEvent;
    static inline eng::Event<int> updateHeartEvent;
    static inline eng::Event<std::string> updateStoreSkinEvent;
    static inline eng::Event<std::string, std::string> changeSkinEvent;
    static inline eng::Event<std::shared_ptr<LevelResult>> updateLevelResultEvent;
    static inline eng::Event<> claimX2DailyRewardEvent;
    static inline eng::Event<int> bonusHeartEvent;
    static inline eng::Event<int> bonusCoinEvent;
    static inline eng::Event<int> bonusAdsTokenEvent;
    static inline eng::Event<int> bonusMagnetEvent;
    static inline eng::Event<int> bonusGoldPotionEvent;
    static inline eng::Event<> resetUiEvent;
    static inline eng::Event<> updateSpinEvent;
    static inline eng::Event<> doLuckySpinEvent;
    static inline eng::Event<> updateKeyTreasureEvent;
    static inline eng::Event<> claimChestEvent;
    static inline eng::Event<> notifyRewardsEvent;
    static inline eng::Event<int, int> showWorldLevelsEvent;
    static inline eng::Event<bool> worldChangeEvent;
    static inline eng::Event<> showSurvivalViewEvent;
    static inline eng::Event<> showRamadanViewEvent;
    static inline eng::Event<> showRamadanEventViewEvent;
    static inline eng::Event<> showRedBlueViewEvent;
    static inline eng::Event<std::string> useAdsTokenEvent;
    static inline eng::Event<int, int> showWorldTargetEvent;
    static inline eng::Event<std::shared_ptr<LevelResult>> showLevelResultInLevelSelectionEvent;
    static inline eng::Event<PopupType, bool> activeHandOnButtonEvent;
    static inline eng::Event<PlayMode, bool> activateEventModeView;
    static inline eng::Event<PlayMode, bool> introduceNewModeEvent;
    static inline eng::Event<> updatePassiveSkillPetUiEvent;
    static inline eng::Event<bool> activateButtonPremiumLevelEvent;

    // Start-up: the store configuration text into the data model.
    static void LoadConfig(const std::string& store);

    static void OpenScene(SceneType type) { openSceneEvent.Raise(type); }
    static void SceneReady(SceneType type) { readySceneEvent.Raise(type); }
    static void DoSceneTrasition(bool isOpen, Action action) { sceneTransitionEvent.Raise(isOpen, std::move(action)); }
    static void OpenPopup(PopupType type, bool playAnim) { openPopupEvent.Raise(type, playAnim); }
    static void ClosePopup(PopupType type) { closePopupEvent.Raise(type); }
    static void FinishPopup(const std::string& key) { finishPopupEvent.Raise(key); }
    static void ActiveReady(bool ready) { activeReadyEvent.Raise(ready); }
    static void UpdateCoin(int coin);
    static void SimulateUpdateCoin(int value) { updateCoinEvent.Raise(value); }
    static void UpdateHeart(int heart);
    static void SimulateUpdateHeart(int value) { updateHeartEvent.Raise(value); }
    static void ClaimX2DailyReward() { claimX2DailyRewardEvent.Raise(); }
    static void BonusHeart(int heart);
    static void BonusCoin(int coin);
    static void BonusAdsToken(int token);
    static void BonusMagnet(int magnet);
    static void BonusGoldPotion(int goldPotion);
    static void UpdateSpin(int quantity);
    static void DoLuckySpin() { doLuckySpinEvent.Raise(); }
    static void UpdateKeyTreasure(int key);
    static void NotifyRewards() { notifyRewardsEvent.Raise(); }
    static void ShowWorldLevels(int worldIndex) { showWorldLevelsEvent.Raise(worldIndex, 0); }
    static void ChangeWorld(bool init) { worldChangeEvent.Raise(init); }
    static void ShowSurvivalView() { showSurvivalViewEvent.Raise(); }
    static void ShowRamadanView() { showRamadanViewEvent.Raise(); }
    static void ShowRamadanEventView() { showRamadanEventViewEvent.Raise(); }
    static void ShowRedBlueView() { showRedBlueViewEvent.Raise(); }
    static void UseAdsToken(const std::string& skinID);
    static void ShowWorldTarget(int level, int worldIndex) { showWorldTargetEvent.Raise(level, worldIndex); }
    static void ShowResultInLevelSelection(std::shared_ptr<LevelResult> result) {
        showLevelResultInLevelSelectionEvent.Raise(std::move(result));
    }
    static void ActiveHandOnButton(PopupType targetButton, bool toActive) { activeHandOnButtonEvent.Raise(targetButton, toActive); }
    static void ActivateEventModeView(PlayMode mode, bool toShow) { activateEventModeView.Raise(mode, toShow); }
    static void IntroduceNewMode(PlayMode mode, bool toShow);
    static void ActivateButtonPremiumLevel(bool toActive) { activateButtonPremiumLevelEvent.Raise(toActive); }

    // Wrappers.
    static void BuyCoinSkin(int coin, const std::string& skin);
    static void SelectSkin(const std::string& skin);
    static void TrySkin(const std::string& skin, bool tracking);
    static void SelectPassiveSkillPet(int skill);
    static void TryPassiveSkillPet(int skill);
    static void BuyPassiveSkillPet(int skill, int price);
    static void BuyLuckySpinGold(int price);
    static void X2LevelReward();
    static void ClaimChestReward(int ratio);
    static void UpdateUI();

    // Drops every subscription (tests, and a clean restart).
    static void ClearAll();
};

} // namespace game
