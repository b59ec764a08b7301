/*
 * Implements stateless helpers on top of the engine: skin list checks, skeleton dressing, scale
 * animations, a view test, child search and number or clock text. The skin checks read the store
 * configuration from MainModel, and the SetSkin and SetMixSkin calls all go through one shared
 * routine. Most helpers accept a null object and then do nothing or return an empty result.
 */
#include "core/GameUtils.h"

#include "engine/anim/Clip.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/camera/Camera.h"

#include "core/MainModel.h"
#include "engine/platform/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

namespace game {

namespace {
// Works on any list whose elements have a skin field, which lets the three store lists share one
// search.
template <typename L> bool InList(const L& list, const std::string& skinID) {
    for (const auto& e : list)
        if (e.skin == skinID) return true;
    return false;
}
} // namespace

bool GameExtension::IsPremiumSkin(const std::string& skinID) {
    // Without a loaded store configuration the answer is false.
    return MainModel::storeConfig && InList(MainModel::storeConfig->premium_skins, skinID);
}
bool GameExtension::IsTreasureSkin(const std::string& skinID) {
    return MainModel::storeConfig && InList(MainModel::storeConfig->treasure_skins, skinID);
}
bool GameExtension::IsUniqueSkin(const std::string& skinID) {
    return MainModel::storeConfig && InList(MainModel::storeConfig->unique_skins, skinID);
}

void GameExtension::ZoomOutObject(eng::GameObject* object, float duration, float delay) {
    if (!object) return;
    eng::Transform& t = object->transform();
    // The target scale must be read before the next line sets it to zero.
    eng::Vec3 scale = t.localScale();
    t.setLocalScale({0, 0, 0});
    // Activated at scale zero, so the object does not flash at full size; it stays active but
    // invisible during the delay.
    object->SetActive(true);
    eng::DOScale(t, scale, duration).SetDelay(delay).SetEase(eng::Ease::Linear);
}

void GameExtension::ZoomInObject(eng::GameObject* object, float duration, float delay) {
    if (!object) return;
    eng::Transform& t = object->transform();
    eng::Vec3 scale = t.localScale();
    // The tween may outlive the object, so the callback goes through this reference and checks it
    // instead of keeping the raw pointer.
    eng::Ref<eng::GameObject> target(object);
    eng::DOScale(t, eng::Vec3{0, 0, 0}, duration).SetDelay(delay).SetEase(eng::Ease::Linear).OnComplete([target, scale] {
        if (eng::GameObject* go = target.get()) {
            // Both steps happen in one callback, so the restored size is not drawn before the
            // object is hidden.
            go->transform().setLocalScale(scale);
            go->SetActive(false);
        }
    });
}

namespace {
// Merges the named skins, in order, into one new skin and applies it. A later skin replaces an
// earlier one's attachment where both fill the same slot under the same name, which is why the
// weapon comes last in SetMixSkin.
void Dress(eng::SkeletonRendererBase* r, const char* combinedName, std::initializer_list<const std::string*> skins) {
    if (!r || !r->valid()) return;
    eng::Skeleton& sk = r->skeleton();
    eng::Skin combined(combinedName);
    for (const std::string* name : skins) {
        const eng::Skin* s = sk.data().FindSkin(*name);
        if (!s) {
            // A missing name is only logged, and the remaining skins still apply.
            eng::Log::Warning("skeleton '{}' has no skin '{}'", r->gameObject().name(), *name);
            continue;
        }
        combined.AddSkin(s);
    }
    sk.SetSkin(combined);
    // Slots keep their old attachments after a skin change, so they are reset to pick up the new
    // ones. This also undoes the animation's slot changes, which the next step puts back.
    sk.SetSlotsToSetupPose();
    r->animationState().Apply(sk);  // the change shows at once, not at the next frame
}
} // namespace

void GameExtension::SetSkin(eng::SkeletonGraphic* skeleton, const std::string& skinName) {
    Dress(skeleton, "new-skin", {&skinName});
}

void GameExtension::SetSkin(eng::SkeletonAnimation* skeleton, const std::string& skinName) {
    Dress(skeleton, "character-base", {&skinName});
}

void GameExtension::SetMixSkin(eng::SkeletonAnimation* skeleton, const std::string& skinName, const std::string& weapon) {
    Dress(skeleton, "character-base", {&skinName, &weapon});
}

bool GameExtension::PointInCameraView(eng::Vec3 p) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    // Viewport coordinates run from 0 to 1 across the view and z is the distance in front of the
    // camera, so a point exactly on an edge, such as y = 1, is outside.
    eng::Vec3 v = cam->WorldToViewportPoint(p);
    // The line of sight is a 3D test, and a 2D world holds no 3D colliders: nothing can block it.
    return v.y > 0 && v.y < 1 && v.x > 0 && v.x < 1 && v.z > 0;
}

bool GameExtension::PlayAnimAtButton(eng::GameObject* button, const std::string& nameAnim) {
    if (!button) return false;
    auto* clip = button->GetComponent<eng::Animation>();
    if (!clip) return false;
    return clip->Play(nameAnim);
}

std::string GameUtils::CoinToString(long long coin) { return eng::Format::Number(coin, "N0", GetLanguageString(systemLanguage)); }

// Exact match on the English name; every other language is formatted as en-US, where 1234567 reads
// 1,234,567.
std::string GameUtils::GetLanguageString(const std::string& language) { return language == "Vietnamese" ? "vi" : "en-US"; }

// The parent's own name is not tested, and the first match ends the search when several children
// share a name.
eng::Transform* GameUtils::RecursiveFindChild(eng::Transform* parent, const std::string& childName) {
    if (!parent) return nullptr;
    for (eng::Transform* child : parent->children()) {
        if (child->gameObject().name() == childName) return child;
        if (eng::Transform* found = RecursiveFindChild(child, childName)) return found;
    }
    return nullptr;
}

// 3725 seconds give s = 5, m = 2 and h = 1: "01:02:05", or "02:05" as MinSec. 90061 seconds, a day
// more than 3661, give "01:01:01".
std::string TimeExtension::FormatTime(FormatTimeType formatType, int seconds) {
    int s = seconds % 60;
    int m = (seconds / 60) % 60;
    int h = (seconds / 3600) % 24;
    // Division truncates toward zero, so each part of a negative time carries its own sign: -65
    // gives "-01:-05". The sign is written apart because the width of 2 would otherwise count it
    // and turn -5 into "-5".
    auto d2 = [](int v) { return v < 0 ? fmt::format("-{:02d}", -v) : fmt::format("{:02d}", v); };
    switch (formatType) {
    case FormatTimeType::Sec: return d2(s);
    case FormatTimeType::MinSec: return d2(m) + ":" + d2(s);
    case FormatTimeType::HouMinSec: return d2(h) + ":" + d2(m) + ":" + d2(s);
    }
    return "";
}

// Returns .NET-style patterns with the largest part first, so argument 0 is the hours in the
// longest form and the seconds in the shortest.
std::string TimeExtension::ToDescriptionString(FormatTimeType formatType) {
    switch (formatType) {
    case FormatTimeType::Sec: return "{0:D2}";
    case FormatTimeType::MinSec: return "{0:D2}:{1:D2}";
    case FormatTimeType::HouMinSec: return "{0:D2}:{1:D2}:{2:D2}";
    }
    return "";
}

} // namespace game
