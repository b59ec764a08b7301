// Remote values: a JSON object of key -> value served by the remote-configuration service and
// parsed into the game's switches, thresholds, lists and the interstitial cool-down table. Any
// other text is tried as the cool-down table alone.
#include "core/RemoteConfig.h"
#include "engine/platform/PrefStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
class FuzzSource : public game::RemoteConfigSource {
public:
    eng::Json values = eng::Json::object();
    void CheckDependencies(std::function<void(bool)> done) override { done(true); }
    void SetDefaults(const std::map<std::string, std::string>&) override {}
    void Fetch(int, std::function<void(bool)> done) override { done(true); }
    void Activate(std::function<void(bool)> done) override { done(true); }
    std::optional<std::string> GetValue(const std::string& key) override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->is_string() ? it->get<std::string>() : it->dump();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (!eng::PrefStore::IsOpen()) eng::PrefStore::OpenDirectory("");  // memory: nothing reaches a disk
    const std::string text = fuzz::Text(data, size);
    if (auto table = game::InterstitialTimeConfig::Parse(text))
        for (int level : {-1, 0, 1, 7, 15, 1 << 30}) table->GetTime(level);

    eng::Json j = eng::Json::parse(text, nullptr, false);
    if (!j.is_object()) return 0;
    auto source = std::make_shared<FuzzSource>();
    source->values = j;
    game::RemoteConfig::ResetToDefaults();
    game::RemoteConfig::SetSource(source);
    game::RemoteConfig::SetDefault();
    game::RemoteConfig::ParseData();
    for (int level : {0, 5, 1 << 30}) game::RemoteConfig::interstitialTimes.GetTime(level);
    // What was cached is read back on the next start.
    game::RemoteConfig::LoadLocalData();
    game::RemoteConfig::SetSource(nullptr);
    eng::PrefStore::DeleteAll();
    return 0;
}
