/*
 * Creates the ad holder once, on Awake, and raises impression each time that holder reports a
 * loaded ad.
 */
#include "services/NativeAdView.h"

#include "services/standin/Services.h"

namespace game {


void NativeAdView::Awake() {
    if (!m_holder) m_holder = svc::Services::CreateNativeAdHolder();
    m_subs.Add(m_holder->adLoaded, [this] { impression.Raise(); });
}

void NativeAdView::FetchNow() {
    ++m_fetches;
    m_holder->Load();
}

ENGINE_REGISTER(NativeAdView)
} // namespace game
