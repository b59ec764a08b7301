/*
 * Sells boosters for watched videos, with counts and sold-out marks that are renewed on a new day.
 * The store's Awake renews the day first, then loads the sold-out list and initialises the items
 * with it. Each finished video raises an item's saved count; when the count reaches the item's
 * condition, the item adds the boosters, reports itself to the store as sold out and plays its
 * icon flight. The animations carry no payment of their own when several videos are needed, so
 * closing the popup during them loses nothing.
 */
#include "popups/PopupStoreBooster.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/ui/RectTransform.h"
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
        // The first letter gets no space before it. Each later capital does, so "ABTest" would
        // read "A B Test".
        if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') out += ' ';
        out += name[i];
    }
    return out;
}
} // namespace

void BoosterItemUI::DeclareFields(eng::FieldSet<BoosterItemUI>& f) {
    ENGINE_FIELDS(f, m_type, m_condition, m_value, m_nameText, m_conditionText, m_valueText, m_soldOutText, m_getButton,
        m_getProcess, m_mask, m_icon);
}

void BoosterItemUI::Awake() { popui::Bind(m_subs, m_getButton, [this] { GetOnClick(); }); }
void BoosterItemUI::OnDestroy() {
    m_fill.Kill();
    m_subs.Clear();
}

void BoosterItemUI::Init(bool soldOut, int index, PopupStoreBooster* store) {
    m_soldOut = soldOut;
    m_index = index;
    m_store = store;
    // At least one video is needed, which also keeps the divisions by m_condition below from
    // dividing by zero.
    m_condition = std::max(1, m_condition);
    popui::SetText(m_nameText, Spaced(ToString(m_type)));
    popui::SetText(m_valueText, "x" + std::to_string(m_value));
    // A saved count may lie outside the range, for example 5 after the condition was set to 3; it
    // then shows as 3 of 3.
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
    // The index is copied for the callback, which reports by it without needing the item.
    const int index = m_index;
    popui::VideoReward(PopupStoreBooster::kPlacement, [self, index] {
        if (BoosterItemUI* item = self.get()) item->WatchAdsComplete();
        TrackingManager::WatchAdsBuyBooster(PopupStoreBooster::AnalyticsName(index));
    }, false);
}

void BoosterItemUI::WatchAdsComplete() {
    // Tested again because the video ends long after the click, and another one may have completed
    // the offer meanwhile.
    if (m_soldOut || m_adsCounter >= m_condition) return;
    ++m_adsCounter;
    // Saved with each video, so 2 of 3 is still there when the store is opened again the same day.
    PPC::SetAdsWatched(m_index, m_adsCounter);
    PrefStore::Save();
    popui::SetText(m_conditionText, popui::CountText(m_adsCounter, m_condition));
    // An offer for a single video has no progress to animate: it is paid and shown as sold at
    // once, and Claim adds the amount itself.
    if (m_condition < 2) {
        if (m_adsCounter >= m_condition) {
            PrefStore::Batch batch;
            m_soldOut = true;
            Claim(true);
            if (m_store) m_store->UpdateSoldOut(m_index);
        }
        return;
    }
    // After the second of three videos this is about 0.67, and the button returns when the bar has
    // filled. The last video gives 3 / 3, exactly 1, which leads to Claim instead.
    const float target = static_cast<float>(m_adsCounter) / m_condition;
    if (m_adsCounter >= m_condition) {
        // Paid at once; the bar and the flight only show it.
        PrefStore::Batch batch;
        m_soldOut = true;
        // The boosters are added here, so Claim is later called with false; passing true there
        // would pay twice.
        SaveAmount(m_value);
        if (m_store) m_store->UpdateSoldOut(m_index);
    }
    // Locked while the bar moves, so no new video is started from the button during that second.
    popui::SetInteractable(m_getButton, false);
    m_fill.Kill();
    eng::Ref<BoosterItemUI> self(this);
    m_fill = popui::AnimateFill(m_getProcess, target, 1.0f, [self, target] {
        BoosterItemUI* s = self.get();
        if (!s) return;
        if (target < 1)
            popui::SetInteractable(s->m_getButton, true);
        else
            s->Claim(false);
    });
}

// Turns the item into its sold-out look and starts the flight. The argument says whether the
// boosters are still to be added or were already added by WatchAdsComplete.
void BoosterItemUI::Claim(bool needToAddAmount) {
    {
        PrefStore::Batch batch;
        m_soldOut = true;
        SaveAmount(needToAddAmount ? m_value : 0);
    }
    popui::SetFill(m_getProcess, 1);
    popui::Show(m_getButton, false);
    popui::Show(m_soldOutText, true);
    if (eng::Image* mask = m_mask.get()) {
        eng::Ref<eng::Image> m(mask);
        // Fades from the present darkness to 0.5, the value Init gives a sold item at once.
        eng::Tweens::Float(mask->color().a, 0.5f, 1.0f, [m](float a) {
            if (eng::Image* i = m.get()) i->setColor({0, 0, 0, a});
        }).SetTarget(mask);
    }
    FlyIcons();
}

// Sends one copy of the icon per booster, so an offer of x3 sends three. Each lives about 2 to 3
// seconds: 0.5 to 1.5 scattering, 1 travelling and 0.5 fading. It is display only and changes no
// amount.
void BoosterItemUI::FlyIcons() {
    eng::GameObject* icon = m_icon.get();
    eng::GameObject* store = m_store ? &m_store->gameObject() : nullptr;
    eng::GameObject* dest = m_store ? m_store->m_destination.get() : nullptr;
    if (!icon || !store) return;
    for (int i = 0; i < m_value; ++i) {
        eng::GameObject* copy = eng::Templates::Clone(icon, {.parent = &transform()});
        if (!copy) return;
        copy->SetActive(true);
        copy->transform().setLocalScale({1, 1, 1});
        if (auto* rt = copy->GetComponent<eng::RectTransform>()) rt->setAnchoredPosition({0, 0});
        if (auto* img = copy->GetComponent<eng::Image>()) img->SetTint({1, 1, 1, 1});
        const eng::Vec3 scatter{static_cast<float>(eng::Random::Range(-200, 200)), static_cast<float>(eng::Random::Range(-200, 200)), 0};
        const float out = eng::Random::Range(0.5f, 1.5f);
        // The popup may close during the flight, so the callbacks hold references and look the
        // objects up again at each stage.
        eng::Ref<eng::GameObject> c(copy), st(store), to(dest);
        // Out to a random point by the offer, then over to where boosters are kept, then gone.
        eng::DOLocalMove(copy->transform(), copy->transform().localPosition() + scatter, out).OnComplete([c, st, to] {
            eng::GameObject* g = c.get();
            if (!g) return;
            if (eng::GameObject* s = st.get()) g->transform().SetParent(&s->transform(), true);
            // Without a destination the copy's own position is the target: it stays where it is
            // for that second, then fades.
            const eng::Vec3 target = to ? to->transform().position() : g->transform().position();
            eng::DOMove(g->transform(), target, 1.0f).OnComplete([c] {
                eng::GameObject* h = c.get();
                if (!h) return;
                // Growing and fading run side by side for half a second; the end of the fade
                // destroys the copy.
                eng::DOScale(h->transform(), eng::Vec3{1.5f, 1.5f, 1}, 0.5f);
                if (auto* img = h->GetComponent<eng::Image>()) {
                    eng::Ref<eng::Image> im(img);
                    eng::Tweens::Float(1, 0, 0.5f, [im](float a) {
                        if (eng::Image* i = im.get()) i->SetTint({1, 1, 1, a});
                    }).SetTarget(img).OnComplete([c] {
                        if (eng::GameObject* x = c.get()) eng::Destroy(x);
                    });
                } else {
                    eng::Destroy(h);
                }
            });
        });
    }
}

// Adds to the stored amount. With 0, as from Claim(false), the amount stays the same but the game
// controller is still told to refresh.
void BoosterItemUI::SaveAmount(int value) {
    PPC::SetBoosterAmount(m_type, PPC::GetBoosterAmount(m_type) + value);
    PrefStore::Save();
    GameController::UpdateSoldOutBooster();
}

const char* PopupStoreBooster::AnalyticsName(int index) {
    switch (index) {
    case 0: return "GOLD_POTION_1";
    case 1: return "GOLD_POTION_2";
    // Takes in index 2 and any other value.
    default: return "MAGNET";
    }
}

void PopupStoreBooster::DeclareFields(eng::FieldSet<PopupStoreBooster>& f) {
    ENGINE_FIELDS(f, m_items, m_liveObj, m_heartText, m_buttonBack, m_destination);
}

// Resets the counts of offers 0 to 2 together with the sold-out marks; a count left at its
// condition would keep GetOnClick from starting a video.
void PopupStoreBooster::Renew() {
    PrefStore::Batch batch;
    PrefStore::DeleteKey("sold-out-booster");
    for (int i = 0; i < 3; ++i) PPC::SetAdsWatched(i, 0);
    MainModel::soldOutBoosters.clear();
    PrefStore::Save();
}

void PopupStoreBooster::RenewIfNewDay() {
    auto c = popui::CheckDay(KEY_DAY);
    // A date earlier than the stored one, as after the clock was set back, renews nothing and
    // leaves the stored day in place.
    if (c == popui::DayCheck::Same || c == popui::DayCheck::Earlier) return;
    PrefStore::Batch batch;
    if (c != popui::DayCheck::None) Renew();  // the first opening ever has nothing to renew
    popui::StoreToday(KEY_DAY);
}

void PopupStoreBooster::Awake() {
    // Has to come before the list is read and the items are initialised, or they would show
    // yesterday's counts and marks.
    RenewIfNewDay();
    MainModel::soldOutBoosters = PPC::GetSoldOutList();
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (BoosterItemUI* item = m_items[i].get()) {
            bool sold = std::find(MainModel::soldOutBoosters.begin(), MainModel::soldOutBoosters.end(), i) != MainModel::soldOutBoosters.end();
            item->Init(sold, i, this);
        }
    popui::Show(m_liveObj, false);
    popui::SetText(m_heartText, std::to_string(MainModel::totalHeart));
    // The callback uses this popup directly, so the subscription must not outlive it; OnDestroy
    // clears it.
    m_subs.Add(MainController::updateHeartEvent, [this](int heart) { popui::SetText(m_heartText, std::to_string(heart)); });
    popui::Bind(m_subs, m_buttonBack, [this] { BackOnClick(); }, true);
}

void PopupStoreBooster::OnDestroy() { m_subs.Clear(); }

void PopupStoreBooster::UpdateSoldOut(int claimedIndex) {
    // Adds an index once at most, so a repeated report does not lengthen the saved list.
    if (std::find(MainModel::soldOutBoosters.begin(), MainModel::soldOutBoosters.end(), claimedIndex) == MainModel::soldOutBoosters.end())
        MainModel::soldOutBoosters.push_back(claimedIndex);
    PPC::SetSoldOutList(MainModel::soldOutBoosters);
    PrefStore::Save();
    popui::Show(m_liveObj, true);
}

void PopupStoreBooster::BackOnClick() {
    popui::Click();
    MainController::ClosePopup(PopupType::BoosterStore);
    // The interstitial is requested only when the store was opened in a level, and after the popup
    // was told to close.
    if (MainModel::currentSceneType == SceneType::Game) LevelAds::ShowInterstitial("INTERSTITIAL_CHECK_POINT_SHOP", nullptr);
}

ENGINE_REGISTER(BoosterItemUI)
ENGINE_REGISTER(PopupStoreBooster)
} // namespace game
