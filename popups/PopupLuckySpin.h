#pragma once
// The lucky-spin popup: a normal wheel of eight 45° segments and a mega wheel of six 60° ones.
// The wheels take turns, normal then mega. Every spin is paid: with a ticket (the spin button on
// the normal turn, the mega button on the mega turn), or without one by a rewarded video or coins
// at a price that rises with each coin spin of the day. The prize is drawn as the wheel starts
// (the segment that will stop under the pointer) and saved with the payment; it is paid when the
// wheel stops, or at the next opening when the game closed in between. A Run or Fly prize shows
// its panel, then starts its level.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace game {

class PopupLuckySpin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupLuckySpin, eng::Behaviour)

    static constexpr float M_MAX_ANGLE_ARROW_NORMAL = 45.0f;
    static constexpr float M_MAX_ANGLE_ARROW_MEGA = 60.0f;
    static constexpr const char* KEY_TIME = "lucky-spin-time";
    static constexpr float kSpinTime = 6.0f;
    static constexpr float kHitEffectTime = 5.0f;
    static constexpr float kModeResultTime = 2.0f;  // a Run or Fly prize's panel, before its level
    // The two looks of a spin button: usable, and greyed out of its turn.
    static constexpr const char* M_ANIM_BUTTON_SPIN_IDLE = "ButtonSpin_Idle";
    static constexpr const char* M_ANIM_BUTTON_SPIN_DISABLE_IDLE = "ButtonSpin_Disable_Idle";

    // Wheels: their children are the segments, named by prize code; the pointer stands at the top.
    eng::Ref<eng::GameObject> m_spin, m_spinMega;
    eng::Ref<eng::Button> m_buttonSpin, m_buttonSpinAds, m_buttonSpinGold, m_buttonSpinMega, m_buttonBack;
    eng::Ref<eng::Text> m_textPriceSpinGold, m_textResult, m_textCoin, m_textHeart, m_textTickets;
    eng::Ref<eng::GameObject> m_result;  // icons "icon-heart", "icon-coin", ... and "skin"
    eng::Ref<eng::Button> m_buttonX2Reward, m_buttonGot, m_buttonNoThanks;
    eng::Ref<eng::GameObject> m_effectHitReward;
    static void DeclareFields(eng::FieldSet<PopupLuckySpin>& f);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // The coin spin's price resets when a day after the stored one has come.
    static bool HasLuckySpinGold();
    static void RefreshLuckySpin();
    static int Price();  // 1000 x coin spins bought today + 1000

    void SpinOnclick();
    void SpinMegaOnclick();
    void SpinAdsOnclick();
    void SpinGoldOnclick();
    void X2RewardOnclick();
    void GotOnclick();
    void CloseOnclick();
    void OnSpin();

    bool spinning() const { return m_spining; }
    bool megaTurn() const { return m_megaSpin; }
    const std::string& reward() const { return m_reward; }
    bool rewardFromMega() const { return m_currentRewardMegaSpin; }
    // The code of the segment under the pointer of a wheel at its current angle.
    static std::string CodeUnderPointer(eng::GameObject* wheel);

private:
    void UpdateButtonSpin();
    // A spin button's look: its idle clip and normal colours, or the disabled clip in grey.
    static void SpinButtonLook(const eng::Ref<eng::Button>& b, bool usable);
    eng::Routine IShowEffect();
    void ActiveButtonSpin();
    void Spin(bool mega);
    void SpinWithTicket();
    std::string DrawPrize(bool mega, int steps);
    static bool IsModePrize(const std::string& code, bool mega);
    void ShowModePrize(PlayMode m);
    eng::Routine IStartMode(PlayMode m);
    void SpinComplete();
    void ShowResult(const std::string& code);
    void Pay(const std::string& code, bool mega, bool second);
    bool HasSecondPayment() const;
    void ShowIcon(const char* name);
    void RefreshCounters();
    void RunWaiting();
    eng::Routine ISpin(bool mega, int steps);

    int m_priceBuySpin = 1000;
    bool m_spining = false, m_megaSpin = false, m_currentRewardMegaSpin = false, m_x2Open = false;
    bool m_modeStarting = false;  // a Run or Fly prize shows its panel before its level
    int m_paidWaiting = 0;  // paid spins that arrived while a wheel turned
    std::string m_reward;
    eng::RoutineHandle m_turn, m_showEffect;
    eng::Subscriptions m_subs;
};

} // namespace game
