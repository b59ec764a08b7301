#pragma once
// The in-level idle chest: opens after a real-time countdown and pays coins, hearts or a skin.
// The countdown lives under the same keys the home screen's chest uses, so one timer runs across
// home and game and across restarts.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace game {

enum class IdleRewardType { Coin = 0, Heart = 1, Skin = 2 };

struct IdleChestReward {
    IdleRewardType rewardType = IdleRewardType::Coin;
    int value = 0;
    static void DeclareFields(eng::FieldSet<IdleChestReward>& f) {
        ENGINE_FIELDS(f, rewardType, value);
    }
};

class IdleChestManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(IdleChestManager, eng::Behaviour)

    static constexpr const char* kStartTimeKey = "chest-start-time";
    static constexpr const char* kCountdownKey = "chest-countdown-time";
    static constexpr const char* kIndexKey = "idle-chest-index";
    static constexpr const char* kDefaultSkin = "161";
    static constexpr int kMaxRewardCoins = 10;
    // The chest's show and hide moves play on their own track, over its idle/ready/open track.
    static constexpr int kShowHideTrack = 1;

    std::vector<int> m_chestConditions;
    std::vector<IdleChestReward> m_chestReward;
    eng::Ref<eng::SkeletonRendererBase> m_chestSkeleton;
    eng::Ref<eng::GameObject> m_timerText;
    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::GameObject> m_coinHeartDisplay;  // children "text" and "icon"
    std::vector<eng::Color> m_rewardIcons;           // the amount icon's look: 0 heart, 1 coin
    eng::Ref<eng::GameObject> m_itemHeart;
    eng::Ref<eng::GameObject> m_avatar;
    eng::Ref<eng::GameObject> m_coinCompleteHolder;  // holds the "coin" template child
    eng::Ref<eng::GameObject> m_coinLevelStartPos;
    eng::Ref<eng::GameObject> m_coinCompleteFinishPos;
    eng::Ref<eng::GameObject> m_skinRewardEffect;  // the skin-reward figure
    std::string m_audioCollectCoin, m_audioRainCoin;
    eng::Ease m_moveChestEase = eng::Ease::Linear;

    // Run-time state.
    int m_currentChestIndex = 0;
    bool m_claiming = false;
    bool m_inCutscene = false;
    bool m_onRightSide = true;
    std::string m_skinReward;  // the skin being paid
    std::string timerText;      // what the timer shows
    std::string lastAnimation;  // the show/hide animation last asked for

    static void DeclareFields(eng::FieldSet<IdleChestManager>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnChestClick();
    void HideChestComplete();
    // Authored animations may call it: the chest moves to the coin area while it doubles, then opens.
    void MoveChestToCenter();
    const eng::MessageTable* Messages() const override;
    // Seconds left on the real clock (negative once the chest is ready).
    double RemainingSeconds();
    bool ready() { return RemainingSeconds() < 0; }
    // The skin a skin reward pays now.
    static std::string PickSkinReward();

private:
    eng::Routine ICountDown();
    void StartCountDown();
    void ReadTimer(double& start, double& length, bool repair = false);
    void PayReward();
    void PayCoins(int value);
    eng::Routine ICoinFlight(int value, eng::Vec3 finish);
    void PayHeart(int value);
    void PaySkin();
    void ShowAmount(int value, int icon);
    void ChestDone();
    void HideChest();
    void ShowNextChest();
    void OnTransition(bool isFull, float duration, bool finish);
    void OnActivateUI(bool active);
    void PlayShowHide(const std::string& name, std::function<void()> done);

    static inline eng::Ref<IdleChestManager> current_;  // the chest the HUD asks about claims
    eng::RoutineHandle countdown_;
    eng::RoutineHandle pay_;
    std::vector<eng::Ref<eng::GameObject>> coins_;
    eng::Subscriptions m_subs;
};

} // namespace game
