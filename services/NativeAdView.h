#pragma once
// The component that holds one native ad of the native-ad service on a view (stores, panels, levels).
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "services/standin/Ads.h"

#include <memory>

namespace game {

class NativeAdView : public eng::Behaviour {
public:
    ENGINE_COMPONENT(NativeAdView, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<NativeAdView>&) {}

    void Awake() override;
    svc::NativeAdHolder& holder() { return *m_holder; }

private:
    std::unique_ptr<svc::NativeAdHolder> m_holder;
};

} // namespace game
