/*
 * Keeps the big picture hidden while a native ad loads, then reveals it if the ad has no icon half
 * a second after the load. Awake finds the ad view and subscribes to its load event; each load
 * restarts the cycle.
 */
#include "services/CheckLogo.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace game {


void CheckLogo::Awake() {
    if (!nativeAdHolder) {
        // An authored reference wins; otherwise this object is searched before its parents.
        NativeAdView* found = GetComponent<NativeAdView>();
        if (!found) found = GetComponentInParent<NativeAdView>();
        if (found) {
            nativeAdHolder = found;
            eng::Log::Info("Assigned NativeAdHolder at runtime");
        } else {
            eng::Log::Warning("CheckLogo on '{}' needs a native-ad holder assigned", name());
        }
    }
    if (NativeAdView* view = nativeAdHolder.get()) m_subs.Add(view->holder().adLoaded, this, &CheckLogo::OnNativeAdLoaded);
    SetBigPictureAlpha(0);
    // A leftover icon would make the later hasIcon() check pass for an ad that brought none.
    if (NativeAdView* view = nativeAdHolder.get(); view && view->holder().hasIcon()) view->holder().ClearIcon();
}

void CheckLogo::OnDestroy() { m_subs.Clear(); }

void CheckLogo::OnNativeAdLoaded() {
    if (!nativeAdHolder) return;
    SetBigPictureAlpha(0);
    StartRoutine(CheckAdLogoCreative());
}

eng::Routine CheckLogo::CheckAdLogoCreative() {
    co_await eng::Wait::Seconds{kIconWaitSeconds};
    // Looked up again because the view may have been destroyed during the wait.
    NativeAdView* view = nativeAdHolder.get();
    if (!view) co_return;
    if (!view->holder().hasIcon()) {
        SetBigPictureAlpha(1);
        // Alpha has no visible effect on an inactive object, so it is activated too.
        if (eng::CanvasGroup* g = bigImgCanvasGrp.get(); g && !g->gameObject().activeSelf())
            g->gameObject().SetActive(true);
    } else {
        SetBigPictureAlpha(0);
    }
}

void CheckLogo::SetBigPictureAlpha(float alpha) {
    if (eng::CanvasGroup* g = bigImgCanvasGrp.get()) g->setAlpha(alpha);
}

ENGINE_REGISTER(CheckLogo)
} // namespace game
