#include "core/GameUtils.h"

#include "core/MainModel.h"
#include "core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

namespace game {

namespace {
template <typename L> bool InList(const L& list, const std::string& skinID) {
    for (const auto& e : list)
        if (e.skin == skinID) return true;
    return false;
}
} // namespace

bool GameExtension::IsPremiumSkin(const std::string& skinID) {
    return MainModel::storeConfig && InList(MainModel::storeConfig->premium_skins, skinID);
}
bool GameExtension::IsTreasureSkin(const std::string& skinID) {
    return MainModel::storeConfig && InList(MainModel::storeConfig->treasure_skins, skinID);
}
bool GameExtension::IsUniqueSkin(const std::string& skinID) {
    return MainModel::storeConfig && InList(MainModel::storeConfig->unique_skins, skinID);
}

namespace {
// A linear scale tween on the game clock; it ends quietly when its object is destroyed.
eng::Routine IScaleTo(eng::Ref<eng::GameObject> target, eng::Vec3 to, float duration, float delay,
                      std::function<void(eng::GameObject&)> done) {
    if (delay > 0) co_await eng::Wait::Seconds{delay};
    eng::GameObject* go = target.get();
    if (!go) co_return;
    eng::Vec3 from = go->transform().localScale();
    for (float t = 0; t < duration; t += eng::Time::deltaTime()) {
        go = target.get();
        if (!go) co_return;
        go->transform().setLocalScale(from + (to - from) * (t / duration));
        co_await eng::Wait::NextFrame{};
    }
    go = target.get();
    if (!go) co_return;
    go->transform().setLocalScale(to);
    if (done) done(*go);
}
} // namespace

void GameExtension::ZoomOutObject(eng::GameObject* object, float duration, float delay) {
    if (!object) return;
    eng::Vec3 scale = object->transform().localScale();
    object->transform().setLocalScale({0, 0, 0});
    object->SetActive(true);
    eng::Routines::StartPersistent(IScaleTo(object, scale, duration, delay, nullptr));
}

void GameExtension::ZoomInObject(eng::GameObject* object, float duration, float delay) {
    if (!object) return;
    eng::Vec3 scale = object->transform().localScale();
    eng::Routines::StartPersistent(IScaleTo(object, {0, 0, 0}, duration, delay, [scale](eng::GameObject& go) {
        go.transform().setLocalScale(scale);
        go.SetActive(false);
    }));
}

std::string GameUtils::CoinToString(long long coin) { return detail::FormatN0(coin, GetLanguageString(systemLanguage)); }

std::string GameUtils::GetLanguageString(const std::string& language) { return language == "Vietnamese" ? "vi" : "en-US"; }

eng::Transform* GameUtils::RecursiveFindChild(eng::Transform* parent, const std::string& childName) {
    if (!parent) return nullptr;
    for (eng::Transform* child : parent->children()) {
        if (child->gameObject().name() == childName) return child;
        if (eng::Transform* found = RecursiveFindChild(child, childName)) return found;
    }
    return nullptr;
}

std::string TimeExtension::FormatTime(FormatTimeType formatType, int seconds) {
    int s = seconds % 60;
    int m = (seconds / 60) % 60;
    int h = (seconds / 3600) % 24;
    auto d2 = [](int v) { return v < 0 ? fmt::format("-{:02d}", -v) : fmt::format("{:02d}", v); };
    switch (formatType) {
    case FormatTimeType::Sec: return d2(s);
    case FormatTimeType::MinSec: return d2(m) + ":" + d2(s);
    case FormatTimeType::HouMinSec: return d2(h) + ":" + d2(m) + ":" + d2(s);
    }
    return "";
}

std::string TimeExtension::ToDescriptionString(FormatTimeType formatType) {
    switch (formatType) {
    case FormatTimeType::Sec: return "{0:D2}";
    case FormatTimeType::MinSec: return "{0:D2}:{1:D2}";
    case FormatTimeType::HouMinSec: return "{0:D2}:{1:D2}:{2:D2}";
    }
    return "";
}

} // namespace game
