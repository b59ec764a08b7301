#pragma once
// The daily-reward popup: a track of seven rewards, one claimed per calendar day on any later day.
// Day 7 ends the track. Coin and heart days can be paid a second time for a rewarded video.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace game {

class PopupDailyReward : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupDailyReward, eng::Behaviour)

    static constexpr const char* KEY_COUNT = "daily-rewards-count";
    static constexpr const char* KEY_TIME = "daily-rewards-time";
    static constexpr const char* kX2Placement = "WATCH_AD_DAILY_REWARD_X2";
    static constexpr float kNoThanksDelay = 2.0f;
    static constexpr float kDay7HeartsDelay = 1.5f;

    std::vector<eng::Ref<eng::GameObject>> m_days;  // cells "mask", "lock", "check", "icon"
    eng::Ref<eng::Button> m_buttonClaim, m_buttonClaimX2, m_buttonClaimSkin, m_buttonNothanks, m_buttonClose;
    static void DeclareFields(eng::FieldSet<PopupDailyReward>& f);

    // A reward can be claimed today: the track is not finished and today is after the day of the
    // last claim (a clock set back claims nothing). An unreadable stored date is deleted and this
    // query answers false; the next one sees no date and answers true.
    static bool hasDailyReward();

    void Awake() override;
    void OnDestroy() override;

    void InitRewards();
    void ClaimOnclick();
    void ClaimX2Onclick();
    void CloseOnclick();
    void OnClaimX2();

    int count() const { return m_count; }
    bool claimed() const { return m_claimed; }

private:
    void ClaimReward(int ratio);
    static void ClaimDailyReward(int dayCount);
    eng::Routine DelayClaim();
    bool m_claimed = false;
    bool m_claimedNow = false;  // a claim of this opening may be paid once more for a video
    bool m_x2Paid = false;
    int m_count = 0;
    eng::Subscriptions m_subs;
};

} // namespace game
