/*
 * Runs two popups. The pause panel freezes game time and sets MainModel::paused while enabled, and
 * its buttons pass on to the sound, ad and level controllers. The boost panel collects a damage
 * and a health item in Start, shows each through OnActiveItem, and lets the player take them for
 * coins or for a video. Used items come back through useBoostItemEvent to OnUseItem, which counts
 * them off in m_count and closes the panel once none is left.
 */
#include "scene/hud/PanelPause.h"

#include "bosses/base/ObjectBoss.h"
#include "core/ConfigLoader.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "scene/hud/HudText.h"
#include "scene/hud/HudWidgets.h"
#include "play/hub/LevelServices.h"
#include "services/InAppReviewManager.h"
#include "services/TrackingManager.h"
#include "services/standin/Services.h"

namespace game {


namespace {

// The new value is dropped on purpose: handlers take no argument and read the switch back through
// IsOn. An unset toggle is skipped.
void BindToggle(eng::Subscriptions& subs, const eng::Ref<eng::Toggle>& toggle, std::function<void()> handler) {
    if (eng::Toggle* t = toggle.get()) subs.Add(t->onValueChanged, [handler](bool) { handler(); });
}
bool IsOn(const eng::Ref<eng::Toggle>& toggle) { return toggle.get() && toggle->isOn(); }

// Finds a descendant by path, such as "button-buy/text". A null parent gives null, so callers can
// pass a row that may be unset.
eng::GameObject* Child(eng::GameObject* go, const char* path) {
    if (!go) return nullptr;
    eng::Transform* t = go->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

// ---- Pause.

void PanelPause::DeclareFields(eng::FieldSet<PanelPause>& f) {
    ENGINE_FIELDS(f, m_music, m_sound, m_vibration, m_buttonSkip, m_mainPanel, m_adsPubScale, m_nativeAdHolderPubscale,
        m_buttonClose, m_buttonRestart, m_buttonHome, m_buttonRating, m_buttonFacebook, m_socialPageUrl);
}

void PanelPause::Start() {
    // The switches show the settings before they are listened to, so showing them changes nothing.
    if (eng::Toggle* t = m_music.get()) t->setIsOn(SoundManager::IsMusicOn());
    if (eng::Toggle* t = m_sound.get()) t->setIsOn(SoundManager::IsSoundOn());
    // Guards against a second Start, after which each click would run its handler twice.
    if (!bound_) {
        bound_ = true;
        BindToggle(m_subs, m_music, [this] { MusicOnclick(); });
        BindToggle(m_subs, m_sound, [this] { SoundOnclick(); });
        BindToggle(m_subs, m_vibration, [this] { VibrationOnclick(); });
        hud::Bind(m_subs, m_buttonSkip, [this] { SkipLevelOnclick(); });
        hud::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); });
        hud::Bind(m_subs, m_buttonRestart, [this] { RestartOnclick(); });
        hud::Bind(m_subs, m_buttonHome, [this] { HomeOnclick(); });
        hud::Bind(m_subs, m_buttonRating, [this] { RatingOnClick(); });
        hud::Bind(m_subs, m_buttonFacebook, [this] { FacebookOnClick(); });
    }
    hud::Show(m_adsPubScale.get(), RemoteConfig::useAdsPubscale);
    // Without the ad block the main panel moves to x 0; no y is given.
    if (!RemoteConfig::useAdsPubscale) hud::SetAnchored(m_mainPanel, 0.0f, std::nullopt);
}

void PanelPause::OnDestroy() { m_subs.Clear(); }

// A missing run or config, or another play mode, counts as not skippable. If the config stands at
// world 1, level 4, a replay of world 1, level 3 gives false.
bool PanelPause::CanSkip() {
    if (!MainModel::gameInfo || MainModel::gameInfo->playMode != PlayMode::Normal) return false;
    ConfigLoader* config = ConfigLoader::instance.get();
    if (!config) return false;
    return MainModel::gameInfo->world == config->worldLevel() && MainModel::gameInfo->level == config->mapLevel();
}

// Everything set here is global and outlives the panel, so OnDisable has to undo it. The skip
// button is judged again on each opening, since the level may have changed.
void PanelPause::OnEnable() {
    GameController::DisableNativeAdPubScale(true);
    eng::Time::setTimeScale(0);
    MainModel::paused = true;
    if (eng::Button* b = m_buttonSkip.get()) b->setInteractable(CanSkip());
}

void PanelPause::OnDisable() {
    GameController::DisableNativeAdPubScale(false);
    // Time goes back to 1 whatever the scale was before the pause.
    eng::Time::setTimeScale(1);
    MainModel::paused = false;
}

void PanelPause::CloseOnclick() {
    LevelAudio::PlaySound("click");
    MainController::ClosePopup(PopupType::Pause);
}

// Time scale and the paused flag are not touched here or in HomeOnclick; OnDisable is what
// restores them.
void PanelPause::RestartOnclick() {
    LevelAudio::PlaySound("click");
    MainController::ClosePopup(PopupType::Pause);
    GameController::RestartGame(true);
}

void PanelPause::HomeOnclick() {
    LevelAudio::PlaySound("click");
    MainController::ClosePopup(PopupType::Pause);
    GameController::QuitLevel();
}

void PanelPause::SkipLevelOnclick() {
    LevelAudio::PlaySound("click");
    // The skip happens in the reward callback, not on the click, and the popup stays open until
    // then. The callback captures nothing, so it does not depend on this panel still existing.
    LevelAds::ShowVideoReward(kSkipPlacement, [] {
        GameController::SkipLevel();
        MainController::ClosePopup(PopupType::Pause);
    });
}

void PanelPause::MusicOnclick() {
    LevelAudio::PlaySound("click");
    // The switch says "on" while the manager wants "muted", hence the negation here and in
    // SoundOnclick.
    SoundManager::MuteMusic(!IsOn(m_music), true);
}

void PanelPause::SoundOnclick() {
    LevelAudio::PlaySound("click");
    SoundManager::MuteSound(!IsOn(m_sound), true);
}

void PanelPause::VibrationOnclick() { LevelAudio::PlaySound("click"); }

// An empty address is logged and dropped. Otherwise openUrl, when set, takes the place of the
// service.
void PanelPause::OpenUrl(const std::string& url) {
    if (url.empty()) {
        eng::Log::Warning("pause panel: no address to open");
        return;
    }
    if (openUrl) openUrl(url);
    else svc::Services::urls().OpenURL(url);
}

void PanelPause::RatingOnClick() {
    LevelAudio::PlaySound("click");
    TrackingManager::Impression(kRatingImpression);
    // The impression is counted on every platform, but the store page opens on Android alone; its
    // address ends with the application's own identifier.
    if (eng::Device::IsAndroid()) OpenUrl(std::string(InAppReviewManager::kStoreDetailsAddress) + eng::Device::applicationIdentifier());
}

void PanelPause::FacebookOnClick() {
    LevelAudio::PlaySound("click");
    OpenUrl(m_socialPageUrl);
}

void PanelPause::OnAdClicked() {
    // The hook is a callable that may be unset, and calling an empty std::function would throw.
    if (LevelAds::resumeFromNativeAds) LevelAds::resumeFromNativeAds();
    TrackingManager::ShowImpressionPubscalePause();
}

// ---- Boost items.

void PanelBoostItems::DeclareFields(eng::FieldSet<PanelBoostItems>& f) {
    ENGINE_FIELDS(f, m_itemDamage, m_itemHealth, m_buttonClose);
    // The authored names "m_damage" and "m_health" fill the two records, not the members of the
    // same names, which hold the items on show.
    f.Field("m_damage", &PanelBoostItems::m_damageRecord)
        .Field("m_health", &PanelBoostItems::m_healthRecord);
}

void PanelBoostItems::Awake() {
    m_count = 0;
    m_subs.Add(GameController::activeBoostItemEvent, [this](BossBoostItem item) { OnActiveItem(item); });
    m_subs.Add(GameController::useBoostItemEvent, [this](BossBoostItem item) { OnUseItem(item); });
}

void PanelBoostItems::Start() {
    // Wires one row's two buttons; a missing row or button is passed over.
    auto bindRow = [this](eng::GameObject* row, std::function<void()> buy, std::function<void()> get) {
        if (eng::GameObject* b = Child(row, "button-buy"))
            if (auto* btn = b->GetComponent<eng::Button>()) m_subs.Add(btn->onClick, std::move(buy));
        if (eng::GameObject* g = Child(row, "button-get"))
            if (auto* btn = g->GetComponent<eng::Button>()) m_subs.Add(btn->onClick, std::move(get));
    };
    bindRow(m_itemDamage.get(), [this] { BuyItemDamageOnclick(); }, [this] { GetItemDamageOnclick(); });
    bindRow(m_itemHealth.get(), [this] { BuyItemHealthOnclick(); }, [this] { GetItemHealthOnclick(); });
    hud::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); });
    // The boss raised its activation before this panel existed: take its items now, from the
    // bosses of the level when no one handed them over.
    std::optional<BoostDamageItem> damage = offeredDamage;
    std::optional<BoostHealthItem> health = offeredHealth;
    // The two items are searched for separately, so they may come from different bosses. The first
    // active one wins, and an item already offered is not replaced.
    for (ObjectBoss* boss : eng::Scene::FindObjectsOfType<ObjectBoss>()) {
        if (!damage && boss->itemDamage.active) damage = boss->OfferedDamage();
        if (!health && boss->itemHealth.active) health = boss->OfferedHealth();
    }
    // With the authored records as fallback, both m_damage and m_health are set after this, even
    // when an item is inactive.
    OnActiveItem(damage.value_or(m_damageRecord));
    OnActiveItem(health.value_or(m_healthRecord));
}

void PanelBoostItems::OnDestroy() {
    m_subs.Clear();
    // A pending delayed close must not fire after the panel is gone, when it would close a popup
    // opened since.
    delayedClose_.Kill();
}

void PanelBoostItems::EnableBuy(eng::GameObject* row, bool on) {
    if (eng::GameObject* b = Child(row, "button-buy"))
        if (auto* btn = b->GetComponent<eng::Button>()) btn->setInteractable(on);
}

void PanelBoostItems::ShowRow(eng::GameObject* row, bool active, const std::string& title, int price) {
    if (!row) return;
    row->SetActive(active);
    hud::SetAnyText(Child(row, "title"), title);
    // Exact change is enough: 500 coins buy an item priced 500. The "button-get" path costs no
    // coins and is left alone.
    EnableBuy(row, MainModel::totalCoin >= price);
    hud::SetAnyText(Child(row, "button-buy/text"), GameUtils::CoinToString(price));
}

// Keeps its own copy of the item for the later buy and get clicks, then fills the row. An inactive
// item hides its row and adds nothing to m_count, so it does not hold the panel open.
void PanelBoostItems::OnActiveItem(const BossBoostItem& item) {
    if (auto* d = std::get_if<BoostDamageItem>(&item)) {
        m_damage = *d;
        ShowRow(m_itemDamage.get(), m_damage->active, "X" + std::to_string(m_damage->ratio) + " DAMAGE", m_damage->price);
        if (m_damage->active) ++m_count;
    } else if (auto* h = std::get_if<BoostHealthItem>(&item)) {
        m_health = *h;
        ShowRow(m_itemHealth.get(), m_health->active, "X" + std::to_string(m_health->ratio) + " HEALTH", m_health->price);
        if (m_health->active) ++m_count;
    }
}

void PanelBoostItems::BuyItemDamageOnclick() {
    // The order matters: m_damage is tested before it is dereferenced, and the price must pass
    // SoundPrice before it is compared with the coins or taken from them.
    if (!m_damage || !MainController::SoundPrice(m_damage->price, "the damage boost") || MainModel::totalCoin < m_damage->price) return;
    MainController::UpdateCoin(-m_damage->price);
    GameController::UseBoostItem(*m_damage);
    // Paying may leave too little for the other item. With 500 coins and both priced 300, buying
    // damage leaves 200, so the health row's buy button goes dead.
    if (m_health) EnableBuy(m_itemHealth.get(), MainModel::totalCoin >= m_health->price);
}

void PanelBoostItems::BuyItemHealthOnclick() {
    if (!m_health || !MainController::SoundPrice(m_health->price, "the health boost") || MainModel::totalCoin < m_health->price) return;
    MainController::UpdateCoin(-m_health->price);
    GameController::UseBoostItem(*m_health);
    if (m_damage) EnableBuy(m_itemDamage.get(), MainModel::totalCoin >= m_damage->price);
}

void PanelBoostItems::GetItemDamageOnclick() {
    if (!m_damage) return;
    // The item is copied into the callback, so the reward does not rely on the panel or on
    // m_damage by the time the video ends.
    LevelAds::ShowVideoReward(kDamagePlacement, [item = *m_damage] { GameController::UseBoostItem(item); });
}

void PanelBoostItems::GetItemHealthOnclick() {
    if (!m_health) return;
    LevelAds::ShowVideoReward(kHealthPlacement, [item = *m_health] { GameController::UseBoostItem(item); });
}

void PanelBoostItems::OnUseItem(const BossBoostItem& item) {
    eng::GameObject* row = std::holds_alternative<BoostDamageItem>(item) ? m_itemDamage.get() : m_itemHealth.get();
    --m_count;
    // Both ways to take the item go away together, so it cannot be paid for and then claimed again
    // by video.
    hud::Show(Child(row, "button-buy"), false);
    hud::Show(Child(row, "button-get"), false);
    // With two active items the first use leaves 1 and the panel stays; the second reaches 0 and
    // schedules the close. The IsActive test keeps another use from pushing the half second back.
    if (m_count <= 0 && !delayedClose_.IsActive()) {
        delayedClose_ = eng::Tweens::DelayedCall(0.5f, [] {
            GameController::BoostItem();
            MainController::ClosePopup(PopupType::BoostItems);
        });
    }
}

void PanelBoostItems::CloseOnclick() {
    LevelAudio::PlaySound("click");
    // Without this, a close already scheduled by OnUseItem would call BoostItem a second time.
    delayedClose_.Kill();
    GameController::BoostItem();
    MainController::ClosePopup(PopupType::BoostItems);
}

ENGINE_REGISTER(PanelPause)
ENGINE_REGISTER(PanelBoostItems)
} // namespace game
