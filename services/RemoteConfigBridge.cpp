/*
 * Forwards the game's remote-value calls to the shared analytics and remote-config services,
 * keeping no state of its own. Only SetDefaults does real work, turning text into typed values.
 */
#include "services/RemoteConfigBridge.h"

#include "services/standin/Services.h"

#include <charconv>

namespace game {

void ServiceRemoteConfigSource::CheckDependencies(std::function<void(bool)> done) {
    svc::Services::analytics().CheckDependencies(std::move(done));
}

void ServiceRemoteConfigSource::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::map<std::string, svc::RemoteValue> typed;
    for (const auto& [key, text] : defaults) {
        std::int64_t n = 0;
        const char* end = text.data() + text.size();
        auto [p, ec] = std::from_chars(text.data(), end, n);
        // The number must use up the whole text: "12" becomes the integer 12, while "1.5", "12ab"
        // and "+5" stop short or fail and stay text. A number too large for 64 bits also stays
        // text, and "True" is no flag.
        if (text == "true" || text == "false") typed[key] = text == "true";
        else if (!text.empty() && ec == std::errc() && p == end) typed[key] = n;
        else typed[key] = text;
    }
    svc::Services::remoteConfig().SetDefaults(typed);
}

void ServiceRemoteConfigSource::Fetch(int cacheAgeSeconds, std::function<void(bool)> done) {
    svc::Services::remoteConfig().Fetch(static_cast<double>(cacheAgeSeconds), std::move(done));
}

void ServiceRemoteConfigSource::Activate(std::function<void(bool)> done) {
    svc::Services::remoteConfig().Activate(std::move(done));
}

std::optional<std::string> ServiceRemoteConfigSource::GetValue(const std::string& key) {
    return svc::Services::remoteConfig().GetValue(key);
}

void ConnectRemoteConfig() { RemoteConfig::SetSource(std::make_shared<ServiceRemoteConfigSource>()); }

} // namespace game
