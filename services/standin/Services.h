#pragma once
// Where the game finds its outside services. On this build every slot holds a stand-in until
// something else is installed; tests call UseStandins() for a clean set.
#include "services/standin/Ads.h"
#include "services/standin/Analytics.h"
#include "services/standin/DeviceServices.h"

#include <memory>

namespace svc {

class Services {
public:
    static AdMediation& ads();
    static ConsentService& consent();
    static AppOpenAds& appOpenAds();
    static HeaderBidding& headerBidding();
    static Analytics& analytics();
    static RemoteConfigService& remoteConfig();
    static Attribution& attribution();
    static PushMessaging& push();
    static Social& social();
    static LocalNotifications& notifications();
    static InAppReview& review();
    static InAppUpdate& update();
    static Vibration& vibration();
    static UrlOpener& urls();
    // One per view that shows them.
    static std::unique_ptr<NativeAdHolder> CreateNativeAdHolder();
    static std::unique_ptr<WebView> CreateWebView();

    static void Install(std::unique_ptr<AdMediation> s);
    static void Install(std::unique_ptr<ConsentService> s);
    static void Install(std::unique_ptr<AppOpenAds> s);
    static void Install(std::unique_ptr<HeaderBidding> s);
    static void Install(std::unique_ptr<Analytics> s);
    static void Install(std::unique_ptr<RemoteConfigService> s);
    static void Install(std::unique_ptr<Attribution> s);
    static void Install(std::unique_ptr<PushMessaging> s);
    static void Install(std::unique_ptr<Social> s);
    static void Install(std::unique_ptr<LocalNotifications> s);
    static void Install(std::unique_ptr<InAppReview> s);
    static void Install(std::unique_ptr<InAppUpdate> s);
    static void Install(std::unique_ptr<Vibration> s);
    static void Install(std::unique_ptr<UrlOpener> s);

    // A fresh stand-in in every slot; the call record and the script are cleared too.
    static void UseStandins();
};

} // namespace svc
