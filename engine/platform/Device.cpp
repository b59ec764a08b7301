/*
 * Holds one device profile for the whole process and lets callers replace it, edit single members
 * or load them from JSON. Each change is written to the profile first and then announced through
 * the change event, so a listener that reads the profile back sees the new values. Loading works
 * on a copy, which is stored through Set when nothing threw, so a bad profile changes nothing and
 * raises no event.
 */
#include "engine/platform/Device.h"

#include "engine/base/Checked.h"
#include "engine/base/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {
namespace {
// Built at the first call, so code that runs during static initialisation in another source file
// can already use it.
DeviceProfile& P() {
    static DeviceProfile p;
    return p;
}
void Changed() { Device::changed().Raise(); }
} // namespace

// A name that is not listed converts to the first pair, NotReachable, with no error, so from_json
// checks the string itself before it converts.
NLOHMANN_JSON_SERIALIZE_ENUM(NetworkReachability, {
    {NetworkReachability::NotReachable, "NotReachable"},
    {NetworkReachability::ReachableViaCarrierDataNetwork, "ReachableViaCarrierDataNetwork"},
    {NetworkReachability::ReachableViaLocalAreaNetwork, "ReachableViaLocalAreaNetwork"},
})

void to_json(nlohmann::json& j, const DeviceProfile& p) {
    j = nlohmann::json{{"screenWidth", p.screenWidth}, {"screenHeight", p.screenHeight}, {"dpi", p.dpi},
                       {"safeArea", p.safeArea}, {"refreshRate", p.refreshRate}, {"sleepTimeout", p.sleepTimeout},
                       {"targetFrameRate", p.targetFrameRate}, {"platform", p.platform},
                       {"applicationIdentifier", p.applicationIdentifier}, {"systemLanguage", p.systemLanguage},
                       {"reachability", p.reachability}, {"deviceModel", p.deviceModel}};
}

void from_json(const nlohmann::json& j, DeviceProfile& p) {
    // Leaves the field alone when the member is absent. Integer fields go through ToInteger, and
    // an empty result throws instead of storing a value; other types use the library's own
    // conversion.
    auto get = [&](const char* name, auto& field) {
        if (!j.contains(name)) return;
        using F = std::decay_t<decltype(field)>;
        if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
            auto v = ToInteger<F>(j.at(name));
            if (!v) throw nlohmann::json::out_of_range::create(406, std::string(name) + " must be a whole number in range", &j.at(name));
            field = *v;
        } else {
            j.at(name).get_to(field);
        }
    };
    bool sizeGiven = j.contains("screenWidth") || j.contains("screenHeight");
    get("screenWidth", p.screenWidth);
    get("screenHeight", p.screenHeight);
    // Must follow the two size reads, since it uses the merged size: {"screenWidth": 720} over the
    // defaults gives a safe area of 720 by 1920. A safeArea in the same text wins.
    if (sizeGiven && !j.contains("safeArea"))
        p.safeArea = Rect(0, 0, static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight));
    get("dpi", p.dpi);
    get("safeArea", p.safeArea);
    get("refreshRate", p.refreshRate);
    get("sleepTimeout", p.sleepTimeout);
    get("targetFrameRate", p.targetFrameRate);
    get("platform", p.platform);
    get("applicationIdentifier", p.applicationIdentifier);
    get("systemLanguage", p.systemLanguage);
    if (j.contains("reachability")) {
        const auto& r = j.at("reachability");
        // Numbers are clamped to the three enumerators, so 7 reads as 2 and -1 as 0; an unknown
        // name, by contrast, throws.
        if (r.is_number_integer()) p.reachability = static_cast<NetworkReachability>(std::clamp<std::int64_t>(r.get<std::int64_t>(), 0, 2));
        else if (r.is_string()) {
            std::string s = r.get<std::string>();
            if (s != "NotReachable" && s != "ReachableViaCarrierDataNetwork" && s != "ReachableViaLocalAreaNetwork")
                throw nlohmann::json::other_error::create(501, "unknown reachability '" + s + "'", &r);
            p.reachability = r.get<NetworkReachability>();
        } else throw nlohmann::json::type_error::create(302, "reachability must be a name or a number", &r);
    }
    get("deviceModel", p.deviceModel);
}

const DeviceProfile& Device::profile() { return P(); }
void Device::Set(const DeviceProfile& p) { P() = p; Changed(); }
void Device::Reset() { P() = DeviceProfile{}; Changed(); }

bool Device::LoadProfileText(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("device profile is not a JSON object; keeping the current profile");
        return false;
    }
    // Starting from the current profile makes absent members keep their values. If from_json
    // throws halfway, the half-changed copy is dropped.
    DeviceProfile p = P();
    try {
        from_json(j, p);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("device profile has a bad value ({}); keeping the current profile", e.what());
        return false;
    }
    Set(p);
    return true;
}

bool Device::LoadProfile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        Log::Error("device profile '{}' cannot be read; keeping the current profile", path);
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return LoadProfileText(ss.str());
}

// Raises the event once, after all three writes, so a listener does not meet the new size with the
// old safe area.
void Device::SetScreenSize(int w, int h) {
    P().screenWidth = w;
    P().screenHeight = h;
    P().safeArea = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    Changed();
}
void Device::SetSafeArea(Rect r) { P().safeArea = r; Changed(); }
void Device::SetSleepTimeout(int s) { P().sleepTimeout = s; Changed(); }
void Device::SetTargetFrameRate(int fps) { P().targetFrameRate = fps; Changed(); }
void Device::SetReachability(NetworkReachability r) { P().reachability = r; Changed(); }
void Device::SetSystemLanguage(const std::string& l) { P().systemLanguage = l; Changed(); }
void Device::SetPlatform(const std::string& p) { P().platform = p; Changed(); }
void Device::SetApplicationIdentifier(const std::string& id) { P().applicationIdentifier = id; Changed(); }

Event<>& Device::changed() {
    static Event<> e;
    return e;
}

} // namespace eng
