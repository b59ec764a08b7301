#pragma once
// The component that holds one native ad of the native-ad service on a view (stores, panels, levels).
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "services/standin/Ads.h"

#include <memory>

namespace game {

class NativeAdView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(NativeAdView, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<NativeAdView>&) {}

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    svc::NativeAdHolder& holder() { return *m_holder; }

    // A loaded ad shown on the view makes an impression; a tap on it is a click.
    eng::Event<> impression, clicked;
    void HideAd() { m_hidden = true; }
    void ShowAd() { m_hidden = false; }
    bool adHidden() const { return m_hidden; }
    void FetchNow();
    // The view loads a new ad when it comes into sight; called by a view in sight, that is now.
    void RearmFetchInView() { FetchNow(); }
    void Click() { clicked.Raise(); }
    int fetches() const { return m_fetches; }

private:
    std::unique_ptr<svc::NativeAdHolder> m_holder;
    eng::Subscriptions m_subs;
    bool m_hidden = false;
    int m_fetches = 0;
};

} // namespace game
