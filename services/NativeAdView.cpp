#include "services/NativeAdView.h"

#include "services/standin/Services.h"

namespace game {


void NativeAdView::Awake() {
    if (!m_holder) m_holder = svc::Services::CreateNativeAdHolder();
}

} // namespace game
