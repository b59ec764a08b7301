#include "popups/PopupLuckySpin.h"

#include "core/ConfigLoader.h"
#include "core/GameUtils.h"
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

bool PopupLuckySpin::HasLuckySpinGold() {
    auto c = popui::CheckDay(KEY_TIME);
    return c == popui::DayCheck::None || c == popui::DayCheck::Later;
}

void PopupLuckySpin::RefreshLuckySpin() {
    if (!HasLuckySpinGold()) return;  // the same day, or a clock set back: the count stands
    PrefStore::Batch batch;
    popui::StoreToday(KEY_TIME);
    MainModel::UpdateSpinCounter(-MainModel::spinCounter);
}

int PopupLuckySpin::Price() {
    // A damaged counter neither pays (below 0) nor wraps (huge).
    const int spins = std::clamp(MainModel::spinCounter, 0, (std::numeric_limits<int>::max() - 1000) / 1000);
    return spins * 1000 + 1000;
}

void PopupLuckySpin::OnEnable() {
    m_megaSpin = false;
    m_currentRewardMegaSpin = false;
}

void PopupLuckySpin::Awake() {
    m_subs.Add(MainController::doLuckySpinEvent, this, &PopupLuckySpin::OnSpin);
    m_subs.Add(MainController::updateCoinEvent, [this](int) { RefreshCounters(); UpdateButtonSpin(); });
    m_subs.Add(MainController::updateHeartEvent, [this](int) { RefreshCounters(); });
    m_subs.Add(MainController::updateSpinEvent, [this] { RefreshCounters(); });
    popui::Bind(m_subs, m_buttonSpin, [this] { SpinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSpinMega, [this] { SpinMegaOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSpinAds, [this] { SpinAdsOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSpinGold, [this] { SpinGoldOnclick(); }, true);
    popui::Bind(m_subs, m_buttonX2Reward, [this] { X2RewardOnclick(); }, true);
    popui::Bind(m_subs, m_buttonGot, [this] { GotOnclick(); }, true);
    popui::Bind(m_subs, m_buttonNoThanks, [this] { GotOnclick(); }, true);
    popui::Bind(m_subs, m_buttonBack, [this] { CloseOnclick(); }, true);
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

void PopupLuckySpin::OnDestroy() { m_subs.Clear(); }

void PopupLuckySpin::RefreshCounters() {
    popui::SetText(m_textCoin, GameUtils::CoinToString(MainModel::totalCoin));
    popui::SetText(m_textHeart, std::to_string(MainModel::totalHeart));
    popui::SetText(m_textTickets, "x" + std::to_string(MainModel::spinQuatity));
}

void PopupLuckySpin::SpinButtonLook(const eng::Ref<eng::Button>& b, bool usable) {
    eng::Button* button = b.get();
    if (!button) return;
    GameExtension::PlayAnimAtButton(&button->gameObject(), usable ? M_ANIM_BUTTON_SPIN_IDLE : M_ANIM_BUTTON_SPIN_DISABLE_IDLE);
    popui::SetGray(&button->gameObject(), !usable);
}

void PopupLuckySpin::UpdateButtonSpin() {
    m_priceBuySpin = Price();
    const bool tickets = MainModel::spinQuatity > 0;
    popui::Show(m_buttonSpin, tickets);
    popui::Show(m_buttonSpinAds, !tickets);
    popui::Show(m_buttonSpinGold, RemoteConfig::useGoldSpin && !tickets);
    popui::Show(m_buttonSpinMega, true);
    // The paid buttons work on the normal wheel's turn only, the mega button on its own turn; a
    // turning wheel greys them all.
    const bool normalTurn = !m_megaSpin && !m_spining;
    const bool megaTurn = m_megaSpin && !m_spining;
    for (const auto* b : {&m_buttonSpin, &m_buttonSpinAds, &m_buttonSpinGold}) SpinButtonLook(*b, normalTurn);
    SpinButtonLook(m_buttonSpinMega, megaTurn);
    popui::SetInteractable(m_buttonSpin, normalTurn);
    popui::SetInteractable(m_buttonSpinAds, normalTurn);
    popui::SetInteractable(m_buttonSpinMega, megaTurn);
    const bool gold = RemoteConfig::useGoldSpin && !tickets && MainModel::totalCoin >= m_priceBuySpin;
    popui::SetInteractable(m_buttonSpinGold, gold && normalTurn);
    // Too few coins grey the coin button and its coin whoever's turn it is.
    if (eng::Button* g = m_buttonSpinGold.get()) {
        if (!gold) popui::SetGray(&g->gameObject(), true);
        popui::SetGray(popui::Child(&g->gameObject(), "icon"), !(gold && normalTurn));
    }
    popui::SetText(m_textPriceSpinGold, GameUtils::CoinToString(m_priceBuySpin));
}

void PopupLuckySpin::ActiveButtonSpin() {
    UpdateButtonSpin();
    popui::Show(m_buttonX2Reward, false);
    popui::Show(m_buttonGot, false);
    popui::Show(m_buttonNoThanks, false);
}

void PopupLuckySpin::SpinOnclick() {
    popui::Click();
    if (m_spining || m_megaSpin) return;
    if (MainModel::spinQuatity <= 0) {
        eng::Log::Info("PopupLuckySpin: no ticket, no spin");
        return;
    }
    MainController::UpdateSpin(-1);  // the ticket goes before the wheel turns
    Spin(false);
}

void PopupLuckySpin::SpinMegaOnclick() {
    popui::Click();
    if (m_spining || !m_megaSpin) return;
    Spin(true);
}

void PopupLuckySpin::SpinAdsOnclick() {
    popui::Click();
    if (m_spining || m_megaSpin) return;
    popui::VideoReward("WATCH_AD_LUCKY_SPIN", [] { MainController::DoLuckySpin(); });
}

void PopupLuckySpin::SpinGoldOnclick() {
    popui::Click();
    if (m_spining || m_megaSpin || !RemoteConfig::useGoldSpin || MainModel::spinQuatity > 0) return;
    PrefStore::Batch batch;
    MainController::BuyLuckySpinGold(Price());
}

void PopupLuckySpin::OnSpin() {
    // A spin paid by video or coins: it always turns the normal wheel, now or after the turn running.
    if (m_spining || m_megaSpin) {
        ++m_paidWaiting;
        return;
    }
    Spin(false);
}

void PopupLuckySpin::Spin(bool mega) {
    if (m_spining) return;
    m_spining = true;
    m_currentRewardMegaSpin = mega;
    popui::Show(m_buttonX2Reward, false);
    popui::Show(m_buttonGot, false);
    popui::Show(m_buttonNoThanks, false);
    popui::Show(m_buttonBack, false);
    popui::Show(m_result, false);
    m_x2Open = false;
    UpdateButtonSpin();
    if (mega) TrackingManager::Impression("IMPRESSION_MEGA_SPIN");
    m_turn = StartRoutine(ISpin(mega));
}

eng::Routine PopupLuckySpin::ISpin(bool mega) {
    eng::GameObject* wheel = (mega ? m_spinMega : m_spin).get();
    const float seg = mega ? M_MAX_ANGLE_ARROW_MEGA : M_MAX_ANGLE_ARROW_NORMAL;
    const int steps = eng::Random::Range(60, 71);
    const float start = wheel ? wheel->transform().localRotation() : 0;
    const float end = start - steps * seg;  // clockwise
    for (float t = 0; t < kSpinTime && wheel;) {
        co_await eng::Wait::NextFrame{};
        t += eng::Time::deltaTime();
        wheel->transform().setLocalRotation(start + (end - start) * eng::Easing::Evaluate(eng::Ease::InOutQuint, std::min(t / kSpinTime, 1.0f)));
    }
    if (wheel) wheel->transform().setLocalRotation(std::fmod(end, 360.0f));
    SpinComplete();
}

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
    m_megaSpin = !mega;  // a paid normal spin earns the mega spin; the mega spin hands back
    popui::Show(m_buttonBack, true);
    std::string code = CodeUnderPointer((mega ? m_spinMega : m_spin).get());
    if (code.empty()) eng::Log::Warning("PopupLuckySpin: no segment under the pointer");
    m_reward = code;
    ShowResult(code);
}

void PopupLuckySpin::ShowIcon(const char* name) { popui::Show(popui::Child(m_result.get(), name), true); }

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
    m_showEffect.Stop();
    m_showEffect = StartRoutine(IShowEffect());
    if (eng::GameObject* r = m_result.get())
        for (eng::Transform* c : r->transform().children())
            if (c->gameObject().name().rfind("icon-", 0) == 0 || c->gameObject().name() == "skin") c->gameObject().SetActive(false);
    popui::Show(m_buttonX2Reward, true);
    popui::Show(m_buttonNoThanks, true);
    popui::Show(m_buttonGot, false);
    {
        PrefStore::Batch batch;
        Pay(code, m_currentRewardMegaSpin, false);
    }
    m_x2Open = HasSecondPayment();
    if (!m_x2Open) {
        popui::Show(m_buttonX2Reward, false);
        popui::Show(m_buttonNoThanks, false);
        popui::Show(m_buttonGot, true);
    }
    UpdateButtonSpin();
}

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
    auto mode = [this, second](PlayMode m) {
        if (second) return;
        ConfigLoader* cl = ConfigLoader::instance.get();
        ShowIcon(m == PlayMode::Run ? "icon-mode-run" : "icon-mode-fly");
        TrackingManager::Impression(m == PlayMode::Run ? "IMPRESSION_MEGA_SPIN_RUN" : "IMPRESSION_MEGA_SPIN_FLY");
        if (m == PlayMode::Run) popui::SetText(m_textResult, "YOU PLAY MODE RUN");
        MainController::ClosePopup(PopupType::LuckySpin);
        LevelStarts::PlayMegaMode(cl ? (m == PlayMode::Run ? cl->runMapLevel() : cl->flyMapLevel()) : 0, m);
    };
    if (mega) {
        if (code == "1") return mode(PlayMode::Run);
        if (code == "2") return token();
        if (code == "3") return skin();
        if (code == "4") return hearts(1);
        if (code == "5") return mode(PlayMode::Fly);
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

void PopupLuckySpin::X2RewardOnclick() {
    popui::Click();
    if (!m_x2Open) return;
    const std::string placement = m_currentRewardMegaSpin ? "WATCH_AD_MEGA_SPIN_X2" : "WATCH_AD_LUCKY_SPIN_X2";
    eng::Ref<PopupLuckySpin> self(this);
    popui::VideoReward(placement, [self] {
        PopupLuckySpin* p = self.get();
        if (!p || !p->m_x2Open) return;  // paid once
        p->m_x2Open = false;
        p->Pay(p->m_reward, p->m_currentRewardMegaSpin, true);
        popui::Show(p->m_result, false);
        p->ActiveButtonSpin();
        p->RunWaiting();
    });
}

void PopupLuckySpin::RunWaiting() {
    if (m_spining || m_megaSpin || m_paidWaiting <= 0) return;
    --m_paidWaiting;
    Spin(false);
}

void PopupLuckySpin::GotOnclick() {
    popui::Click();
    m_x2Open = false;
    popui::Show(m_result, false);
    ActiveButtonSpin();
    RunWaiting();
}

void PopupLuckySpin::CloseOnclick() {
    popui::Click();
    m_turn.Stop();
    m_spining = false;
    MainController::ClosePopup(PopupType::LuckySpin);
}

ENGINE_REGISTER(PopupLuckySpin)
} // namespace game
