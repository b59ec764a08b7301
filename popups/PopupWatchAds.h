#pragma once
// Coins for a rewarded video, opened over the skin store when a purchase lacks coins.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

namespace game {

class PopupWatchAds : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupWatchAds, eng::Behaviour)
    eng::Ref<eng::Button> m_buttonWatch, m_buttonClose;
    static void DeclareFields(eng::FieldSet<PopupWatchAds>& f) {
        ENGINE_FIELDS(f, m_buttonWatch, m_buttonClose);
    }
    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void WatchAdsOnclick();
    void CloseOnclick();

private:
    bool m_paid = false;
    eng::Subscriptions m_subs;
};

} // namespace game
