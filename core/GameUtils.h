#pragma once
// Small shared helpers: skin list tests, coin text, child search, clock texts.
#include <string>

namespace eng {
class GameObject;
class Transform;
} // namespace eng

namespace game {

class GameExtension {
public:
    GameExtension() = delete;
    static bool IsPremiumSkin(const std::string& skinID);
    static bool IsTreasureSkin(const std::string& skinID);
    static bool IsUniqueSkin(const std::string& skinID);

    // Appear: from scale 0 back to the object's scale over `duration` (linear), after `delay`.
    static void ZoomOutObject(eng::GameObject* object, float duration, float delay);
    // Vanish: to scale 0 over `duration` after `delay`; then the scale it had is restored and the
    // object deactivated, so a later ZoomOutObject grows it back to that scale.
    static void ZoomInObject(eng::GameObject* object, float duration, float delay);
};

class GameUtils {
public:
    GameUtils() = delete;
    // The device's system language by its English name ("Vietnamese", "English", ...); the device
    // profile sets it at start.
    static inline std::string systemLanguage = "English";

    // The amount with group separators and no decimals, in the culture of the system language.
    static std::string CoinToString(long long coin);
    static std::string GetLanguageString(const std::string& language);
    // Depth first: each child is tested before its own subtree, the subtree before the next child.
    static eng::Transform* RecursiveFindChild(eng::Transform* parent, const std::string& childName);
};

enum class FormatTimeType { Sec = 1, MinSec = 2, HouMinSec = 3 };

class TimeExtension {
public:
    TimeExtension() = delete;
    // Two-digit clock text of the first formatType parts of (seconds, minutes, hours); whole days
    // and, for the shorter formats, the larger parts are dropped.
    static std::string FormatTime(FormatTimeType formatType, int seconds);
    static std::string ToDescriptionString(FormatTimeType formatType);
};

} // namespace game
