/*
 * Replaces each outside service interface with an object that stores the game's callbacks and
 * arguments, so a test decides when and how the service answers. The usual path is that the game
 * calls in, the fake records it, and the test later fires the stored callback. The review and
 * update fakes differ by answering inside the call itself. Callbacks sit in single slots, so a new
 * request replaces an unanswered one.
 */
#pragma once
// Scripted outside services: each records what the game asked and lets the test answer.
#include "services/OutsideServices.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

using namespace game;

// Load and Show only record; readiness changes when the test calls FinishLoad, Displayed or
// DisplayFailed. Until then a shown ad still reports ready.
struct FakeAd : IFullScreenAd {
    Callbacks cb;
    bool ready = false;
    int loads = 0;
    std::vector<std::string> shows;
    void SetCallbacks(Callbacks c) override { cb = std::move(c); }
    void Load() override { ++loads; }
    bool IsReady() const override { return ready; }
    void Show(const std::string& placement) override { shows.push_back(placement); }

    void FinishLoad() {
        // Readiness changes before the callback, so a handler that checks IsReady at once sees the
        // new state; Displayed and DisplayFailed keep the same order.
        ready = true;
        if (cb.loaded) cb.loaded();
    }
    // The service's answers to a show.
    void Displayed() {
        ready = false;
        if (cb.displayed) cb.displayed();
    }
    // Kept apart from Closed so a test can close an ad without a reward or send the two in either
    // order.
    void Rewarded() {
        if (cb.rewarded) cb.rewarded();
    }
    void Closed() {
        if (cb.closed) cb.closed();
    }
    void DisplayFailed() {
        ready = false;
        if (cb.displayFailed) cb.displayFailed("no fill");
    }
};

// The counters tell repeated calls apart where the flag cannot: two Shows in a row leave visible
// true but shows at 2.
struct FakeBanner : IBannerAd {
    Callbacks cb;
    BannerOptions options;
    int loads = 0, shows = 0, hides = 0;
    bool visible = false;
    void SetCallbacks(Callbacks c) override { cb = std::move(c); }
    void Load() override { ++loads; }
    void Show() override { ++shows; visible = true; }
    void Hide() override { ++hides; visible = false; }
    void Loaded(std::optional<AdSize> size = std::nullopt) {
        // The info lives on the stack, so the game may use the pointer only during the callback.
        // Without an argument it reports a load whose size is unknown.
        AdInfo info{size};
        if (cb.loaded) cb.loaded(&info);
    }
    void Failed() {
        if (cb.loadFailed) cb.loadFailed("network");
    }
};

// Initialize finishes nothing by itself; the test calls initOk or initFail when it wants the
// answer to arrive.
struct FakeMediation : IAdMediation {
    std::string initKey;
    int initCalls = 0;
    bool pauseOnFullScreen = false;
    std::function<void(bool)> initOk;
    std::function<void(const std::string&)> initFail;
    std::function<void(const ImpressionData*)> impressions;
    // Borrowed pointers to the newest ad of each kind. The game owns the ads, so these dangle once
    // it destroys them.
    FakeAd* rewarded = nullptr;
    FakeAd* inter = nullptr;
    std::vector<FakeBanner*> banners;  // every banner made, newest last (owned by the game)
    // Rewarded, interstitial and banner ids share this one list, in order of creation.
    std::vector<std::string> unitIds;

    std::string Name() const override { return "MediationX"; }
    void SetPauseGameOnFullScreen(bool p) override { pauseOnFullScreen = p; }
    void Initialize(const std::string& key, std::function<void(bool)> ok,
                    std::function<void(const std::string&)> fail) override {
        ++initCalls;
        initKey = key;
        initOk = std::move(ok);
        initFail = std::move(fail);
    }
    void SetImpressionHandler(std::function<void(const ImpressionData*)> h) override { impressions = std::move(h); }
    std::unique_ptr<IFullScreenAd> CreateRewarded(const std::string& id) override {
        unitIds.push_back(id);
        auto a = std::make_unique<FakeAd>();
        // The raw pointer is taken before the return hands ownership to the game.
        rewarded = a.get();
        return a;
    }
    std::unique_ptr<IFullScreenAd> CreateInterstitial(const std::string& id) override {
        unitIds.push_back(id);
        auto a = std::make_unique<FakeAd>();
        inter = a.get();
        return a;
    }
    std::unique_ptr<IBannerAd> CreateBanner(const std::string& id, const BannerOptions& o) override {
        unitIds.push_back(id);
        auto b = std::make_unique<FakeBanner>();
        b->options = o;
        banners.push_back(b.get());
        return b;
    }
    // Null until the game has made its first banner.
    FakeBanner* banner() const { return banners.empty() ? nullptr : banners.back(); }
};

struct FakeAnalytics : IAnalytics {
    struct Call {
        std::string name;
        // Empty when the game passed a null list, which keeps that case distinct from a list with
        // no entries.
        std::optional<std::vector<AnalyticsParam>> params;
        long long frame;
    };
    std::vector<Call> calls;
    // Optional frame counter supplied by the test; without it each call is stamped with frame 0.
    std::function<long long()> frameNow;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParam>* params) override {
        // Copies the list because the caller's pointer need not outlive the call.
        calls.push_back({name, params ? std::optional(*params) : std::nullopt, frameNow ? frameNow() : 0});
    }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& c : calls) n.push_back(c.name);
        return n;
    }
};

struct FakeAttribution : IAttribution {
    struct Call {
        std::string name;
        TextMap values;
        long long frame;
    };
    struct Revenue {
        std::string network, mediation, currency;
        double amount;
        TextMap extra;
    };
    std::vector<Call> events;
    std::vector<Revenue> revenues;
    // LogText writes here too, so its lines appear in sequence with the set-up calls. An empty
    // prefix with host "h" reads "host:|h".
    std::vector<std::string> log;  // configuration calls, in order
    // Borrowed from the game; a test can use it to deliver conversion answers while the listener
    // is alive.
    IConversionListener* listener = nullptr;
    std::function<long long()> frameNow;

    void SendEvent(const std::string& name, const TextMap& v) override {
        events.push_back({name, v, frameNow ? frameNow() : 0});
    }
    void LogAdRevenue(const std::string& n, const std::string& m, const std::string& c, double a,
                      const TextMap& e) override {
        revenues.push_back({n, m, c, a, e});
    }
    void SetHost(const std::string& prefix, const std::string& host) override {
        log.push_back("host:" + prefix + "|" + host);
    }
    void SetDebug(bool on) override { log.push_back(on ? "debug:on" : "debug:off"); }
    void Init(const std::string& devKey, const std::string& appId, IConversionListener* l) override {
        log.push_back("init:" + devKey + "|" + appId);
        listener = l;
    }
    void StartTracking() override { log.push_back("start"); }
    void LogText(const std::string& label, const std::string& text) override { log.push_back(label + ":" + text); }
    // Ignores its input and returns an empty map, so code that reads entries from it sees none.
    TextMap CallbackTextToMap(const std::string&) override { return {}; }
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (auto& c : events) n.push_back(c.name);
        return n;
    }
};

struct FakeConsent : IConsent {
    // Filled by the two requests and left for the test to call; counting the requests separately
    // shows whether the form step was reached.
    std::function<void(std::optional<std::string>)> updateDone, formDone;
    int updates = 0, forms = 0;
    bool canRequest = true;
    void UpdateConsentInfo(std::function<void(std::optional<std::string>)> d) override {
        ++updates;
        updateDone = std::move(d);
    }
    void LoadAndShowFormIfRequired(std::function<void(std::optional<std::string>)> d) override {
        ++forms;
        formDone = std::move(d);
    }
    bool CanRequestAds() const override { return canRequest; }
};

// Show just counts; opening, closing and failing are reported by the test through the stored
// callbacks.
struct FakeAppOpenAd : IAppOpenAd {
    Callbacks cb;
    int shows = 0;
    void SetCallbacks(Callbacks c) override { cb = std::move(c); }
    void Show() override { ++shows; }
};

struct FakeAppOpen : IAppOpenAds {
    std::function<void()> initDone;
    int inits = 0;
    std::vector<std::string> loadIds;
    std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<std::string>)> loadDone;
    void Initialize(std::function<void()> d) override {
        ++inits;
        initDone = std::move(d);
    }
    void Load(const std::string& id,
              std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<std::string>)> d) override {
        loadIds.push_back(id);
        loadDone = std::move(d);
    }
    // Needs a load in progress, since calling an empty std::function throws. The ad returned is
    // the same object the game receives, so the test can go on to fire its callbacks.
    std::shared_ptr<FakeAppOpenAd> Succeed() {
        auto ad = std::make_shared<FakeAppOpenAd>();
        auto d = std::move(loadDone);
        // The slot is emptied before the call because the handler may ask for another load at
        // once. If a failure triggers a retry, loadDone already holds the second request when Fail
        // returns; clearing it afterwards would lose that request.
        loadDone = nullptr;
        d(ad, std::nullopt);
        return ad;
    }
    void Fail() {
        auto d = std::move(loadDone);
        loadDone = nullptr;
        d(nullptr, std::string("no fill"));
    }
};

// Both answers arrive before the request returns, so a test must set them beforehand and the
// game's handler runs inside its own call.
struct FakeReview : IReviewService {
    std::string infoAnswer = kStoreNoError, flowAnswer = kStoreNoError;
    int infoCalls = 0, flowCalls = 0;
    void RequestReviewInfo(std::function<void(const std::string&)> d) override {
        ++infoCalls;
        d(infoAnswer);
    }
    void LaunchReviewFlow(std::function<void(const std::string&)> d) override {
        ++flowCalls;
        d(flowAnswer);
    }
};

// Only the update information can be scripted; starting and completing both report success at
// once.
struct FakeUpdate : IUpdateService {
    UpdateInfo answer;
    int checks = 0, starts = 0, completes = 0;
    UpdateOptions options;
    void RequestUpdateInfo(std::function<void(const UpdateInfo&)> d) override {
        ++checks;
        d(answer);
    }
    void StartUpdate(const UpdateOptions& o, std::function<void(const std::string&)> d) override {
        ++starts;
        options = o;
        d(kStoreNoError);
    }
    void CompleteUpdate(std::function<void(const std::string&)> d) override {
        ++completes;
        d(kStoreNoError);
    }
};

// An id that was sent reads as Scheduled whatever status says. After sending id 7, asking for 7
// gives Scheduled and asking for 8 gives status, Unknown by default.
struct FakeNotifications : INotifications {
    std::vector<NotificationChannel> channels;
    struct Sent {
        LocalNotification note;
        int id;
        std::string channel;
    };
    std::vector<Sent> sent;
    NotificationStatus status = NotificationStatus::Unknown;
    void RegisterChannel(const NotificationChannel& c) override { channels.push_back(c); }
    NotificationStatus GetStatus(int id) override {
        for (auto& s : sent)
            if (s.id == id) return NotificationStatus::Scheduled;
        return status;
    }
    // Sending the same id again adds a second entry instead of replacing the first, so repeats
    // stay visible to a test.
    void Send(const LocalNotification& n, int id, const std::string& ch) override { sent.push_back({n, id, ch}); }
};

// Addresses are only noted, in order, and nothing is opened.
struct FakeShell : ISystemShell {
    std::vector<std::string> opened;
    void OpenURL(const std::string& url) override { opened.push_back(url); }
};

} // namespace test
