#pragma once
// What the game asks of the analytics, remote-configuration, attribution, push-messaging and
// social services. Callbacks arrive on the main thread on a later frame.
#include "engine/event/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace svc {

struct AnalyticsParam {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    // The platform's dependency check; `available` says whether analytics, remote configuration
    // and push messages may be used.
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    // Without parameters (`params` empty optional) or with an array of them.
    virtual void LogEvent(const std::string& name, const std::optional<std::vector<AnalyticsParam>>& params) = 0;
};

using RemoteValue = std::variant<std::int64_t, bool, std::string>;

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void SetDefaults(const std::map<std::string, RemoteValue>& defaults) = 0;
    virtual void Fetch(double cacheAgeSeconds, std::function<void(bool ok)> done) = 0;
    virtual void Activate(std::function<void(bool ok)> done) = 0;
    // The activated value, else the default, else 0 / false / "".
    virtual std::int64_t GetLong(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    // The value as text ("1", "true", "5,13"), or none when the key has neither a value nor a default.
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

class ConversionListener {
public:
    virtual ~ConversionListener() = default;
    virtual void onConversionDataSuccess(const std::string& data) = 0;
    virtual void onConversionDataFail(const std::string& error) = 0;
    virtual void onAppOpenAttribution(const std::string& data) = 0;
    virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

struct AdRevenue {
    std::string networkName;
    std::string mediationNetwork;
    std::string currency;
    double amount = 0;
    std::map<std::string, std::string> extra;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void SetHost(const std::string& prefix, const std::string& name) = 0;
    virtual void SetDebug(bool on) = 0;
    // `listener` may be null (no conversion callbacks then); it must outlive the service's use of it.
    virtual void Init(const std::string& devKey, const std::string& appId, ConversionListener* listener) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(const AdRevenue& revenue) = 0;
    virtual void Log(const std::string& label, const std::string& text) = 0;
    // A callback's JSON text as a flat map (values as text); empty on bad JSON.
    virtual std::map<std::string, std::string> CallbackDataToMap(const std::string& text) const = 0;
};

struct PushMessage {
    std::string from;
    std::map<std::string, std::string> data;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    eng::Event<const std::string& /*token*/> tokenReceived;
    eng::Event<const PushMessage&> messageReceived;
};

class Social {
public:
    virtual ~Social() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace svc
