#pragma once
// The driver of the home content: the main panel (ball, level label, Play and the map, the
// counters and the popup buttons), the world strip, and the result flow that turns the last
// level's result into what the player sees next.
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "home/ModeIntroduction.h"
#include "home/HomeRules.h"
#include "home/WorldView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

class CoinBarUI;

class MainScene : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MainScene, eng::Behaviour)
    // Authored: the clip names of the home music and its effects.
    std::string m_music = "music-home";
    std::string m_audioVictory = "victory";
    std::string m_audioGameOver = "game-over";
    static void DeclareFields(eng::FieldSet<MainScene>& f);

    // Class-wide: where fly-ins land, and the once-a-run automatic daily reward.
    static inline eng::Ref<eng::GameObject> m_avatarObject;
    static inline eng::Ref<eng::GameObject> m_coinObject;
    static inline bool m_showDaily = false;
    // Answered by the popups (a daily reward can be claimed today); false when nobody answers.
    static inline std::function<bool()> hasDailyReward;
    // The world-target intro of the current world has been shown for these global levels.
    static MainScene* current() { return s_current.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Buttons.
    void PlayOnclick();
    void RetryOnclick();
    void SkipLevelOnclick();
    void SelectLevelOnclick();
    void HeartAdsOnclick();
    void LuckySpinOnclick();
    void ChestOnclick();
    void SkinOnclick();
    void DailyRewardOnclick();
    void BoosterStoreOnClick();
    void UniqueStoreOnClick();
    void UpdateInfoUserOnclick();
    void X2LevelRewardOnclick();
    void X2FreeLevelRewardOnclick();
    void WorldItemOnclick();
    void ModeSelectionOnClick();
    void PetDecorOnclick();
    void SelectViewDecorOnclick();
    void RamadanOnClick(bool hasTracking);
    void RamadanEventOnClick(bool hasTracking);
    void SurvivalOnClick(bool trackImpression);

    // Event handlers.
    void OnFinishPopup(std::string key);
    void OnUpdateLevelResult(std::shared_ptr<LevelResult> result);
    void OnReady(SceneType type);
    void OnActiveReady(bool ready) { m_ready = ready; }
    void OnChangeSkin(std::string oldSkin, std::string newSkin);
    void OnUpdateHeart(int heart);
    void OnResetUi();
    void OnUpdateSpin();
    void OnUpdateKey();
    void OnClaimChest();
    void OnUpdateNotiReward();
    void OnWorldChange(bool init);
    void OnBonusCoin(int coin);
    void OnHandActivate(PopupType type, bool toActive);
    void OnEventModeViewActivated(PlayMode mode, bool toShow);
    void OnClosePopup(PopupType type);

    // What the test and the curious read.
    bool ready() const { return m_ready; }
    const std::vector<FollowUp>& followUps() const { return m_followUps; }
    const std::string& spinLabel() const;
    const std::string& coinLabel() const;
    const std::string& levelLabel() const;
    eng::GameObject* completePanel() const { return m_objComplete.get(); }
    eng::GameObject* failPanel() const { return m_objFail.get(); }
    eng::GameObject* playButton() const { return m_buttonPlay.get(); }
    eng::GameObject* selectLevelButton() const { return m_buttonSelectLevel.get(); }
    const std::string& chestLabel() const;
    eng::GameObject* worldStrip() const { return m_worldStrip.get(); }
    WorldView* worldView() const { return m_worldView.get(); }
    int shownCoin() const;
    ModeIntroduction* modeIntroduction() const { return m_modeIntroduction.get(); }
    eng::GameObject* modeSelectionButton() const { return m_buttonModeSelection.get(); }
    eng::GameObject* uniqueStoreButton() const { return m_buttonUniqueStore.get(); }
    eng::GameObject* petDecorButton() const { return m_buttonPetDecor.get(); }
    eng::GameObject* ramadanEventButton() const { return m_buttonRamadanEvent.get(); }
    eng::GameObject* survivalButton() const { return m_buttonSurvival.get(); }
    // The hint hand, and the button it points at (none when hidden).
    eng::GameObject* hand() const { return m_hand.get(); }
    eng::GameObject* handTarget() const;
    // The clip of the home music playing (empty before it starts).
    const std::string& musicPlaying() const { return m_musicClip; }
    // The rescued skins still to be offered after the one offered now.
    const std::vector<int>& skinOffers() const { return m_skinOffers; }

private:
    void BuildUi();
    void BuildWorldStrip(eng::Transform* parent);
    void BuildModeIntroduction(eng::Transform* root);
    void Bind(eng::Button* b, void (MainScene::*m)());
    void InitUI();
    eng::Routine SceneIn();
    eng::Routine ScheduleLuckySpin();
    eng::Routine ScheduleShowNoThanks();
    eng::Routine ScheduleIntroduceMode(float delay);
    eng::Routine ScheduleShowLuckySpin();
    eng::Routine SchedulePlaySoundBG(float time);
    // Shows each step as a coin lands; the coins fly from `from` (a point of the panel, from its centre).
    // Flies `amount` coins (held in the purse's figure until they land) in the given steps.
    eng::Routine IFlyCoins(std::vector<int> steps, int amount, float wait, eng::Vec2 from);
    void LaunchCoin(eng::Vec2 from);
    eng::Routine IHideLater(eng::Ref<eng::GameObject> go, float seconds);
    void ShowLevelComplete(const LevelResult& result);
    void ShowEffectWin(const LevelResult& result);
    void PopupsBeforePanel();
    void ShowChestState();
    eng::Routine IChestClock();
    void HoldPopupsForPanel(bool hold);
    void ShowLevelFail();
    // A ride's result panels are a title above the home's own Play and MAP, which lead on; a
    // Normal level's panels hold their buttons where Play and MAP stand.
    void FitResultPanels(bool ride);
    void IntroduceNewMode();
    void StartMusic();
    void PlayMusic(const std::string& clip);
    eng::Routine ICrossFade(std::string target);
    void OfferNextSkin();
    void SetShown(const char* path, bool on);
    int ResultL(const LevelResult& r) const;
    int ProgressL() const;

    static inline eng::Ref<MainScene> s_current;

    eng::Subscriptions m_subs;
    bool m_ready = false;
    std::shared_ptr<LevelResult> m_levelResult;
    bool m_hasPopup = false, m_showWorldTarget = false, m_showMegaSpin = false;
    bool m_holdingPopups = false;  // the win display holds the popup queue
    std::string m_interstitialPlayPlacement = "INTERSTITIAL_PLAY_HOME";
    int m_fakeLevelOfTracking = 0;
    bool m_musicPlaying = false;
    std::string m_musicClip;
    eng::RoutineHandle m_adjustMusicVolumeTween, m_handPulse;
    std::vector<int> m_skinOffers;
    eng::Ref<CoinBarUI> m_coinBar;
    const LevelResult* m_rainHeldFor = nullptr;  // the result whose coin rain the purse holds back
    std::vector<FollowUp> m_followUps;
    eng::RoutineHandle m_luckyTimer, m_showNoThanksRoutine;

    eng::Ref<eng::Text> m_textLevel, m_textLevelButtonPlay, m_textHeart, m_textTimeLuckySpin, m_textWorld, m_textStars,
        m_textResult;
    eng::Ref<eng::GameObject> m_mainPanel, m_objComplete, m_objFail, m_buttonPlay, m_buttonSelectLevel, m_effectWin, m_objectKeys,
        m_worldStrip, m_bonusPanel, m_buttonModeSelection, m_buttonPetDecor, m_buttonRamadanEvent, m_buttonUniqueStore, m_hand,
        m_buttonSurvival;
    std::vector<eng::Ref<eng::GameObject>> m_playButtons;
    eng::Ref<eng::Image> m_avatar, m_background;
    eng::Ref<eng::HorizontalScrollSnap> m_worldScroll;
    eng::Ref<ModeIntroduction> m_modeIntroduction;
    eng::Ref<WorldView> m_worldView;
};

} // namespace game
