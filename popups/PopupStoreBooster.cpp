#include "popups/PopupStoreBooster.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "engine/platform/PrefStore.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "popups/PopupUi.h"
#include "services/TrackingManager.h"

#include <algorithm>

namespace game {

using eng::PrefStore;
using PPC = PlayerPrefController;

namespace {
// "GoldPotion" reads "Gold Potion".
std::string Spaced(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') out += ' ';
        out += name[i];
    }
    return out;
}
} // namespace

void BoosterItemUI::DeclareFields(eng::FieldSet<BoosterItemUI>& f) {
    f.Field("m_type", &BoosterItemUI::m_type)
        .Field("m_condition", &BoosterItemUI::m_condition)
        .Field("m_value", &BoosterItemUI::m_value)
        .Field("m_nameText", &BoosterItemUI::m_nameText)
        .Field("m_conditionText", &BoosterItemUI::m_conditionText)
        .Field("m_valueText", &BoosterItemUI::m_valueText)
        .Field("m_soldOutText", &BoosterItemUI::m_soldOutText)
        .Field("m_getButton", &BoosterItemUI::m_getButton)
        .Field("m_getProcess", &BoosterItemUI::m_getProcess)
        .Field("m_mask", &BoosterItemUI::m_mask);
}

void BoosterItemUI::Awake() { popui::Bind(m_subs, m_getButton, [this] { GetOnClick(); }); }
void BoosterItemUI::OnDestroy() { m_subs.Clear(); }

void BoosterItemUI::Init(bool soldOut, int index, PopupStoreBooster* store) {
    m_soldOut = soldOut;
    m_index = index;
    m_store = store;
    m_condition = std::max(1, m_condition);
    popui::SetText(m_nameText, Spaced(ToString(m_type)));
    popui::SetText(m_valueText, "x" + std::to_string(m_value));
    m_adsCounter = std::clamp(PPC::GetAdsWatched(index), 0, m_condition);
    popui::SetFill(m_getProcess, static_cast<float>(m_adsCounter) / m_condition);
    popui::SetText(m_conditionText, popui::CountText(m_adsCounter, m_condition));
    if (eng::Image* mask = m_mask.get()) mask->setColor({0, 0, 0, soldOut ? 0.5f : 0});
    popui::Show(m_getButton, !soldOut);
    popui::Show(m_soldOutText, soldOut);
}

void BoosterItemUI::GetOnClick() {
    if (m_soldOut || m_adsCounter >= m_condition) return;
    eng::Ref<BoosterItemUI> self(this);
    const int index = m_index;
    popui::VideoReward(PopupStoreBooster::kPlacement, [self, index] {
        if (BoosterItemUI* item = self.get()) item->WatchAdsComplete();
        TrackingManager::WatchAdsBuyBooster(PopupStoreBooster::AnalyticsName(index));
    }, false);
}

void BoosterItemUI::WatchAdsComplete() {
    if (m_soldOut || m_adsCounter >= m_condition) return;
    ++m_adsCounter;
    PPC::SetAdsWatched(m_index, m_adsCounter);
    PrefStore::Save();
    popui::SetText(m_conditionText, popui::CountText(m_adsCounter, m_condition));
    popui::SetFill(m_getProcess, static_cast<float>(m_adsCounter) / m_condition);
    if (m_adsCounter >= m_condition) Claim();
}

void BoosterItemUI::Claim() {
    PrefStore::Batch batch;
    m_soldOut = true;
    SaveAmount(m_value);
    if (m_store) m_store->UpdateSoldOut(m_index);
    popui::Show(m_getButton, false);
    popui::Show(m_soldOutText, true);
    if (eng::Image* mask = m_mask.get()) mask->setColor({0, 0, 0, 0.5f});
}

void BoosterItemUI::SaveAmount(int value) {
    PPC::SetBoosterAmount(m_type, PPC::GetBoosterAmount(m_type) + value);
    PrefStore::Save();
    GameController::UpdateSoldOutBooster();
}

const char* PopupStoreBooster::AnalyticsName(int index) {
    switch (index) {
    case 0: return "GOLD_POTION_1";
    case 1: return "GOLD_POTION_2";
    default: return "MAGNET";
    }
}

void PopupStoreBooster::DeclareFields(eng::FieldSet<PopupStoreBooster>& f) {
    f.Field("m_items", &PopupStoreBooster::m_items)
        .Field("m_liveObj", &PopupStoreBooster::m_liveObj)
        .Field("m_heartText", &PopupStoreBooster::m_heartText)
        .Field("m_buttonBack", &PopupStoreBooster::m_buttonBack);
}

void PopupStoreBooster::Renew() {
    PrefStore::Batch batch;
    PrefStore::DeleteKey("sold-out-booster");
    for (int i = 0; i < 3; ++i) PPC::SetAdsWatched(i, 0);
    MainModel::soldOutBoosters.clear();
    PrefStore::Save();
}

void PopupStoreBooster::RenewIfNewDay() {
    auto c = popui::CheckDay(KEY_DAY);
    if (c == popui::DayCheck::Same || c == popui::DayCheck::Earlier) return;
    PrefStore::Batch batch;
    if (c != popui::DayCheck::None) Renew();  // the first opening ever has nothing to renew
    popui::StoreToday(KEY_DAY);
}

void PopupStoreBooster::Awake() {
    RenewIfNewDay();
    MainModel::soldOutBoosters = PPC::GetSoldOutList();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (BoosterItemUI* item = m_items[i].get()) {
            bool sold = std::find(MainModel::soldOutBoosters.begin(), MainModel::soldOutBoosters.end(), i) != MainModel::soldOutBoosters.end();
            item->Init(sold, i, this);
        }
    popui::Show(m_liveObj, false);
    popui::SetText(m_heartText, std::to_string(MainModel::totalHeart));
    m_subs.Add(MainController::updateHeartEvent, [this](int heart) { popui::SetText(m_heartText, std::to_string(heart)); });
    popui::Bind(m_subs, m_buttonBack, [this] { BackOnClick(); }, true);
}

void PopupStoreBooster::OnDestroy() { m_subs.Clear(); }

void PopupStoreBooster::UpdateSoldOut(int claimedIndex) {
    if (std::find(MainModel::soldOutBoosters.begin(), MainModel::soldOutBoosters.end(), claimedIndex) == MainModel::soldOutBoosters.end())
        MainModel::soldOutBoosters.push_back(claimedIndex);
    PPC::SetSoldOutList(MainModel::soldOutBoosters);
    PrefStore::Save();
    popui::Show(m_liveObj, true);
}

void PopupStoreBooster::BackOnClick() {
    popui::Click();
    MainController::ClosePopup(PopupType::BoosterStore);
    if (MainModel::currentSceneType == SceneType::Game) LevelAds::ShowInterstitial("INTERSTITIAL_CHECK_POINT_SHOP", nullptr);
}

ENGINE_REGISTER(BoosterItemUI)
ENGINE_REGISTER(PopupStoreBooster)
} // namespace game
