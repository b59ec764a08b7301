#pragma once
// The start-up hub and the run-time flags shared across folders.
//
// Hub convention (every hub follows it): static events only, declared from the hub's list so that
// its reset clears every one; a raise runs the handlers at once in subscription order and does
// nothing without subscribers; a wrapper that changes the data model does so before it raises.
// Components add their handlers through an eng::Subscriptions they own.
#include "engine/event/EventList.h"

#include <string>

namespace game {

struct SystemVariable {
    static inline bool firebaseReady = false;
    static inline bool updateReady = false;
};

// Every event of SystemController, as X(name, argument types...). The class declares its events from
// this list and ClearAll clears them from it, so an event added here is reset between runs too.
#define SYSTEM_CONTROLLER_EVENTS(X)                                                                                    \
    X(initAppOpenEvent)                                                                                                \
    X(initBundleEvent)                                                                                                 \
    X(initFirebaseEvent)                                                                                               \
    X(initAppsflyerEvent)                                                                                              \
    X(initAdsEvent)                                                                                                    \
    X(initFacebookEvent)                                                                                               \
    X(loadingCompleteEvent)                                                                                            \
    X(initInappUpdateEvent)                                                                                            \
    X(doUpdateEvent)                                                                                                   \
    X(configLoadedEvent)                                                                                               \
    X(activeLoadingEvent, bool)                                                                                        \
    X(noticeEvent, std::string)

class SystemController {
public:
    SystemController() = delete;

    SYSTEM_CONTROLLER_EVENTS(ENG_HUB_EVENT)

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
