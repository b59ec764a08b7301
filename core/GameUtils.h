#pragma once
// Small shared helpers: skin list tests, coin text, child search, clock texts.
#include <string>

#include "engine/base/Math.h"

namespace eng {
class GameObject;
class Transform;
class SkeletonAnimation;
class SkeletonGraphic;
} // namespace eng

namespace game {

class GameExtension {
public:
    GameExtension() = delete;
    static bool IsPremiumSkin(const std::string& skinID);
    static bool IsTreasureSkin(const std::string& skinID);
    static bool IsUniqueSkin(const std::string& skinID);

    // Dresses a skeleton in one skin of its data, at once (setup pose, then the running animation).
    static void SetSkin(eng::SkeletonGraphic* skeleton, const std::string& skinName);
    static void SetSkin(eng::SkeletonAnimation* skeleton, const std::string& skinName);
    // The skin, then a weapon skin over it.
    static void SetMixSkin(eng::SkeletonAnimation* skeleton, const std::string& skinName, const std::string& weapon);
    // Strictly inside the main camera's view and in front of it.
    static bool PointInCameraView(eng::Vec3 point);
    // Plays the named clip on the button's clip player; false without a button or player.
    static bool PlayAnimAtButton(eng::GameObject* button, const std::string& nameAnim);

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
