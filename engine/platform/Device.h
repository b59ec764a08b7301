#pragma once
// The device the game runs on: screen, density, safe area, refresh rate, sleep time-out, platform,
// application identifier, system language and network reachability. Tests set any of it; the
// desktop build reads a profile file (JSON with the member names of DeviceProfile).
#include "engine/base/Math.h"
#include "engine/event/Event.h"

#include <string>

namespace eng {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct DeviceProfile {
    int screenWidth = 1080;   // pixels
    int screenHeight = 1920;
    float dpi = 420;          // 160 is one density-independent point per pixel
    Rect safeArea{0, 0, 1080, 1920};  // pixels, lower-left origin
    int refreshRate = 60;     // Hz
    int sleepTimeout = -2;    // seconds; -1 never sleeps, -2 follows the system setting
    int targetFrameRate = 60;
    std::string platform = "LinuxPlayer";  // "Android", "IPhonePlayer", "LinuxPlayer", "LinuxEditor"
    std::string applicationIdentifier = "com.rollingball.game";
    std::string systemLanguage = "English";  // the system language by its English name ("Vietnamese", ...)
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceModel = "desktop";
};

class Device {
public:
    static const DeviceProfile& profile();
    static void Set(const DeviceProfile& p);
    static void Reset();  // back to the desktop defaults
    // Reads a profile file; members it lacks keep their current values. False (and a log line) when
    // the file cannot be read or is not a JSON object; nothing changes then.
    static bool LoadProfile(const std::string& path);
    static bool LoadProfileText(const std::string& json);

    static int screenWidth() { return profile().screenWidth; }
    static int screenHeight() { return profile().screenHeight; }
    static float dpi() { return profile().dpi; }
    static Rect safeArea() { return profile().safeArea; }
    static const std::string& platform() { return profile().platform; }
    static const std::string& applicationIdentifier() { return profile().applicationIdentifier; }
    static const std::string& systemLanguage() { return profile().systemLanguage; }
    static NetworkReachability reachability() { return profile().reachability; }
    static bool IsAndroid() { return platform() == "Android"; }
    static bool IsIOS() { return platform() == "IPhonePlayer"; }
    static bool IsMobilePhone() { return IsAndroid() || IsIOS(); }
    static bool IsEditor() { return platform().find("Editor") != std::string::npos; }

    static void SetScreenSize(int width, int height);  // also resets the safe area to the full screen
    static void SetSafeArea(Rect r);
    static void SetSleepTimeout(int seconds);
    static void SetTargetFrameRate(int fps);
    static void SetReachability(NetworkReachability r);
    static void SetSystemLanguage(const std::string& language);
    static void SetPlatform(const std::string& platform);
    static void SetApplicationIdentifier(const std::string& id);

    // Raised after any change (screen size, safe area, reachability, ...).
    static Event<>& changed();
};

void to_json(nlohmann::json& j, const DeviceProfile& p);
void from_json(const nlohmann::json& j, DeviceProfile& p);

} // namespace eng
