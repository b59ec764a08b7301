/*
 * Simulates ad mediation, consent, app-open ads, header bidding and native ads on the desktop.
 * Requests are normally recorded first, and their outcome is queued on a Lifetime, so listeners
 * hear of it on a later frame through an event or callback. The mediation object creates
 * full-screen ads and banners; a full-screen ad keeps a pointer back to it and reports an
 * impression once displayed, which comes out as an adRevenue event. A full-screen ad has to be
 * loaded again before each show, because showing spends its readiness.
 */
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "services/standin/Standins.h"

namespace svc {
namespace {

constexpr const char* kAds = "ads";

// A rewarded or interstitial ad: loads as scripted, and a show runs displayed, (rewarded,) closed
// on successive later frames.
template <typename Base> class StandinFullscreen : public Base {
public:
    // The game may hold an ad longer than the mediation object lives. owner is a bare pointer, so
    // ownerAlive, a watch on the mediation's own Lifetime, must be tested before owner_ is used.
    StandinFullscreen(StandinAdMediation* owner, std::weak_ptr<int> ownerAlive, std::string unit, std::string kind)
        : owner_(owner), ownerAlive_(std::move(ownerAlive)), unit_(std::move(unit)), kind_(std::move(kind)) {}

    const std::string& adUnitId() const override { return unit_; }

    void Load() override {
        Calls::Record(kAds, kind_ + ".Load", {{"adUnitId", unit_}});
        life_.Later([this] {
            // The answer is drawn when the deferred step runs, not when Load is called. With kind_
            // "interstitial" the key is "ads.interstitial.load", and any text but "loaded" counts
            // as no fill.
            std::string answer = Script::NextText("ads." + kind_ + ".load", "loaded");
            if (answer == "loaded") {
                ready_ = true;
                // The events come from the template parameter Base, so this-> is needed for the
                // compiler to find them. ready_ is set first, so a handler may call Show straight
                // away.
                this->loaded.Raise(Info(""));
            } else {
                // A failed load also withdraws the readiness left by an earlier successful one.
                ready_ = false;
                this->loadFailed.Raise(AdError{204, "No fill (scripted)"});
            }
        });
    }

    bool IsReady() const override {
        // Readiness queries are recorded too, so polling each frame fills the call record.
        Calls::Record(kAds, kind_ + ".IsReady", {{"ready", ready_}});
        return ready_;
    }

    void Show(const std::string& placement) override {
        Calls::Record(kAds, kind_ + ".Show", {{"placement", placement}, {"ready", ready_}});
        // A refused show returns before a show answer is drawn, so the script's answers stay in
        // step with the shows that had an ad.
        if (!ready_) {
            life_.Later([this] { this->displayFailed.Raise(AdError{-1, "No ad is ready to show"}); });
            return;
        }
        ready_ = false;  // an ad is shown once
        // Drawn at the moment of the call, unlike the load answer. Readiness is already spent
        // here, so a "failed" display needs a new load as well. A text that is neither "failed"
        // nor "rewarded" displays and closes without paying.
        std::string answer = Script::NextText("ads." + kind_ + ".show", kind_ == "rewarded" ? "rewarded" : "closed");
        if (answer == "failed") {
            life_.Later([this] { this->displayFailed.Raise(AdError{-23, "Display failed (scripted)"}); });
            return;
        }
        // Captured by value below, because the placement reference may be gone when the callbacks
        // run.
        AdInfo info = Info(placement);
        life_.Later([this, info] {
            this->displayed.Raise(info);
            if (!ownerAlive_.expired()) owner_->ReportImpression(unit_, info.adFormat, info.placement);
        });
        // Delay of the next event after displayed. A rewarded ad without a player raises rewarded
        // at 1 and closed at 2; an interstitial raises closed at 1.
        int next = 1;
        // Compiled only for bases derived from RewardedAd, so the others need no rewarded event.
        if constexpr (std::is_base_of_v<RewardedAd, Base>) {
            if (answer == "rewarded" && StandinVideo::player) {
                // Watched on screen: paid only when the player saw it to its end.
                std::weak_ptr<int> alive = life_.watch();
                // The player may answer long after Show has returned, when the ad could already be
                // destroyed. The callback therefore checks the watch before it touches any member.
                StandinVideo::player(placement, [this, alive, info](bool earned) {
                    if (alive.expired()) return;
                    Calls::Record(kAds, "rewarded.Watched", {{"placement", info.placement}, {"earned", earned}});
                    if (earned) life_.Later([this, info] { this->rewarded.Raise(info); });
                    // The reward must arrive before the close: when earned, closed waits one frame
                    // more than rewarded. When not earned, closed comes alone with delay 0.
                    life_.Later([this, info] { this->closed.Raise(info); }, earned ? 1 : 0);
                });
                return;
            }
            if (answer == "rewarded") life_.Later([this, info] { this->rewarded.Raise(info); }, next++);
        }
        life_.Later([this, info] { this->closed.Raise(info); }, next);
    }

private:
    AdInfo Info(const std::string& placement) const {
        AdInfo i;
        i.adUnitId = unit_;
        i.adFormat = kind_ == "rewarded" ? "REWARDED" : "INTER";
        i.networkName = "Standin";
        i.placement = placement;
        return i;
    }
    StandinAdMediation* owner_;
    std::weak_ptr<int> ownerAlive_;
    std::string unit_, kind_;
    // Set by a successful load; cleared by a failed load or by a show that finds it set.
    bool ready_ = false;
    Lifetime life_;
};

// Keeps two independent flags: loaded_ follows the last load result, visible_ follows Show, Hide
// and displayOnLoad. visible() can thus be true before anything has loaded, and a failed reload
// does not hide the banner.
class StandinBanner : public BannerAd {
public:
    StandinBanner(std::string unit, BannerOptions o) : unit_(std::move(unit)), options_(o) {}
    void Load() override {
        Calls::Record(kAds, "banner.Load", {{"adUnitId", unit_}});
        life_.Later([this] {
            if (Script::NextText("ads.banner.load", "loaded") != "loaded") {
                loaded_ = false;
                loadFailed.Raise(AdError{204, "No fill (scripted)"});
                return;
            }
            loaded_ = true;
            AdInfo i;
            i.adUnitId = unit_;
            i.adFormat = "BANNER";
            i.networkName = "Standin";
            // A scripted null leaves the size unset, and a value that is not a number falls back
            // to a height of 50.
            Json h = Script::Next("ads.banner.height", 50);
            if (!h.is_null()) {
                // Adaptive width turns pixels into density-independent units: 1080 pixels at 480
                // dpi give 1080 * 160 / 480 = 360.
                float width = options_.adaptive ? static_cast<float>(eng::Device::screenWidth()) * 160.0f / eng::Device::dpi() : 320.0f;
                i.size = AdSize{width, h.is_number() ? h.get<float>() : 50.0f};
            }
            // Done before loaded is raised, so a handler already sees the final visibility.
            if (options_.displayOnLoad) visible_ = true;
            loaded.Raise(i);
        });
    }
    void Show() override {
        Calls::Record(kAds, "banner.Show");
        visible_ = true;
    }
    void Hide() override {
        Calls::Record(kAds, "banner.Hide");
        visible_ = false;
    }
    bool visible() const override { return visible_; }
    bool loadedNow() const override { return loaded_; }
    // Puts the release of the banner in the call record, which happens when its last shared owner
    // lets go.
    ~StandinBanner() override { Calls::Record(kAds, "banner.Destroy", {{"adUnitId", unit_}}); }

private:
    std::string unit_;
    BannerOptions options_;
    bool loaded_ = false, visible_ = false;
    Lifetime life_;
};

// Has no readiness check, since Load hands one out only on success. The answer is drawn inside
// Show; anything but "failed" opens the ad and closes it one frame later.
class StandinAppOpenAd : public AppOpenAd {
public:
    void Show() override {
        Calls::Record("appOpenAds", "Show");
        if (Script::NextText("appopen.show", "closed") == "failed") {
            life_.Later([this] { failedToOpen.Raise(AdError{-1, "Failed to open (scripted)"}); });
            return;
        }
        life_.Later([this] { opened.Raise(); });
        life_.Later([this] { closed.Raise(); }, 1);
    }

private:
    Lifetime life_;
};

} // namespace

void StandinAdMediation::SetPauseGameOnFullscreen(bool pause) {
    Calls::Record(kAds, "SetPauseGameOnFullscreen", {{"pause", pause}});
}

void StandinAdMediation::Initialize(const std::string& appKey) {
    Calls::Record(kAds, "Initialize", {{"appKey", Masked(appKey)}});
    life_.Later([this] {
        if (Script::NextText("ads.init", "success") == "success") {
            // Set before the event, so a handler that asks initialized() gets true. A failed
            // attempt leaves the flag as it was.
            initialized_ = true;
            initializationCompleted.Raise(Script::NextBool("ads.adQuality", false));
        } else {
            initializationFailed.Raise(AdError{-1, "Initialisation failed (scripted)"});
        }
    });
}

std::shared_ptr<RewardedAd> StandinAdMediation::CreateRewarded(const std::string& unit) {
    Calls::Record(kAds, "CreateRewarded", {{"adUnitId", unit}});
    // The kind text is more than a label: it selects the script keys, the recorded call names and
    // the ad format.
    return std::make_shared<StandinFullscreen<RewardedAd>>(this, life_.watch(), unit, "rewarded");
}

std::shared_ptr<InterstitialAd> StandinAdMediation::CreateInterstitial(const std::string& unit) {
    Calls::Record(kAds, "CreateInterstitial", {{"adUnitId", unit}});
    return std::make_shared<StandinFullscreen<InterstitialAd>>(this, life_.watch(), unit, "interstitial");
}

std::shared_ptr<BannerAd> StandinAdMediation::CreateBanner(const std::string& unit, const BannerOptions& o) {
    Calls::Record(kAds, "CreateBanner",
                  {{"adUnitId", unit}, {"adaptive", o.adaptive}, {"bottom", o.position == BannerPosition::BottomCenter},
                   {"displayOnLoad", o.displayOnLoad}, {"respectSafeArea", o.respectSafeArea}});
    return std::make_shared<StandinBanner>(unit, o);
}

// Called when a full-screen ad is displayed; banners hold no owner and do not report. A format of
// "REWARDED" gives the instance name "standin-REWARDED".
void StandinAdMediation::ReportImpression(const std::string& unit, const std::string& format, const std::string& placement) {
    ImpressionData d;
    d.adNetwork = "Standin";
    d.adUnit = unit;
    d.instanceName = "standin-" + format;
    d.adFormat = format;
    d.country = "VN";
    d.placement = placement;
    d.precision = "exact";
    Json r = Script::Next("ads.revenue", 0.001);
    // A scripted value that is not a number leaves revenue at its initial value.
    if (r.is_number()) d.revenue = r.get<double>();
    adRevenue.Raise(d);
}

void StandinConsent::RequestInfoUpdate(std::function<void(const std::string&)> done) {
    Calls::Record("consent", "RequestInfoUpdate");
    life_.Later([done] { done(Script::NextText("consent.update", "")); });
}

void StandinConsent::LoadAndShowFormIfRequired(std::function<void(const std::string&)> done) {
    Calls::Record("consent", "LoadAndShowFormIfRequired");
    life_.Later([done] { done(Script::NextText("consent.form", "")); });
}

// Answers at once instead of on a later frame, and asks the script anew on each call.
bool StandinConsent::CanRequestAds() const {
    bool can = Script::NextBool("consent.canRequestAds", true);
    Calls::Record("consent", "CanRequestAds", {{"answer", can}});
    return can;
}

void StandinAppOpenAds::Initialize(std::function<void()> done) {
    Calls::Record("appOpenAds", "Initialize");
    life_.Later([done] { done(); });
}

void StandinAppOpenAds::Load(const std::string& unit, std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> done) {
    Calls::Record("appOpenAds", "Load", {{"adUnitId", unit}});
    life_.Later([done] {
        if (Script::NextText("appopen.load", "loaded") == "loaded") {
            done(std::make_shared<StandinAppOpenAd>(), nullptr);
        } else {
            AdError e{3, "No fill (scripted)"};
            // Exactly one of the two arguments is non-null. The error lives on this stack frame,
            // so done must not keep the pointer.
            done(nullptr, &e);
        }
    });
}

void StandinHeaderBidding::SetAppInfo(const std::string& storeUrl) {
    Calls::Record("headerBidding", "SetAppInfo", {{"storeUrl", storeUrl}});
}

void StandinNativeAdHolder::Load() {
    Calls::Record("nativeAd", "Load");
    life_.Later([this] {
        // A failed load is silent: no event is raised and the icon flag keeps its value.
        if (Script::NextText("native.load", "loaded") != "loaded") return;
        icon_ = Script::NextBool("native.icon", true);
        adLoaded.Raise();
    });
}

void StandinNativeAdHolder::ClearIcon() {
    Calls::Record("nativeAd", "ClearIcon");
    icon_ = false;
}

// Raises no event when the icon arrives, so the user of the holder has to poll hasIcon().
void StandinNativeAdHolder::SetIconLater(int frames) {
    life_.Later([this] { icon_ = true; }, frames);
}

} // namespace svc
