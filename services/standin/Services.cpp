#include "services/standin/Services.h"

#include "services/standin/Standins.h"

namespace svc {
namespace {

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
Slots& S() {
    static Slots s;
    return s;
}

// The slot's service, a stand-in until something else was installed.
template <typename Standin, typename I> I& Get(std::unique_ptr<I>& slot) {
    if (!slot) slot = std::make_unique<Standin>();
    return *slot;
}

} // namespace

AdMediation& Services::ads() { return Get<StandinAdMediation>(S().ads); }
ConsentService& Services::consent() { return Get<StandinConsent>(S().consent); }
AppOpenAds& Services::appOpenAds() { return Get<StandinAppOpenAds>(S().appOpen); }
HeaderBidding& Services::headerBidding() { return Get<StandinHeaderBidding>(S().headerBidding); }
Analytics& Services::analytics() { return Get<StandinAnalytics>(S().analytics); }
RemoteConfigService& Services::remoteConfig() { return Get<StandinRemoteConfig>(S().remote); }
Attribution& Services::attribution() { return Get<StandinAttribution>(S().attribution); }
PushMessaging& Services::push() { return Get<StandinPushMessaging>(S().push); }
Social& Services::social() { return Get<StandinSocial>(S().social); }
LocalNotifications& Services::notifications() { return Get<StandinNotifications>(S().notifications); }
InAppReview& Services::review() { return Get<StandinReview>(S().review); }
InAppUpdate& Services::update() { return Get<StandinUpdate>(S().update); }
Vibration& Services::vibration() { return Get<StandinVibration>(S().vibration); }
UrlOpener& Services::urls() { return Get<StandinUrlOpener>(S().urls); }

std::unique_ptr<NativeAdHolder> Services::CreateNativeAdHolder() { return std::make_unique<StandinNativeAdHolder>(); }
std::unique_ptr<WebView> Services::CreateWebView() { return std::make_unique<StandinWebView>(); }

void Services::Install(std::unique_ptr<AdMediation> s) { S().ads = std::move(s); }
void Services::Install(std::unique_ptr<ConsentService> s) { S().consent = std::move(s); }
void Services::Install(std::unique_ptr<AppOpenAds> s) { S().appOpen = std::move(s); }
void Services::Install(std::unique_ptr<HeaderBidding> s) { S().headerBidding = std::move(s); }
void Services::Install(std::unique_ptr<Analytics> s) { S().analytics = std::move(s); }
void Services::Install(std::unique_ptr<RemoteConfigService> s) { S().remote = std::move(s); }
void Services::Install(std::unique_ptr<Attribution> s) { S().attribution = std::move(s); }
void Services::Install(std::unique_ptr<PushMessaging> s) { S().push = std::move(s); }
void Services::Install(std::unique_ptr<Social> s) { S().social = std::move(s); }
void Services::Install(std::unique_ptr<LocalNotifications> s) { S().notifications = std::move(s); }
void Services::Install(std::unique_ptr<InAppReview> s) { S().review = std::move(s); }
void Services::Install(std::unique_ptr<InAppUpdate> s) { S().update = std::move(s); }
void Services::Install(std::unique_ptr<Vibration> s) { S().vibration = std::move(s); }
void Services::Install(std::unique_ptr<UrlOpener> s) { S().urls = std::move(s); }

void Services::UseStandins() {
    S() = Slots{};
    Calls::Clear();
    Script::Reset();
}

} // namespace svc
