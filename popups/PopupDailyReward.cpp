/*
 * Runs a seven-step reward track from two saved values, the index of the last reward claimed and
 * the day of that claim. InitRewards turns them into the current cell, the cell marks and the
 * buttons, and is run again after each payment. A claim pays through ClaimReward, which also saves
 * the day and index, and after that a rewarded video may pay the same cell again. That second
 * payment comes back through a MainController event, not directly from the button.
 */
#include "popups/PopupDailyReward.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PresentationHelpers.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupUi.h"

namespace game {

using eng::PrefStore;

void PopupDailyReward::DeclareFields(eng::FieldSet<PopupDailyReward>& f) {
    ENGINE_FIELDS(f, m_days, m_buttonClaim, m_buttonClaimX2, m_buttonClaimSkin, m_buttonNothanks, m_buttonClose);
}

bool PopupDailyReward::hasDailyReward() {
    // The saved value is the index of the last claimed reward: -1 for none, 6 for the seventh. A
    // saved 5 still leaves one reward to claim.
    if (PrefStore::GetInt(KEY_COUNT, -1) > 5) return false;  // the track is finished
    switch (popui::CheckDay(KEY_TIME)) {
    case popui::DayCheck::None: return true;
    case popui::DayCheck::Later: return true;
    default: return false;  // today, unreadable (counts as today), or a clock set back
    }
}

void PopupDailyReward::Awake() {
    popui::SetAnchored(popui::Child(&gameObject(), "panel"), {0, 100});
    m_subs.Add(MainController::claimX2DailyRewardEvent, this, &PopupDailyReward::OnClaimX2);
    popui::Bind(m_subs, m_buttonClaim, [this] { ClaimOnclick(); }, true);
    popui::Bind(m_subs, m_buttonClaimSkin, [this] { ClaimOnclick(); }, true);
    popui::Bind(m_subs, m_buttonClaimX2, [this] { ClaimX2Onclick(); }, true);
    popui::Bind(m_subs, m_buttonNothanks, [this] { CloseOnclick(); }, true);
    popui::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); }, true);
    // InitRewards does not touch these two buttons, so they are hidden here; both appear only
    // after a claim.
    popui::Show(m_buttonNothanks, false);
    popui::Show(m_buttonClaimX2, false);
    InitRewards();
}

void PopupDailyReward::OnDestroy() { m_subs.Clear(); }

// Moves to the next cell only while a reward is pending. With 2 saved and a new day, m_count is 3:
// cells 0 to 2 are masked and checked, 3 is open and 4 to 6 are locked. Once 3 is claimed and
// saved nothing is pending, so m_count stays 3 and that cell gets its check. The second payment
// relies on this to find the same reward.
void PopupDailyReward::InitRewards() {
    const bool pending = hasDailyReward();
    m_count = PrefStore::GetInt(KEY_COUNT, -1, -1, 6) + (pending ? 1 : 0);
    for (int b = 0; b < static_cast<int>(m_days.size()); ++b) {
        eng::GameObject* cell = m_days[b].get();
        popui::Show(popui::Child(cell, "mask"), b < m_count);
        popui::Show(popui::Child(cell, "lock"), b > m_count);
        popui::Show(popui::Child(cell, "check"), b == m_count ? !pending : b < m_count);
    }
    const bool claimable = pending && m_count < 7;
    // Indexes 1 and 4 are the skin days, with their own claim button. The same pair is tested in
    // ClaimOnclick and OnClaimX2, so all three must change together.
    const bool skinDay = m_count == 1 || m_count == 4;
    popui::Show(m_buttonClaimSkin, claimable && skinDay);
    popui::Show(m_buttonClaim, claimable && !skinDay);
    m_claimed = !claimable;
}

void PopupDailyReward::ClaimOnclick() {
    popui::Click();
    if (m_claimed) return;  // nothing left to claim in this opening
    const bool skinDay = m_count == 1 || m_count == 4;
    popui::Show(m_buttonClaimX2, !skinDay);
    {
        // The reward and the record that it was claimed go into one commit.
        PrefStore::Batch batch;
        ClaimReward(1);
    }
    m_claimedNow = true;
    InitRewards();
    // Set after InitRewards, which recomputes the flag from the saved day. It blocks another press
    // whatever that gave.
    m_claimed = true;
    // A skin cannot be paid twice, so there is no video to offer and the popup closes at once.
    if (skinDay) MainController::ClosePopup(PopupType::DailyReward);
    else StartRoutine(DelayClaim());
}

// Pays the cell at m_count and then records it. The ratio scales coins and hearts but not skins,
// and an index outside 0 to 6 returns before anything is recorded.
void PopupDailyReward::ClaimReward(int ratio) {
    switch (m_count) {
    case 0: MainController::BonusCoin(1000 * ratio); break;
    case 1: MainController::BuyCoinSkin(0, GameConstant::DAILY_SKIN_2); break;
    case 2: MainController::BonusHeart(5 * ratio); break;
    case 3: MainController::BonusCoin(5000 * ratio); break;
    case 4: MainController::BuyCoinSkin(0, GameConstant::DAILY_SKIN_5); break;
    case 5: MainController::BonusHeart(10 * ratio); break;
    case 6: {
        MainController::BonusCoin(10000 * ratio);
        // The hearts are paid now, with the claim; only their fly-in waits (and outlives the popup).
        const int hearts = 10 * ratio;
        // Changes the total without raising the heart event, so the counter on screen waits for
        // the routine below.
        MainModel::UpdateHeart(hearts);
        // The hearts go in as a parameter because the coroutine keeps its parameters. A lambda
        // capture would end with the temporary lambda, before the wait is over.
        RoutineHelper::NewRoutine([](int h) -> eng::Routine {
            co_await eng::Wait::Seconds(kDay7HeartsDelay);
            MainController::bonusHeartEvent.Raise(h);
            MainController::updateHeartEvent.Raise(MainModel::totalHeart);
        }(hearts));
        break;
    }
    default: return;
    }
    ClaimDailyReward(m_count);
}

void PopupDailyReward::ClaimDailyReward(int dayCount) {
    popui::StoreToday(KEY_TIME);
    PrefStore::SetInt(KEY_COUNT, dayCount);
    PrefStore::Save();
}

eng::Routine PopupDailyReward::DelayClaim() {
    co_await eng::Wait::Seconds(kNoThanksDelay);
    popui::Show(m_buttonNothanks, true);
}

// Asks for a video only after a claim and before the second payment. The reward is handed to the
// controller, and OnClaimX2 listens to the controller's event.
void PopupDailyReward::ClaimX2Onclick() {
    popui::Click();
    if (!m_claimedNow || m_x2Paid) return;
    popui::VideoReward(kX2Placement, [] { MainController::ClaimX2DailyReward(); });
}

void PopupDailyReward::OnClaimX2() {
    // Only the claim of this opening, once, and never a skin day.
    if (!m_claimedNow || m_x2Paid || m_count == 1 || m_count == 4) return;
    // Marked before paying, so a repeated event is refused by the check above. The ratio is 1
    // because the first payment was already made: 1000 coins twice, not 1000 and then 2000.
    m_x2Paid = true;
    ClaimReward(1);
    InitRewards();
    popui::Show(m_buttonClaimX2, false);
    MainController::ClosePopup(PopupType::DailyReward);
}

void PopupDailyReward::CloseOnclick() {
    popui::Click();
    MainController::ClosePopup(PopupType::DailyReward);
}

ENGINE_REGISTER(PopupDailyReward)
} // namespace game
