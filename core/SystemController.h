#pragma once
// The start-up hub and the run-time flags shared across folders.
//
// Hub convention (every hub follows it): static events only; a raise runs the handlers at once in
// subscription order and does nothing without subscribers; a wrapper that changes the data model
// does so before it raises.
#include "engine/event/Event.h"

#include <string>

namespace game {

struct SystemVariable {
    static inline bool firebaseReady = false;
    static inline bool updateReady = false;
};

class SystemController {
public:
    SystemController() = delete;

    static inline eng::Event<> initAppOpenEvent;
    static inline eng::Event<> initBundleEvent;
    static inline eng::Event<> initFirebaseEvent;
    static inline eng::Event<> initAppsflyerEvent;
    static inline eng::Event<> initAdsEvent;
    static inline eng::Event<> initFacebookEvent;
    static inline eng::Event<> loadingCompleteEvent;
    static inline eng::Event<> initInappUpdateEvent;
    static inline eng::Event<> doUpdateEvent;
    static inline eng::Event<> configLoadedEvent;
    static inline eng::Event<bool> activeLoadingEvent;
    static inline eng::Event<std::string> noticeEvent;

    static void InitAppOpen() { initAppOpenEvent.Raise(); }
    static void InitBundle() { initBundleEvent.Raise(); }
    static void InitFirebase() { initFirebaseEvent.Raise(); }
    static void InitAppsflyer() { initAppsflyerEvent.Raise(); }
    static void InitAds() { initAdsEvent.Raise(); }
    static void InitFacebook() { initFacebookEvent.Raise(); }
    static void LoadingComplete() { loadingCompleteEvent.Raise(); }
    static void InitInappUpdate() { initInappUpdateEvent.Raise(); }
    static void DoUpdate() { doUpdateEvent.Raise(); }
    static void LoadConfigSuccess() { configLoadedEvent.Raise(); }
    static void ActiveLoading(bool active) { activeLoadingEvent.Raise(active); }
    static void ShowNotice(const std::string& message) { noticeEvent.Raise(message); }
    static void CancelUpdate() { SystemVariable::updateReady = false; }

    // Drops every subscription (tests, and a clean restart of the game).
    static void ClearAll();
};

} // namespace game
