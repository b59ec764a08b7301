/*
 * Declares one concrete class per service interface, so game code can work through the interfaces
 * while tests also reach the extra methods that inject events or expose stored state. Classes that
 * answer later own a Lifetime, on which their callbacks are queued. Results therefore arrive after
 * the requesting call has returned, and flags such as initialized() change only then. Classes
 * without a Lifetime do all their work inside the call.
 */
#pragma once
// The desktop stand-ins for every outside service. Each records its calls (Calls) and answers as the
// script says (Script); the defaults make everything succeed: ads load and pay out, consent allows
// ads, analytics is available, fetches succeed.
#include "services/standin/Ads.h"
#include "services/standin/Analytics.h"
#include "services/standin/DeviceServices.h"
#include "services/standin/Script.h"

#include <map>
#include <memory>
#include <vector>

namespace svc {

// Factory for the ads and source of the revenue events. The creation methods do not check
// initialized(), so ads can be made and loaded before initialisation has finished.
class StandinAdMediation : public AdMediation {
public:
    std::string name() const override { return "Standin"; }
    void SetPauseGameOnFullscreen(bool pause) override;
    void Initialize(const std::string& appKey) override;
    bool initialized() const override { return initialized_; }
    std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, const BannerOptions& options) override;
    // Raised by the ads on each display.
    void ReportImpression(const std::string& adUnitId, const std::string& format, const std::string& placement);

private:
    // Turns true on the frame a scripted success arrives, and nothing turns it back.
    bool initialized_ = false;
    // Also watched by the full-screen ads, to learn whether this object still exists before they
    // report to it.
    Lifetime life_;
};

// Both requests pass the scripted text to their callback on a later frame, while CanRequestAds
// answers immediately. The three are independent: neither request changes what CanRequestAds
// returns.
class StandinConsent : public ConsentService {
public:
    void RequestInfoUpdate(std::function<void(const std::string&)> done) override;
    void LoadAndShowFormIfRequired(std::function<void(const std::string&)> done) override;
    bool CanRequestAds() const override;

private:
    Lifetime life_;
};

// Load hands over a new ad object on success and an error otherwise. Initialize sets no flag, so
// Load does not depend on it.
class StandinAppOpenAds : public AppOpenAds {
public:
    void Initialize(std::function<void()> done) override;
    void Load(const std::string& adUnitId, std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> done) override;

private:
    Lifetime life_;
};

// Records the call and keeps nothing, hence no Lifetime.
class StandinHeaderBidding : public HeaderBidding {
public:
    void SetAppInfo(const std::string& storeUrl) override;
};

// Holds just the icon flag instead of a real picture. Load, ClearIcon and SetIconLater all write
// it, so the last one to take effect wins.
class StandinNativeAdHolder : public NativeAdHolder {
public:
    void Load() override;
    bool hasIcon() const override { return icon_; }
    void ClearIcon() override;
    // The icon picture arrives late (a test of the fallback picture).
    void SetIconLater(int frames);

private:
    bool icon_ = false;
    Lifetime life_;
};

// Events go to the call record only. The availability given to CheckDependencies is not stored,
// and LogEvent records whatever that answer was.
class StandinAnalytics : public Analytics {
public:
    void CheckDependencies(std::function<void(bool)> done) override;
    void LogEvent(const std::string& name, const std::optional<std::vector<AnalyticsParam>>& params) override;

private:
    Lifetime life_;
};

// The server is the script's "remote.values" object, or the JSON file that "remote.file" names.
class StandinRemoteConfig : public RemoteConfigService {
public:
    void SetDefaults(const std::map<std::string, RemoteValue>& defaults) override;
    void Fetch(double cacheAgeSeconds, std::function<void(bool)> done) override;
    void Activate(std::function<void(bool)> done) override;
    std::int64_t GetLong(const std::string& key) const override;
    bool GetBool(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    std::optional<std::string> GetValue(const std::string& key) const override;

private:
    // Shared by all getters, so they agree on which table a key comes from; null means that
    // neither has it.
    const Json* Find(const std::string& key) const;
    // All three tables must stay JSON objects, because the lookup by key relies on it.
    Json defaults_ = Json::object();
    // Result of the last successful fetch, invisible to the getters until activated.
    Json fetched_ = Json::object();
    Json active_ = Json::object();
    // True between a successful fetch and the next activation.
    bool fetchedNew_ = false;
    Lifetime life_;
};

// Init has to come before Start, which does nothing while no listener is set. The other calls are
// recorded whether or not Init has run.
class StandinAttribution : public Attribution {
public:
    void SetHost(const std::string& prefix, const std::string& name) override;
    void SetDebug(bool on) override;
    void Init(const std::string& devKey, const std::string& appId, ConversionListener* listener) override;
    void Start() override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const AdRevenue& revenue) override;
    void Log(const std::string& label, const std::string& text) override;
    std::map<std::string, std::string> CallbackDataToMap(const std::string& text) const override;

private:
    // Borrowed from the caller of Init and null until then.
    ConversionListener* listener_ = nullptr;
    Lifetime life_;
};

// The script's "push.token" (a text) and "push.messages" (a list of {"from": ..., "data": {...}})
// arrive on the first frames after the service is first asked for.
class StandinPushMessaging : public PushMessaging {
public:
    StandinPushMessaging();
    // Delivered on a later frame, as the service would.
    void SendToken(const std::string& token);
    // Takes a copy into the queued callback, so the caller's message need not outlive the call.
    void SendMessage(const PushMessage& m);

private:
    Lifetime life_;
};

// IsInitialized stays false until the callback of Init is due. ActivateApp does not enforce that
// order; it only records the flag.
class StandinSocial : public Social {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

private:
    bool initialized_ = false;
    Lifetime life_;
};

// Needs no Lifetime, as each call finishes at once. Nothing is shown on the desktop; sent
// notifications stay in a map for inspection.
class StandinNotifications : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override;
    NotificationStatus GetStatus(int id) const override;
    void Send(const Notification& n) override;
    const std::map<int, Notification>& scheduled() const { return scheduled_; }
    const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

private:
    // Keyed by notification id, so there is at most one entry per id. No method removes entries.
    std::map<int, Notification> scheduled_;
    std::map<std::string, NotificationChannel> channels_;
};

// The two steps are not linked: LaunchReviewFlow answers from its own script key even if no review
// info was requested.
class StandinReview : public InAppReview {
public:
    void RequestReviewInfo(std::function<void(const StoreError&)> done) override;
    void LaunchReviewFlow(std::function<void(const StoreError&)> done) override;

private:
    Lifetime life_;
};

// Each request draws its own scripted answer, and no update state is carried from one to the next.
// The update calls thus work even after a check that found nothing available.
class StandinUpdate : public InAppUpdate {
public:
    void RequestUpdateInfo(std::function<void(const UpdateInfo&)> done) override;
    void StartImmediateUpdate(bool allowAssetPackDeletion, std::function<void(const StoreError&)> done) override;
    void CompleteUpdate(std::function<void(const StoreError&)> done) override;

private:
    Lifetime life_;
};

// Traffic runs both ways: PostMessage stores what the game sends to the page, and EmitFromPage
// raises what the page would send back. No page is run, so a reply comes only when a test emits
// one.
class StandinWebView : public WebView {
public:
    void WhenInitialized(std::function<void()> done) override;
    void LoadHtml(const std::string& html) override;
    void PostMessage(const std::string& text) override;
    // The page sends a message to the game (delivered on a later frame).
    void EmitFromPage(const std::string& text);
    // A reference to the live list: later PostMessage calls show up in it.
    const std::vector<std::string>& posted() const { return posted_; }
    const std::string& html() const { return html_; }

private:
    std::vector<std::string> posted_;
    std::string html_;
    Lifetime life_;
};

// Availability comes from the script and does not gate Vibrate, which is recorded either way.
class StandinVibration : public Vibration {
public:
    bool HasVibrator() const override;
    void Vibrate(std::int64_t milliseconds) override;
    void Cancel() override;
};

class StandinUrlOpener : public UrlOpener {
public:
    void OpenURL(const std::string& url) override;
};

} // namespace svc
