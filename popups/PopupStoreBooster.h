#pragma once
// The booster store: three offers of boosters earned by rewarded videos. Each offer's watched
// count is saved, so it can be completed over several visits; a completed offer is sold out until
// the offers renew, which happens on the first opening of each new day (by the store's own date).
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace game {

class PopupStoreBooster;

class BoosterItemUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BoosterItemUI, eng::Behaviour)
    BoosterType m_type = BoosterType::GoldPotion;
    int m_condition = 1;  // videos needed
    int m_value = 1;      // boosters given
    eng::Ref<eng::Text> m_nameText, m_conditionText, m_valueText;
    eng::Ref<eng::GameObject> m_soldOutText;
    eng::Ref<eng::Button> m_getButton;
    eng::Ref<eng::Image> m_getProcess, m_mask;
    eng::Ref<eng::GameObject> m_icon;  // copies of it fly off when the offer is claimed
    static void DeclareFields(eng::FieldSet<BoosterItemUI>& f);

    void Awake() override;
    void OnDestroy() override;
    void Init(bool soldOut, int index, PopupStoreBooster* store);
    void GetOnClick();
    void WatchAdsComplete();
    int adsCounter() const { return m_adsCounter; }
    bool soldOut() const { return m_soldOut; }

private:
    void Claim(bool needToAddAmount);
    void FlyIcons();
    void SaveAmount(int value);
    eng::Tween m_fill;
    int m_adsCounter = 0, m_index = 0;
    bool m_soldOut = false;
    PopupStoreBooster* m_store = nullptr;
    eng::Subscriptions m_subs;
};

class PopupStoreBooster : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupStoreBooster, eng::Behaviour)
    static constexpr const char* KEY_DAY = "booster-store-time";
    static constexpr const char* kPlacement = "WATCH_AD_BUY_BOOSTER";
    static const char* AnalyticsName(int index);

    std::vector<eng::Ref<BoosterItemUI>> m_items;
    eng::Ref<eng::GameObject> m_liveObj;
    eng::Ref<eng::Text> m_heartText;
    eng::Ref<eng::Button> m_buttonBack;
    eng::Ref<eng::GameObject> m_destination;  // where claimed boosters fly
    static void DeclareFields(eng::FieldSet<PopupStoreBooster>& f);

    // Clears the sold-out list and the three counters (and saves).
    static void Renew();
    // Renews once a day after the day stored with the last renewal; a clock set back renews nothing.
    static void RenewIfNewDay();

    void Awake() override;
    void OnDestroy() override;
    void UpdateSoldOut(int claimedIndex);
    void BackOnClick();

private:
    eng::Subscriptions m_subs;
};

} // namespace game
