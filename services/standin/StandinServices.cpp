/*
 * Answers for analytics, remote configuration, attribution, push messages, social, notifications,
 * store, web view and device services from the script. Asynchronous requests queue their callback
 * on the service's Lifetime and usually draw the scripted answer when that callback runs. Remote
 * configuration holds the most state: a fetch fills a waiting table, activation moves it into use,
 * and the getters read the active table before the defaults. The other services keep little beyond
 * what later calls or inspecting code need, such as scheduled notifications or posted web
 * messages.
 */
#include "engine/base/Checked.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "services/standin/Standins.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace svc {
namespace {

// Works for each alternative of the variant, because the generic lambda picks the matching Json
// constructor.
Json ToJson(const RemoteValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

Json ParamsJson(const std::optional<std::vector<AnalyticsParam>>& params) {
    // No list at all is recorded as null, while an empty list becomes [], so the record tells the
    // two calls apart.
    if (!params) return nullptr;
    Json a = Json::array();
    for (auto& p : *params) {
        Json v = std::visit([](const auto& x) { return Json(x); }, p.value);
        // An array of name and value pairs keeps the order and any repeated names, which an object
        // keyed by name would lose.
        a.push_back({{"name", p.name}, {"value", v}});
    }
    return a;
}

// The server's table: a file named by "remote.file", else the "remote.values" object.
Json ServerValues() {
    // The file wins outright: when "remote.file" is present, "remote.values" is not consulted,
    // even if the file cannot be read.
    if (Script::Has("remote.file")) {
        std::string path = Script::NextText("remote.file", "");
        std::string err;
        auto text = eng::ReadWholeFile(path, err);
        // With exceptions turned off, malformed text yields a discarded value, and a failed read
        // yields null. Neither is an object, so both reach the warning. Callers can rely on
        // getting an object, which the key lookup in Find needs.
        Json j = text ? Json::parse(*text, nullptr, false) : Json();
        if (j.is_object()) return j;
        eng::Log::Warning("remote-configuration stand-in: '{}' is not a readable JSON object; serving nothing", path);
        return Json::object();
    }
    Json j = Script::Next("remote.values", Json::object());
    if (!j.is_object()) {
        eng::Log::Warning("remote-configuration stand-in: 'remote.values' is not an object; serving nothing");
        return Json::object();
    }
    return j;
}

} // namespace

// ---- analytics ----

void StandinAnalytics::CheckDependencies(std::function<void(bool)> done) {
    Calls::Record("analytics", "CheckDependencies");
    life_.Later([done] { done(Script::NextBool("analytics.available", true)); });
}

void StandinAnalytics::LogEvent(const std::string& name, const std::optional<std::vector<AnalyticsParam>>& params) {
    Calls::Record("analytics", "LogEvent", {{"name", name}, {"params", ParamsJson(params)}});
}

// ---- remote configuration ----

void StandinRemoteConfig::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
    Json d = Json::object();
    // Builds a whole new table, so keys from an earlier SetDefaults call do not survive.
    for (auto& [k, v] : defaults) d[k] = ToJson(v);
    Calls::Record("remoteConfig", "SetDefaults", {{"defaults", d}});
    // Moved only after Record has used it.
    defaults_ = std::move(d);
}

// The cache age is recorded but has no effect: each successful fetch reads the server table again.
// The getters see nothing new until Activate has run.
void StandinRemoteConfig::Fetch(double cacheAgeSeconds, std::function<void(bool)> done) {
    Calls::Record("remoteConfig", "Fetch", {{"cacheAgeSeconds", cacheAgeSeconds}});
    life_.Later([this, done] {
        bool ok = Script::NextText("remote.fetch", "ok") == "ok";
        // A failed fetch leaves an earlier result in place, so one that was fetched but not yet
        // activated can still be activated.
        if (ok) {
            fetched_ = ServerValues();
            fetchedNew_ = true;
        }
        done(ok);
    });
}

void StandinRemoteConfig::Activate(std::function<void(bool)> done) {
    Calls::Record("remoteConfig", "Activate");
    life_.Later([this, done] {
        // Reports whether a fetch has succeeded since the last activation, not whether any value
        // differs. Two activations after one fetch give true, then false.
        bool changed = fetchedNew_;
        // Replaces the table as a whole; a key the server no longer sends falls back to its
        // default.
        if (fetchedNew_) active_ = fetched_;
        fetchedNew_ = false;
        done(changed);
    });
}

// An active value hides the default even when it is null. The pointer leads into the tables, so it
// must not be kept across SetDefaults or an activation.
const Json* StandinRemoteConfig::Find(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &*it;
    return nullptr;
}

// Converts whatever type the script supplied: true reads as 1 and the text "42" as 42. A missing
// key, null, an array or an object reads as 0 without a warning.
std::int64_t StandinRemoteConfig::GetLong(const std::string& key) const {
    const Json* v = Find(key);
    if (!v) return 0;
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_number()) {
        if (auto n = eng::ToInteger<std::int64_t>(*v)) return *n;
        eng::Log::Warning("remote value '{}' = {} does not fit a whole number; reading 0", key, eng::JsonText(*v));
        return 0;
    }
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        char* end = nullptr;
        long long n = std::strtoll(s.c_str(), &end, 10);
        // The whole text must be consumed, so "12px" is refused. The empty check is needed because
        // strtoll stops at the terminator of an empty text too, which would look like success.
        if (!s.empty() && *end == '\0') return n;
        eng::Log::Warning("remote value '{}' is not a number; reading 0", key);
    }
    return 0;
}

bool StandinRemoteConfig::GetBool(const std::string& key) const {
    const Json* v = Find(key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    // Any number but zero counts as true, so 0.5 does as well.
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // The unsigned char parameter matters: tolower is undefined for negative values, which
        // bytes outside ASCII can have as plain char. "Yes" becomes "yes" and reads as true.
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (s == "true" || s == "1" || s == "yes" || s == "on") return true;
        // Empty text is an ordinary false; only unknown words are warned about.
        if (s == "false" || s == "0" || s == "no" || s == "off" || s.empty()) return false;
        eng::Log::Warning("remote value '{}' is not a flag; reading false", key);
    }
    return false;
}

std::string StandinRemoteConfig::GetString(const std::string& key) const {
    const Json* v = Find(key);
    if (!v || v->is_null()) return "";
    if (v->is_string()) return v->get<std::string>();
    // Numbers, flags, arrays and objects come back as their JSON text.
    return eng::JsonText(*v);
}

// Separates a missing key from an empty value: a key set to null gives an empty text here, an
// unknown key gives nullopt.
std::optional<std::string> StandinRemoteConfig::GetValue(const std::string& key) const {
    if (!Find(key)) return std::nullopt;
    return GetString(key);
}

// ---- attribution ----

void StandinAttribution::SetHost(const std::string& prefix, const std::string& name) {
    Calls::Record("attribution", "SetHost", {{"prefix", prefix}, {"name", name}});
}
void StandinAttribution::SetDebug(bool on) { Calls::Record("attribution", "SetDebug", {{"on", on}}); }

void StandinAttribution::Init(const std::string& devKey, const std::string& appId, ConversionListener* listener) {
    Calls::Record("attribution", "Init", {{"devKey", Masked(devKey)}, {"appId", appId}, {"listener", listener != nullptr}});
    // Not owned. The listener must stay alive while it is registered; another Init with null takes
    // it off.
    listener_ = listener;
}

void StandinAttribution::Start() {
    Calls::Record("attribution", "Start");
    // Without a listener nothing is queued, so the script's conversion answer is not used up.
    if (!listener_) return;
    life_.Later([this] {
        // Checked again because Init may have removed the listener between Start and this frame.
        if (!listener_) return;
        std::string answer = Script::NextText("attribution.conversion", "success");
        if (answer == "success") {
            Json data = Script::Next("attribution.conversionData", Json{{"af_status", "Organic"}});
            listener_->onConversionDataSuccess(eng::JsonText(data));
        } else if (answer == "fail") {
            listener_->onConversionDataFail("conversion data unavailable (scripted)");
        }
    });
}

void StandinAttribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    Calls::Record("attribution", "SendEvent", {{"name", name}, {"values", values}});
}

void StandinAttribution::LogAdRevenue(const AdRevenue& r) {
    Calls::Record("attribution", "LogAdRevenue",
                  {{"networkName", r.networkName}, {"mediationNetwork", r.mediationNetwork}, {"currency", r.currency},
                   {"amount", r.amount}, {"extra", r.extra}});
}

void StandinAttribution::Log(const std::string& label, const std::string& text) {
    Calls::Record("attribution", "Log", {{"label", label}, {"text", text}});
}

// Flattens one level: texts are copied without quotes, other values, nested ones included, as JSON
// text. Malformed text or a top level that is not an object gives an empty map instead of an
// exception.
std::map<std::string, std::string> StandinAttribution::CallbackDataToMap(const std::string& text) const {
    std::map<std::string, std::string> m;
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return m;
    for (auto it = j.begin(); it != j.end(); ++it)
        m[it.key()] = it.value().is_string() ? it.value().get<std::string>() : eng::JsonText(it.value());
    return m;
}

// ---- push messages ----

StandinPushMessaging::StandinPushMessaging() {
    if (Script::Has("push.token")) SendToken(Script::NextText("push.token", ""));
    for (const Json& m : Script::All("push.messages")) {
        // Entries that are not objects are skipped; the rest still arrive.
        if (!m.is_object()) continue;
        PushMessage msg;
        msg.from = eng::JsonMember<std::string>(m, "from", "", "services script 'push.messages'");
        // The contains test must come first, since operator[] on a const Json requires the key to
        // exist.
        if (m.contains("data") && m["data"].is_object())
            for (auto it = m["data"].begin(); it != m["data"].end(); ++it)
                msg.data[it.key()] = it.value().is_string() ? it.value().get<std::string>() : eng::JsonText(it.value());
        SendMessage(msg);
    }
}

void StandinPushMessaging::SendToken(const std::string& token) {
    life_.Later([this, token] { tokenReceived.Raise(token); });
}
void StandinPushMessaging::SendMessage(const PushMessage& m) {
    life_.Later([this, m] { messageReceived.Raise(m); });
}

// ---- social ----

void StandinSocial::Init(std::function<void()> done) {
    Calls::Record("social", "Init");
    life_.Later([this, done] {
        // Set before the callback, so done already sees IsInitialized() as true. An empty done is
        // accepted.
        initialized_ = true;
        if (done) done();
    });
}
// Records whether initialisation had finished, so a call made too early shows in the record.
void StandinSocial::ActivateApp() { Calls::Record("social", "ActivateApp", {{"initialized", initialized_}}); }

// ---- local notifications ----

void StandinNotifications::RegisterChannel(const NotificationChannel& c) {
    Calls::Record("notifications", "RegisterChannel",
                  {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    // Registering the same id again replaces the channel.
    channels_[c.id] = c;
}

NotificationStatus StandinNotifications::GetStatus(int id) const {
    // Time plays no part: a sent notification stays Scheduled, whatever its fire time, until the
    // script says otherwise.
    NotificationStatus s = scheduled_.count(id) ? NotificationStatus::Scheduled : NotificationStatus::Undetermined;
    std::string key = "notifications.status." + std::to_string(id);
    // A scripted status overrides the local one, per id: id 7 reads "notifications.status.7".
    // Unknown texts become Undetermined, even for a notification that was sent.
    if (Script::Has(key)) {
        std::string t = Script::NextText(key, "Undetermined");
        s = t == "Scheduled" ? NotificationStatus::Scheduled
          : t == "Delivered" ? NotificationStatus::Delivered
          : t == "Unavailable" ? NotificationStatus::Unavailable
                               : NotificationStatus::Undetermined;
    }
    Calls::Record("notifications", "GetStatus", {{"id", id}, {"status", static_cast<int>(s)}});
    return s;
}

void StandinNotifications::Send(const Notification& n) {
    Calls::Record("notifications", "Send",
                  {{"id", n.id}, {"channel", n.channel}, {"title", n.title}, {"text", n.text},
                   {"fireTimeUnix", n.fireTimeUnix}, {"repeatIntervalSeconds", n.repeatIntervalSeconds}});
    // Only a warning: the notification is stored all the same, and one with the same id is
    // replaced.
    if (!channels_.count(n.channel)) eng::Log::Warning("notification {} sent on unregistered channel '{}'", n.id, n.channel);
    scheduled_[n.id] = n;
}

// ---- store review and update ----

void StandinReview::RequestReviewInfo(std::function<void(const StoreError&)> done) {
    Calls::Record("review", "RequestReviewInfo");
    life_.Later([done] { done(Script::NextText("review.request", "NoError")); });
}
void StandinReview::LaunchReviewFlow(std::function<void(const StoreError&)> done) {
    Calls::Record("review", "LaunchReviewFlow");
    life_.Later([done] { done(Script::NextText("review.launch", "NoError")); });
}

void StandinUpdate::RequestUpdateInfo(std::function<void(const UpdateInfo&)> done) {
    Calls::Record("update", "RequestUpdateInfo");
    life_.Later([done] {
        Json a = Script::Next("update.check", Json{{"success", true}, {"available", false}});
        UpdateInfo info;
        // An answer that is not an object leaves UpdateInfo at its initial values.
        if (a.is_object()) {
            const char* what = "services script 'update.check'";
            info.success = eng::JsonMember(a, "success", true, what);
            info.updateAvailable = eng::JsonMember(a, "available", false, what);
            // The default depends on success, read just above: a script giving only "success" as
            // false reports "ErrorUnknown".
            info.error = eng::JsonMember<std::string>(a, "error", info.success ? "NoError" : "ErrorUnknown", what);
        }
        done(info);
    });
}
void StandinUpdate::StartImmediateUpdate(bool allowAssetPackDeletion, std::function<void(const StoreError&)> done) {
    Calls::Record("update", "StartImmediateUpdate", {{"allowAssetPackDeletion", allowAssetPackDeletion}});
    life_.Later([done] { done(Script::NextText("update.start", "NoError")); });
}
void StandinUpdate::CompleteUpdate(std::function<void(const StoreError&)> done) {
    Calls::Record("update", "CompleteUpdate");
    life_.Later([done] { done(Script::NextText("update.complete", "NoError")); });
}

// ---- web view ----

void StandinWebView::WhenInitialized(std::function<void()> done) {
    Calls::Record("webView", "WhenInitialized");
    life_.Later([done] { done(); });
}
void StandinWebView::LoadHtml(const std::string& html) {
    // Only the length is recorded, which keeps whole pages out of the call record; the text itself
    // is kept for html().
    Calls::Record("webView", "LoadHtml", {{"length", html.size()}});
    html_ = html;
}
void StandinWebView::PostMessage(const std::string& text) {
    Calls::Record("webView", "PostMessage", {{"text", text}});
    // Messages pile up in the order sent, and loading another page does not clear them.
    posted_.push_back(text);
}
void StandinWebView::EmitFromPage(const std::string& text) {
    life_.Later([this, text] { messageEmitted.Raise(text); });
}

// ---- vibration and addresses ----

bool StandinVibration::HasVibrator() const { return Script::NextBool("vibration.available", true); }
void StandinVibration::Vibrate(std::int64_t ms) { Calls::Record("vibration", "Vibrate", {{"milliseconds", ms}}); }
void StandinVibration::Cancel() { Calls::Record("vibration", "Cancel"); }

void StandinUrlOpener::OpenURL(const std::string& url) {
    Calls::Record("urls", "OpenURL", {{"url", url}});
    // The address is only logged; no browser is started.
    eng::Log::Info("open address: {}", url);
}

} // namespace svc
