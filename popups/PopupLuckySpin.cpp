/*
 * Runs two wheels that take turns, a normal one and a mega one, and pays what stops under the
 * pointer. A ticket, a video or coins lead to Spin, which draws the prize and stores it as owed
 * before the wheel moves. ISpin only animates towards that result; SpinComplete passes the turn to
 * the other wheel and ShowResult pays and clears the debt, or starts a level. Start settles a debt
 * left from an earlier session. Spins paid for while a wheel is busy are counted and run later,
 * one by one.
 */
#include "popups/PopupLuckySpin.h"

#include "core/ConfigLoader.h"
#include "core/GameUtils.h"
#include "core/LuckySpinPrize.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayGame.h"
#include "core/RemoteConfig.h"
#include "engine/anim/Ease.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "popups/PopupUi.h"
#include "popups/SkinGrants.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using eng::PrefStore;

void PopupLuckySpin::DeclareFields(eng::FieldSet<PopupLuckySpin>& f) {
    ENGINE_FIELDS(f, m_spin, m_spinMega, m_buttonSpin, m_buttonSpinAds, m_buttonSpinGold, m_buttonSpinMega,
        m_buttonBack, m_textPriceSpinGold, m_textResult, m_textCoin, m_textHeart, m_textTickets, m_result,
        m_buttonX2Reward, m_buttonGot, m_buttonNoThanks, m_effectHitReward);
}

// True when no day is stored yet or today is later than the stored one, which means the coin price
// is due for its daily reset.
bool PopupLuckySpin::HasLuckySpinGold() {
    auto c = popui::CheckDay(KEY_TIME);
    return c == popui::DayCheck::None || c == popui::DayCheck::Later;
}

void PopupLuckySpin::RefreshLuckySpin() {
    if (!HasLuckySpinGold()) return;  // the same day, or a clock set back: the count stands
    PrefStore::Batch batch;
    popui::StoreToday(KEY_TIME);
    // The update takes a change, not a new value, so the negated counter brings it to 0: 4 plus
    // -4.
    MainModel::UpdateSpinCounter(-MainModel::spinCounter);
}

// The price rises by 1000 with each counted spin: 1000 at a counter of 0, 4000 at 3.
int PopupLuckySpin::Price() {
    // A damaged counter neither pays (below 0) nor wraps (huge).
    const int spins = std::clamp(MainModel::spinCounter, 0, (std::numeric_limits<int>::max() - 1000) / 1000);
    // At the upper limit, 2147482, this gives 2147483000, which still fits in a 32-bit int.
    return spins * 1000 + 1000;
}

// Gives the turn back to the normal wheel. Start sets it again when an owed prize is found.
void PopupLuckySpin::OnEnable() {
    m_megaSpin = false;
    m_currentRewardMegaSpin = false;
}

void PopupLuckySpin::Awake() {
    m_subs.Add(MainController::doLuckySpinEvent, this, &PopupLuckySpin::OnSpin);
    // Coins decide whether the coin button can be used and tickets decide which buttons show, so
    // both events refresh the buttons. No button depends on hearts, so their event refreshes only
    // the counters.
    m_subs.Add(MainController::updateCoinEvent, [this](int) { RefreshCounters(); UpdateButtonSpin(); });
    m_subs.Add(MainController::updateHeartEvent, [this](int) { RefreshCounters(); });
    m_subs.Add(MainController::updateSpinEvent, [this] { RefreshCounters(); UpdateButtonSpin(); });
    popui::Bind(m_subs, m_buttonSpin, [this] { SpinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSpinMega, [this] { SpinMegaOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSpinAds, [this] { SpinAdsOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSpinGold, [this] { SpinGoldOnclick(); }, true);
    popui::Bind(m_subs, m_buttonX2Reward, [this] { X2RewardOnclick(); }, true);
    popui::Bind(m_subs, m_buttonGot, [this] { GotOnclick(); }, true);
    popui::Bind(m_subs, m_buttonNoThanks, [this] { GotOnclick(); }, true);
    popui::Bind(m_subs, m_buttonBack, [this] { CloseOnclick(); }, true);
    // Must come before ActiveButtonSpin below, which shows the price worked out from the counter
    // this may reset.
    RefreshLuckySpin();
    m_spining = false;
    if (auto* w = m_spin.get()) w->transform().setLocalRotation(0);
    if (auto* w = m_spinMega.get()) w->transform().setLocalRotation(0);
    popui::Show(m_result, false);
    popui::Show(m_effectHitReward, false);
    popui::Show(m_buttonBack, true);
    RefreshCounters();
    ActiveButtonSpin();
}

void PopupLuckySpin::Start() {
    // A wheel left turning when the game last closed: its prize was drawn and paid for then.
    auto owed = LuckySpinPrize::Pending();
    if (!owed || m_spining) return;
    eng::Log::Info("lucky spin: the spin left turning when the game last closed pays its prize now ({} wheel, code {})",
                   owed->mega ? "mega" : "normal", owed->code);
    m_currentRewardMegaSpin = owed->mega;
    // The same rule as in SpinComplete: after a normal prize the mega wheel is next, and the other
    // way round.
    m_megaSpin = !owed->mega;
    m_reward = owed->code;
    // The wheel stands as it would have stopped, its prize under the pointer.
    if (eng::GameObject* wheel = (owed->mega ? m_spinMega : m_spin).get()) {
        const float seg = owed->mega ? M_MAX_ANGLE_ARROW_MEGA : M_MAX_ANGLE_ARROW_NORMAL;
        // Turns the wheel one segment at a time, at most one full round, until the owed code is
        // under the pointer. If a segment spanned 45 degrees, it would try 0 down to -315. A code
        // with no segment leaves the wheel at the last angle and is still passed on to be paid.
        for (int k = 0; k * seg < 360.0f && CodeUnderPointer(wheel) != owed->code; ++k) wheel->transform().setLocalRotation(-k * seg);
    }
    ShowResult(owed->code);
}

void PopupLuckySpin::OnDestroy() { m_subs.Clear(); }

void PopupLuckySpin::RefreshCounters() {
    popui::SetText(m_textCoin, GameUtils::CoinToString(MainModel::totalCoin));
    popui::SetText(m_textHeart, std::to_string(MainModel::totalHeart));
    popui::SetText(m_textTickets, "x" + std::to_string(MainModel::spinQuatity));
}

// Sets the animation and the grey only. Whether a press is accepted is set apart, in
// UpdateButtonSpin.
void PopupLuckySpin::SpinButtonLook(const eng::Ref<eng::Button>& b, bool usable) {
    eng::Button* button = b.get();
    if (!button) return;
    GameExtension::PlayAnimAtButton(&button->gameObject(), usable ? M_ANIM_BUTTON_SPIN_IDLE : M_ANIM_BUTTON_SPIN_DISABLE_IDLE);
    popui::SetGray(&button->gameObject(), !usable);
}

// Works out all four buttons from the tickets, the turn, the coins and whether a wheel is turning.
// With 2 tickets on the mega turn, the ticket button shows grey, the mega button is live and the
// video and coin buttons are hidden. With none, the mega button is grey and a video pays for the
// mega wheel. Call it after changing any of these values.
void PopupLuckySpin::UpdateButtonSpin() {
    m_priceBuySpin = Price();
    const bool tickets = MainModel::spinQuatity > 0;
    popui::Show(m_buttonSpin, tickets);
    popui::Show(m_buttonSpinAds, !tickets);
    popui::Show(m_buttonSpinGold, RemoteConfig::useGoldSpin && !tickets);
    popui::Show(m_buttonSpinMega, true);
    // A button looks usable when a press spins now. A ticket pays the wheel whose turn it is: the
    // spin button on the normal turn, the mega button on the mega turn; without a ticket the video
    // and coin buttons pay whichever wheel's turn it is. A turning wheel greys them all.
    const bool idle = !m_spining;
    const bool ticketSpin = idle && tickets && !m_megaSpin;
    const bool megaSpin = idle && tickets && m_megaSpin;
    const bool gold = RemoteConfig::useGoldSpin && !tickets && MainModel::totalCoin >= m_priceBuySpin;
    SpinButtonLook(m_buttonSpin, idle && !m_megaSpin);  // shown only with a ticket
    SpinButtonLook(m_buttonSpinAds, idle);
    SpinButtonLook(m_buttonSpinGold, idle);
    SpinButtonLook(m_buttonSpinMega, megaSpin);
    popui::SetInteractable(m_buttonSpin, ticketSpin);
    popui::SetInteractable(m_buttonSpinAds, idle);
    popui::SetInteractable(m_buttonSpinMega, megaSpin);
    popui::SetInteractable(m_buttonSpinGold, gold && idle);
    // Too few coins grey the coin button and its coin whoever's turn it is.
    if (eng::Button* g = m_buttonSpinGold.get()) {
        // Has to follow SpinButtonLook, which sets the same grey from the wheel's state alone.
        if (!gold) popui::SetGray(&g->gameObject(), true);
        popui::SetGray(popui::Child(&g->gameObject(), "icon"), !(gold && idle));
    }
    popui::SetText(m_textPriceSpinGold, GameUtils::CoinToString(m_priceBuySpin));
}

// Puts the buttons back to the state between two spins, with no result waiting for an answer.
void PopupLuckySpin::ActiveButtonSpin() {
    UpdateButtonSpin();
    popui::Show(m_buttonX2Reward, false);
    popui::Show(m_buttonGot, false);
    popui::Show(m_buttonNoThanks, false);
}

void PopupLuckySpin::SpinWithTicket() {
    if (MainModel::spinQuatity <= 0) {
        eng::Log::Info("lucky spin: no ticket left, no spin; a video or coins pay for one");
        return;
    }
    // The ticket, the prize drawn and the wheel's turn land in one commit.
    PrefStore::Batch batch;
    // Taken before Spin, whose button refresh then counts the tickets that are left.
    MainController::UpdateSpin(-1);
    Spin(m_megaSpin);
}

void PopupLuckySpin::SpinOnclick() {
    popui::Click();
    // Each ticket button serves one wheel only, so a press out of turn costs nothing.
    if (m_spining || m_megaSpin) return;
    SpinWithTicket();
}

void PopupLuckySpin::SpinMegaOnclick() {
    popui::Click();
    if (m_spining || !m_megaSpin) return;
    SpinWithTicket();
}

void PopupLuckySpin::SpinAdsOnclick() {
    popui::Click();
    if (m_spining) return;
    // No check is needed in the callback: the paid spin comes back through OnSpin, which queues it
    // if a wheel is turning by then.
    popui::VideoReward("WATCH_AD_LUCKY_SPIN", [] { MainController::DoLuckySpin(); });
}

void PopupLuckySpin::SpinGoldOnclick() {
    popui::Click();
    // Coins are refused while a ticket is left, in line with the coin button being hidden then.
    if (m_spining || !RemoteConfig::useGoldSpin || MainModel::spinQuatity > 0) return;
    PrefStore::Batch batch;  // the coins and the prize drawn for them in one commit
    MainController::BuyLuckySpinGold(Price());
}

void PopupLuckySpin::OnSpin() {
    // A spin paid by video or coins turns the wheel whose turn it is, now or after the turn running.
    if (m_spining || m_modeStarting) {
        // Already paid for, so it is counted instead of dropped. RunWaiting starts it later.
        ++m_paidWaiting;
        return;
    }
    Spin(m_megaSpin);
}

// Finds the prize by setting the wheel to its final angle, reading the pointer and turning it
// back, all before the next frame. From 0, 60 steps of 45 degrees would make -2700, which fmod
// reduces to -180. ISpin must get the same steps and start angle, or the wheel would stop on
// something other than the stored prize.
std::string PopupLuckySpin::DrawPrize(bool mega, int steps) {
    eng::GameObject* wheel = (mega ? m_spinMega : m_spin).get();
    if (!wheel) return "";
    const float seg = mega ? M_MAX_ANGLE_ARROW_MEGA : M_MAX_ANGLE_ARROW_NORMAL;
    const float start = wheel->transform().localRotation();
    wheel->transform().setLocalRotation(std::fmod(start - steps * seg, 360.0f));
    std::string code = CodeUnderPointer(wheel);
    wheel->transform().setLocalRotation(start);
    return code;
}

void PopupLuckySpin::Spin(bool mega) {
    if (m_spining) return;
    // Set before UpdateButtonSpin below, which greys the buttons because of it.
    m_spining = true;
    m_currentRewardMegaSpin = mega;
    popui::Show(m_buttonX2Reward, false);
    popui::Show(m_buttonGot, false);
    popui::Show(m_buttonNoThanks, false);
    popui::Show(m_buttonBack, false);
    popui::Show(m_result, false);
    // Ends the video offer of the previous prize, because m_reward is about to be replaced.
    m_x2Open = false;
    UpdateButtonSpin();
    if (mega) TrackingManager::Impression("IMPRESSION_MEGA_SPIN");
    // The prize is drawn now and saved with what paid for the spin (a caller's batch holds both):
    // a game closed while the wheel turns pays it at the next opening.
    const int steps = eng::Random::Range(60, 71);
    m_reward = DrawPrize(mega, steps);
    // With no code nothing is stored as owed. The wheel still turns, and the result then pays
    // nothing.
    if (m_reward.empty()) eng::Log::Warning("PopupLuckySpin: no segment under the pointer");
    else LuckySpinPrize::Store({mega, m_reward});
    PrefStore::Save();
    // Kept so that CloseOnclick can stop the turn.
    m_turn = StartRoutine(ISpin(mega, steps));
}

// Moves the wheel along an ease that starts and ends slowly. It chooses nothing: the prize is
// already in m_reward. Without a wheel the loop is skipped and the spin completes at once.
eng::Routine PopupLuckySpin::ISpin(bool mega, int steps) {
    eng::GameObject* wheel = (mega ? m_spinMega : m_spin).get();
    const float seg = mega ? M_MAX_ANGLE_ARROW_MEGA : M_MAX_ANGLE_ARROW_NORMAL;
    const float start = wheel ? wheel->transform().localRotation() : 0;
    const float end = start - steps * seg;  // clockwise
    for (float t = 0; t < kSpinTime && wheel;) {
        co_await eng::Wait::NextFrame{};
        t += eng::Time::deltaTime();
        // The last frame may run past kSpinTime, so the fraction is capped at 1 and the wheel
        // cannot overshoot.
        wheel->transform().setLocalRotation(start + (end - start) * eng::Easing::Evaluate(eng::Ease::InOutQuint, std::min(t / kSpinTime, 1.0f)));
    }
    // Reduces the angle in the same way as DrawPrize, so it does not grow from spin to spin.
    if (wheel) wheel->transform().setLocalRotation(std::fmod(end, 360.0f));
    SpinComplete();
}

// Returns the name of the segment nearest to the top, 90 degrees, which is the prize code. A
// segment's angle comes from its position on the wheel plus the wheel's rotation: one at 45
// degrees on a wheel turned by 45 lies exactly under the pointer. A wheel without segments gives
// an empty code, and of two equally near the first child wins.
std::string PopupLuckySpin::CodeUnderPointer(eng::GameObject* wheel) {
    if (!wheel) return "";
    const float rot = wheel->transform().localRotation();
    std::string best;
    float bestDist = 1e9f;
    for (eng::Transform* c : wheel->transform().children()) {
        eng::Vec3 p = c->localPosition();
        if (std::abs(p.x) < 1e-3f && std::abs(p.y) < 1e-3f) continue;  // the hub, not a segment
        float a = std::atan2(p.y, p.x) * 57.29578f + rot;
        float d = std::fmod(std::abs(a - 90.0f), 360.0f);
        // Takes the shorter way round. An angle of -250 is 340 away from 90 when counted directly,
        // but 20 the other way.
        d = std::min(d, 360.0f - d);
        if (d < bestDist) {
            bestDist = d;
            best = c->gameObject().name();
        }
    }
    return best;
}

void PopupLuckySpin::SpinComplete() {
    m_spining = false;
    const bool mega = m_currentRewardMegaSpin;
    // Set before ShowResult, which refreshes the buttons for the next turn. The prize's own wheel
    // stays in m_currentRewardMegaSpin.
    m_megaSpin = !mega;  // a paid normal spin earns the mega spin; the mega spin hands back
    popui::Show(m_buttonBack, true);
    ShowResult(m_reward);
}

void PopupLuckySpin::ShowIcon(const char* name) { popui::Show(popui::Child(m_result.get(), name), true); }

// Tells whether a video may pay the prize again. Skins, levels and an empty code cannot be
// repeated: code 1 on the normal wheel, codes 1, 3 and 5 on the mega wheel. The list has to agree
// with Pay.
bool PopupLuckySpin::HasSecondPayment() const {
    const std::string& c = m_reward;
    if (m_currentRewardMegaSpin) return c == "2" || c == "4" || c == "6" || c == "7" || c == "8";
    return !c.empty() && c != "1";
}

eng::Routine PopupLuckySpin::IShowEffect() {
    popui::Show(m_effectHitReward, true);
    co_await eng::Wait::Seconds(kHitEffectTime);
    popui::Show(m_effectHitReward, false);
}

void PopupLuckySpin::ShowResult(const std::string& code) {
    popui::Show(m_result, true);
    // An effect still running from an earlier result would otherwise hide the new one too soon.
    m_showEffect.Stop();
    m_showEffect = StartRoutine(IShowEffect());
    if (eng::GameObject* r = m_result.get())
        for (eng::Transform* c : r->transform().children())
            if (c->gameObject().name().rfind("icon-", 0) == 0 || c->gameObject().name() == "skin") c->gameObject().SetActive(false);
    // Starts from the layout with a video offer; the branches below take it back for prizes
    // without one.
    popui::Show(m_buttonX2Reward, true);
    popui::Show(m_buttonNoThanks, true);
    popui::Show(m_buttonGot, false);
    if (IsModePrize(code, m_currentRewardMegaSpin)) {
        // The level starts once the panel has said which: the prize stays owed until it does.
        ShowModePrize(code == "1" ? PlayMode::Run : PlayMode::Fly);
        popui::Show(m_buttonX2Reward, false);
        popui::Show(m_buttonNoThanks, false);
        popui::Show(m_buttonBack, false);
        // While this is set OnSpin queues paid spins and CloseOnclick does nothing, so the popup
        // stays until IStartMode closes it.
        m_modeStarting = true;
        UpdateButtonSpin();
        StartRoutine(IStartMode(code == "1" ? PlayMode::Run : PlayMode::Fly));
        return;
    }
    {
        // Paid once: the payment and the owed prize's end land in one commit.
        PrefStore::Batch batch;
        Pay(code, m_currentRewardMegaSpin, false);
        LuckySpinPrize::Clear();
    }
    // Opened only after the first payment. It stays open until the video pays, the player declines
    // or another spin starts.
    m_x2Open = HasSecondPayment();
    if (!m_x2Open) {
        popui::Show(m_buttonX2Reward, false);
        popui::Show(m_buttonNoThanks, false);
        popui::Show(m_buttonGot, true);
    }
    UpdateButtonSpin();
}

// Shows the prize and grants it. Codes mean different things on the two wheels: 2 is a token on
// the mega wheel and 500 coins on the normal one. The second flag matters only to skins, which are
// not granted again.
void PopupLuckySpin::Pay(const std::string& code, bool mega, bool second) {
    auto coins = [this](int n) {
        ShowIcon("icon-coin");
        popui::SetText(m_textResult, "YOU GOT\n+" + std::to_string(n) + " COINS");
        MainController::BonusCoin(n);
    };
    auto hearts = [this](int n) {
        ShowIcon("icon-heart");
        popui::SetText(m_textResult, "YOU GOT\n+" + std::to_string(n) + " HEART");
        MainController::BonusHeart(n);
    };
    auto skin = [this, second] {
        if (second) return;
        // An empty result means no skin was granted, and the panel then names the coins given in
        // place of one.
        auto got = SkinGrants::GrantRandomPremium();
        if (got) {
            ShowIcon("skin");
            popui::SetText(m_textResult, "YOU GOT\n 1 SKIN");
        } else {
            ShowIcon("icon-coin");
            popui::SetText(m_textResult, "YOU GOT\n+" + std::to_string(SkinGrants::kCoinsWhenAllOwned) + " COINS");
        }
    };
    auto token = [this] {
        ShowIcon("icon-ads-token");
        popui::SetText(m_textResult, "YOU GOT\n+1 ADS TOKEN");
        MainController::BonusAdsToken(1);
    };
    // Codes 1 to 5 are settled here for the mega wheel. Codes 6 to 8 fall through to the list
    // below and pay the same on both wheels: 2000 coins, a gold potion and one heart.
    if (mega) {
        if (code == "2") return token();
        if (code == "3") return skin();
        if (code == "4") return hearts(1);
        if (code == "1" || code == "5") return;  // a level, started by IStartMode
    }
    if (code == "1") return skin();
    if (code == "2") return coins(500);
    if (code == "3") {
        ShowIcon("icon-magnet");
        popui::SetText(m_textResult, "YOU GOT\n+1 MAGNET");
        return MainController::BonusMagnet(1);
    }
    if (code == "4") return hearts(2);
    if (code == "5") return token();
    if (code == "6") return coins(2000);
    if (code == "7") {
        ShowIcon("icon-gold-potion");
        popui::SetText(m_textResult, "YOU GOT\n+1 GOLD POTION");
        return MainController::BonusGoldPotion(1);
    }
    if (code == "8") return hearts(1);
}

// On the mega wheel code 1 starts a Run level and code 5 a Fly level. The normal wheel has no such
// prize.
bool PopupLuckySpin::IsModePrize(const std::string& code, bool mega) { return mega && (code == "1" || code == "5"); }

void PopupLuckySpin::ShowModePrize(PlayMode m) {
    ShowIcon(m == PlayMode::Run ? "icon-mode-run" : "icon-mode-fly");
    popui::SetText(m_textResult, m == PlayMode::Run ? "YOU PLAY MODE RUN" : "YOU PLAY MODE FLY");
}

eng::Routine PopupLuckySpin::IStartMode(PlayMode m) {
    // Leaves the panel up long enough to read. A game closed during this wait still has the prize
    // stored.
    co_await eng::Wait::Seconds(kModeResultTime);
    TrackingManager::Impression(m == PlayMode::Run ? "IMPRESSION_MEGA_SPIN_RUN" : "IMPRESSION_MEGA_SPIN_FLY");
    ConfigLoader* cl = ConfigLoader::instance.get();
    // Each mode has its own level number; without a config level 0 is played.
    const int level = cl ? (m == PlayMode::Run ? cl->runMapLevel() : cl->flyMapLevel()) : 0;
    {
        PrefStore::Batch batch;
        // The debt ends here, just before the level starts, in one commit with whatever closing
        // the popup saves.
        LuckySpinPrize::Clear();
        MainController::ClosePopup(PopupType::LuckySpin);
    }
    LevelStarts::PlayMegaMode(level, m);
}

void PopupLuckySpin::X2RewardOnclick() {
    popui::Click();
    if (!m_x2Open) return;
    const std::string placement = m_currentRewardMegaSpin ? "WATCH_AD_MEGA_SPIN_X2" : "WATCH_AD_LUCKY_SPIN_X2";
    eng::Ref<PopupLuckySpin> self(this);
    popui::VideoReward(placement, [self] {
        PopupLuckySpin* p = self.get();
        // Tested again because the offer may have ended while the video ran. As long as it is open
        // no new spin has begun, so m_reward and its wheel still belong to this prize.
        if (!p || !p->m_x2Open) return;  // paid once
        p->m_x2Open = false;
        p->Pay(p->m_reward, p->m_currentRewardMegaSpin, true);
        popui::Show(p->m_result, false);
        p->ActiveButtonSpin();
        // Comes last, since a waiting spin sets the buttons and the panel for itself.
        p->RunWaiting();
    });
}

// Starts one waiting spin at most. With two waiting, the first runs now and the second after that
// result is dismissed. Nothing starts while a wheel turns or a level is on its way.
void PopupLuckySpin::RunWaiting() {
    if (m_spining || m_modeStarting || m_paidWaiting <= 0) return;
    --m_paidWaiting;
    Spin(m_megaSpin);
}

// Serves both the confirm and the decline button. It gives up the video offer and then lets a
// waiting spin run.
void PopupLuckySpin::GotOnclick() {
    popui::Click();
    m_x2Open = false;
    popui::Show(m_result, false);
    ActiveButtonSpin();
    RunWaiting();
}

void PopupLuckySpin::CloseOnclick() {
    popui::Click();
    if (m_modeStarting) return;  // the level won is on its way
    // Stops the animation before SpinComplete can pay. The prize stored by Spin is not cleared, so
    // it remains owed.
    m_turn.Stop();
    m_spining = false;
    MainController::ClosePopup(PopupType::LuckySpin);
}

ENGINE_REGISTER(PopupLuckySpin)
} // namespace game
