#include "services/standin/Services.h"

#include "services/standin/Standins.h"

namespace svc {
namespace {

// Each slot owns its service. Null means that nothing has been requested or installed since the
// last reset.
struct Slots {
    std::unique_ptr<AdMediation> ads;
    std::unique_ptr<ConsentService> consent;
    std::unique_ptr<AppOpenAds> appOpen;
    std::unique_ptr<HeaderBidding> headerBidding;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<RemoteConfigService> remote;
    std::unique_ptr<Attribution> attribution;
    std::unique_ptr<PushMessaging> push;
    std::unique_ptr<Social> social;
    std::unique_ptr<LocalNotifications> notifications;
    std::unique_ptr<InAppReview> review;
    std::unique_ptr<InAppUpdate> update;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<UrlOpener> urls;
};
Slots& slots() {
    static Slots s;
    return s;
}

// The slot's service, a stand-in until something else was installed.
template <typename Standin, typename I> I& Get(std::unique_ptr<I>& slot) {
    if (!slot) slot = std::make_unique<Standin>();
    return *slot;
}

} // namespace

// The returned reference is valid only until Install or UseStandins replaces the slot's object, so
// ask again after either instead of keeping it.
AdMediation& Services::ads() { return Get<StandinAdMediation>(slots().ads); }
ConsentService& Services::consent() { return Get<StandinConsent>(slots().consent); }
AppOpenAds& Services::appOpenAds() { return Get<StandinAppOpenAds>(slots().appOpen); }
HeaderBidding& Services::headerBidding() { return Get<StandinHeaderBidding>(slots().headerBidding); }
Analytics& Services::analytics() { return Get<StandinAnalytics>(slots().analytics); }
RemoteConfigService& Services::remoteConfig() { return Get<StandinRemoteConfig>(slots().remote); }
Attribution& Services::attribution() { return Get<StandinAttribution>(slots().attribution); }
PushMessaging& Services::push() { return Get<StandinPushMessaging>(slots().push); }
Social& Services::social() { return Get<StandinSocial>(slots().social); }
LocalNotifications& Services::notifications() { return Get<StandinNotifications>(slots().notifications); }
InAppReview& Services::review() { return Get<StandinReview>(slots().review); }
InAppUpdate& Services::update() { return Get<StandinUpdate>(slots().update); }
Vibration& Services::vibration() { return Get<StandinVibration>(slots().vibration); }
UrlOpener& Services::urls() { return Get<StandinUrlOpener>(slots().urls); }

// The caller owns the result, and two calls give two independent objects that UseStandins does not
// touch.
std::unique_ptr<NativeAdHolder> Services::CreateNativeAdHolder() { return std::make_unique<StandinNativeAdHolder>(); }
std::unique_ptr<WebView> Services::CreateWebView() { return std::make_unique<StandinWebView>(); }

// The pointer's type selects the overload, and a unique_ptr to a derived class converts to its
// interface. A class implementing two of these interfaces would be ambiguous, so it must be
// converted to one of them first. The service previously in the slot is destroyed here.
void Services::Install(std::unique_ptr<AdMediation> s) { slots().ads = std::move(s); }
void Services::Install(std::unique_ptr<ConsentService> s) { slots().consent = std::move(s); }
void Services::Install(std::unique_ptr<AppOpenAds> s) { slots().appOpen = std::move(s); }
void Services::Install(std::unique_ptr<HeaderBidding> s) { slots().headerBidding = std::move(s); }
void Services::Install(std::unique_ptr<Analytics> s) { slots().analytics = std::move(s); }
void Services::Install(std::unique_ptr<RemoteConfigService> s) { slots().remote = std::move(s); }
void Services::Install(std::unique_ptr<Attribution> s) { slots().attribution = std::move(s); }
void Services::Install(std::unique_ptr<PushMessaging> s) { slots().push = std::move(s); }
void Services::Install(std::unique_ptr<Social> s) { slots().social = std::move(s); }
void Services::Install(std::unique_ptr<LocalNotifications> s) { slots().notifications = std::move(s); }
void Services::Install(std::unique_ptr<InAppReview> s) { slots().review = std::move(s); }
void Services::Install(std::unique_ptr<InAppUpdate> s) { slots().update = std::move(s); }
void Services::Install(std::unique_ptr<Vibration> s) { slots().vibration = std::move(s); }
void Services::Install(std::unique_ptr<UrlOpener> s) { slots().urls = std::move(s); }

void Services::UseStandins() {
    slots() = Slots{};
    Calls::Clear();
    Script::Reset();
}

} // namespace svc
