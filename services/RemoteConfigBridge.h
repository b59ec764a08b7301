#pragma once
// Connects the game's remote values to the outside analytics platform and remote-configuration
// service (connected with the other services, see ServiceConnections.h).
#include "core/RemoteConfig.h"

namespace game {

class ServiceRemoteConfigSource : public RemoteConfigSource {
public:
    void CheckDependencies(std::function<void(bool available)> done) override;
    // Text defaults go to the service typed: "true"/"false" as flags, whole numbers as integers.
    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    void Fetch(int cacheAgeSeconds, std::function<void(bool ok)> done) override;
    void Activate(std::function<void(bool ok)> done) override;
    std::optional<std::string> GetValue(const std::string& key) override;
};

// Sets the service as the source of the remote values (tests, and a clean restart).
void ConnectRemoteConfig();

} // namespace game
