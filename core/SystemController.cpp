#include "core/SystemController.h"

namespace game {

void SystemController::ClearAll() {
    for (eng::Event<>* e : {&initAppOpenEvent, &initBundleEvent, &initFirebaseEvent, &initAppsflyerEvent, &initAdsEvent,
                            &initFacebookEvent, &loadingCompleteEvent, &initInappUpdateEvent, &doUpdateEvent,
                            &configLoadedEvent})
        e->Clear();
    activeLoadingEvent.Clear();
    noticeEvent.Clear();
}

} // namespace game
