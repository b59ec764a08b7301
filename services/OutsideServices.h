#pragma once
// What the game's services ask of the outside world: ad mediation, consent and app-open ads,
// analytics and attribution, the store's review and update flows, local notifications, the
// social, push, header-bidding and web-view services, and opening an address.
// Each is reached through OutsideServices; a slot left empty means the service is absent on this
// device, and every caller logs and skips. Callbacks must arrive on the main thread.
#include "engine/event/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

using TextMap = std::map<std::string, std::string>;

// ---- Ad mediation ----

struct AdSize {
    float width = 0;   // density-independent points
    float height = 0;
};

struct AdInfo {
    std::optional<AdSize> size;
};

// One impression as the mediation service reports it (revenue may be missing).
struct ImpressionData {
    std::string adNetwork;
    std::string mediationAdUnitName;
    std::string instanceName;
    std::string adFormat;
    std::string country;
    std::string placement;
    std::string precision;
    std::optional<double> revenue;
};

class IFullScreenAd {
public:
    struct Callbacks {
        std::function<void()> loaded;
        std::function<void(const std::string&)> loadFailed;
        std::function<void()> displayed;
        std::function<void(const std::string&)> displayFailed;
        std::function<void()> rewarded;  // rewarded ads only
        std::function<void()> closed;
    };
    virtual ~IFullScreenAd() = default;
    virtual void SetCallbacks(Callbacks cb) = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& placement) = 0;
};

struct BannerOptions {
    bool adaptiveFullWidth = false;  // else the service's standard size
    bool bottomCentre = true;
    bool displayOnLoad = false;
    bool respectSafeArea = false;
};

class IBannerAd {
public:
    struct Callbacks {
        std::function<void(const AdInfo*)> loaded;
        std::function<void(const std::string&)> loadFailed;
    };
    virtual ~IBannerAd() = default;
    virtual void SetCallbacks(Callbacks cb) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;
    // The service's own name, as reported with ad revenue.
    virtual std::string Name() const = 0;
    virtual void SetPauseGameOnFullScreen(bool pause) = 0;
    virtual void Initialize(const std::string& appKey, std::function<void(bool adQualityEnabled)> succeeded,
                            std::function<void(const std::string& error)> failed) = 0;
    // Null data: the service reported an impression without details.
    virtual void SetImpressionHandler(std::function<void(const ImpressionData*)> handler) = 0;
    virtual std::unique_ptr<IFullScreenAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IFullScreenAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<IBannerAd> CreateBanner(const std::string& adUnitId, const BannerOptions& options) = 0;
};

// ---- Consent and app-open ads ----

class IConsent {
public:
    virtual ~IConsent() = default;
    // done(error): no error on success.
    virtual void UpdateConsentInfo(std::function<void(std::optional<std::string> error)> done) = 0;
    virtual void LoadAndShowFormIfRequired(std::function<void(std::optional<std::string> error)> dismissed) = 0;
    virtual bool CanRequestAds() const = 0;
};

class IAppOpenAd {
public:
    struct Callbacks {
        std::function<void()> opened;
        std::function<void()> closed;
        std::function<void(const std::string&)> failedToOpen;
    };
    virtual ~IAppOpenAd() = default;
    virtual void SetCallbacks(Callbacks cb) = 0;
    virtual void Show() = 0;
};

class IAppOpenAds {
public:
    virtual ~IAppOpenAds() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    // Either the ad or an error message.
    virtual void Load(const std::string& adUnitId,
                      std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<std::string> error)> done) = 0;
};

// ---- Analytics and attribution ----

struct AnalyticsParam {
    std::string name;
    std::variant<long long, double, std::string> value;
    bool operator==(const AnalyticsParam&) const = default;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    // No parameter array when params is null.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParam>* params) = 0;
};

class IConversionListener {
public:
    virtual ~IConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void SendEvent(const std::string& name, const TextMap& values) = 0;
    virtual void LogAdRevenue(const std::string& networkName, const std::string& mediationNetwork,
                              const std::string& currency, double amount, const TextMap& extra) = 0;
    virtual void SetHost(const std::string& prefix, const std::string& host) = 0;
    virtual void SetDebug(bool on) = 0;
    virtual void Init(const std::string& devKey, const std::string& appId, IConversionListener* listener) = 0;
    virtual void StartTracking() = 0;
    virtual void LogText(const std::string& label, const std::string& text) = 0;
    virtual TextMap CallbackTextToMap(const std::string& text) = 0;
};

// ---- Store flows ----

// Error codes of the store's flows go by name; this one means success.
inline constexpr const char* kStoreNoError = "NoError";

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual void RequestReviewInfo(std::function<void(const std::string& errorCode)> done) = 0;
    virtual void LaunchReviewFlow(std::function<void(const std::string& errorCode)> done) = 0;
};

struct UpdateInfo {
    bool success = false;
    bool updateAvailable = false;
    std::string errorCode = kStoreNoError;
};

struct UpdateOptions {
    bool immediate = true;
    bool allowAssetPackDeletion = true;
};

class IUpdateService {
public:
    virtual ~IUpdateService() = default;
    virtual void RequestUpdateInfo(std::function<void(const UpdateInfo&)> done) = 0;
    virtual void StartUpdate(const UpdateOptions& options, std::function<void(const std::string& errorCode)> done) = 0;
    virtual void CompleteUpdate(std::function<void(const std::string& errorCode)> done) = 0;
};

// ---- Local notifications ----

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct LocalNotification {
    std::string title;
    std::string text;
    double fireTimeUnix = 0;       // first fire time
    double repeatIntervalSeconds = 0;
};

enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

class INotifications {
public:
    virtual ~INotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual NotificationStatus GetStatus(int id) = 0;
    virtual void Send(const LocalNotification& notification, int id, const std::string& channelId) = 0;
};

// ---- Bridges ----

class ISocial {
public:
    virtual ~ISocial() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;
    eng::Event<const std::string& /*token*/> tokenReceived;
    eng::Event<const std::string& /*sender*/> messageReceived;
};

class IHeaderBidding {
public:
    virtual ~IHeaderBidding() = default;
    // Empty store address: none set.
    virtual void SetApplicationInfo(const std::string& storeUrl) = 0;
};

class IWebView {
public:
    virtual ~IWebView() = default;
    virtual bool IsInitialized() const = 0;
    // Returns the identity of the page now loaded; messages name the page they came from.
    virtual std::string LoadHTML(const std::string& html) = 0;
    virtual void PostMessage(const std::string& text) = 0;
    eng::Event<const std::string& /*page*/, const std::string& /*message*/> messageEmitted;
};

class ISystemShell {
public:
    virtual ~ISystemShell() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

// Where the game finds each outside service. The app (or a test) fills the slots.
struct OutsideServices {
    static inline IAdMediation* ads = nullptr;
    static inline IConsent* consent = nullptr;
    static inline IAppOpenAds* appOpen = nullptr;
    static inline IAnalytics* analytics = nullptr;
    static inline IAttribution* attribution = nullptr;
    static inline IReviewService* review = nullptr;
    static inline IUpdateService* update = nullptr;
    static inline INotifications* notifications = nullptr;
    static inline ISocial* social = nullptr;
    static inline IPushMessaging* push = nullptr;
    static inline IHeaderBidding* headerBidding = nullptr;
    static inline ISystemShell* shell = nullptr;

    static void Clear() {
        ads = nullptr; consent = nullptr; appOpen = nullptr; analytics = nullptr; attribution = nullptr;
        review = nullptr; update = nullptr; notifications = nullptr; social = nullptr; push = nullptr;
        headerBidding = nullptr; shell = nullptr;
    }
};

} // namespace game
