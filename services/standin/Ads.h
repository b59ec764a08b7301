#pragma once
// What the game asks of the ad services: the mediation (rewarded, interstitial, banner, revenue),
// the user-consent form, app-open ads, header bidding and native-ad views. Every event is raised on
// the main thread, on a later frame than the call that caused it.
#include "engine/event/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace svc {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdSize {
    float width = 0, height = 0;  // density-independent points
};

struct AdInfo {
    std::string adUnitId;
    std::string adFormat;      // "REWARDED", "INTER", "BANNER"
    std::string networkName;
    std::string placement;
    std::optional<AdSize> size;  // banners
};

// One impression as the mediation reports it for revenue tracking.
struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;        // the mediation's ad unit name
    std::string instanceName;
    std::string adFormat;
    std::string country;
    std::string placement;
    std::string precision;
    std::optional<double> revenue;  // none when the network reported nothing
};

class FullscreenAd {
public:
    virtual ~FullscreenAd() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void Load() = 0;
    virtual bool IsReady() const = 0;
    virtual void Show(const std::string& placement) = 0;

    eng::Event<const AdInfo&> loaded;
    eng::Event<const AdError&> loadFailed;
    eng::Event<const AdInfo&> displayed;
    eng::Event<const AdError&> displayFailed;
    eng::Event<const AdInfo&> closed;
};

class RewardedAd : public FullscreenAd {
public:
    eng::Event<const AdInfo&> rewarded;  // raised before `closed` when the video paid out
};

class InterstitialAd : public FullscreenAd {};

// How the stand-in's rewarded video is watched. With a player set, a video that is to pay out
// plays through it, and the player answers whether it was watched to its end (the reward is
// earned) or closed early (nothing is); without one it pays out at once, as tests expect.
struct StandinVideo {
    using Done = std::function<void(bool earned)>;
    static inline std::function<void(const std::string& placement, Done done)> player;
};

enum class BannerPosition { BottomCenter, TopCenter };

struct BannerOptions {
    bool adaptive = false;          // full-width adaptive size, else the standard banner size
    BannerPosition position = BannerPosition::BottomCenter;
    bool displayOnLoad = false;
    bool respectSafeArea = false;
};

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool visible() const = 0;
    virtual bool loadedNow() const = 0;

    eng::Event<const AdInfo&> loaded;
    eng::Event<const AdError&> loadFailed;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;
    virtual std::string name() const = 0;  // the mediation's name, for revenue reports
    virtual void SetPauseGameOnFullscreen(bool pause) = 0;
    virtual void Initialize(const std::string& appKey) = 0;
    virtual bool initialized() const = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& adUnitId, const BannerOptions& options) = 0;

    eng::Event<bool /*adQualityEnabled*/> initializationCompleted;
    eng::Event<const AdError&> initializationFailed;
    eng::Event<const ImpressionData&> adRevenue;
};

// The user-consent form. A callback's text is the error, or empty on success.
class ConsentService {
public:
    virtual ~ConsentService() = default;
    virtual void RequestInfoUpdate(std::function<void(const std::string& error)> done) = 0;
    virtual void LoadAndShowFormIfRequired(std::function<void(const std::string& error)> done) = 0;
    virtual bool CanRequestAds() const = 0;
};

class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual void Show() = 0;
    eng::Event<> opened;
    eng::Event<> closed;
    eng::Event<const AdError&> failedToOpen;
};

class AppOpenAds {
public:
    virtual ~AppOpenAds() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    // Exactly one of ad and error is set.
    virtual void Load(const std::string& adUnitId,
                      std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)> done) = 0;
};

class HeaderBidding {
public:
    virtual ~HeaderBidding() = default;
    virtual void SetAppInfo(const std::string& storeUrl) = 0;
};

// One native-ad view: loads one ad and shows it, with or without its icon picture.
class NativeAdHolder {
public:
    virtual ~NativeAdHolder() = default;
    virtual void Load() = 0;
    virtual bool hasIcon() const = 0;
    virtual void ClearIcon() = 0;
    eng::Event<> adLoaded;
};

} // namespace svc
