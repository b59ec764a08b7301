/*
 * Small helpers shared by popup code, each tolerant of a part that is absent: a null object or
 * unset reference makes the call do nothing or return an empty, false or null result. Button
 * handlers pass through Bind, and paid ones go on to VideoReward, which runs the reward before it
 * logs the placement. The day helpers rest on one text form: StoreToday writes it with FormatDate,
 * CheckDay reads it back with ParseDate and ranks it with CompareDays.
 */
#include "popups/PopupUi.h"

#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/LevelServices.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

#include <cstdio>

namespace game::popui {

void Show(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

bool Shown(const eng::Ref<eng::GameObject>& go) { return go.get() && go->activeSelf(); }

void SetText(const eng::Ref<eng::Text>& t, const std::string& text) {
    if (eng::Text* p = t.get()) p->setText(text);
}

std::string TextOf(const eng::Ref<eng::Text>& t) { return t.get() ? t->text() : std::string(); }

eng::GameObject* Child(eng::GameObject* go, const char* path) {
    if (!go) return nullptr;
    eng::Transform* t = go->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* p = b.get()) p->setInteractable(on);
}

void SetGray(eng::GameObject* go, bool on) {
    if (!go) return;
    for (eng::Graphic* g : go->GetComponents<eng::Graphic>())
        if (!dynamic_cast<eng::Text*>(g)) g->m_Gray = on;
}

// Answers from the first picture that is not a text, which is enough because SetGray gives all of
// them the same value.
bool Gray(eng::GameObject* go) {
    if (!go) return false;
    for (eng::Graphic* g : go->GetComponents<eng::Graphic>())
        if (!dynamic_cast<eng::Text*>(g)) return g->m_Gray;
    return false;
}

bool Interactable(const eng::Ref<eng::Button>& b) { return b.get() && b->interactable(); }

std::string CountText(int count, int need) { return need >= 2 ? std::to_string(count) + "/" + std::to_string(need) : std::string(); }

void SetFill(const eng::Ref<eng::Image>& img, float amount) {
    if (eng::Image* p = img.get()) p->setFillAmount(amount);
}

eng::Tween AnimateFill(const eng::Ref<eng::Image>& img, float target, float seconds, std::function<void()> done) {
    eng::Image* bar = img.get();
    if (!bar) {
        if (done) done();
        return {};
    }
    // The step keeps a reference and looks the bar up again on every call, so a step that finds
    // the bar gone does nothing.
    eng::Ref<eng::Image> b = img;
    eng::Tween t = eng::Tweens::Float(bar->fillAmount(), target, seconds, [b](float v) {
        if (eng::Image* i = b.get()) i->setFillAmount(v);
    });
    t.SetTarget(bar);
    if (done) t.OnComplete(std::move(done));
    return t;
}

void SetAnchored(eng::GameObject* go, eng::Vec2 at) {
    if (!go) return;
    if (auto* rt = go->GetComponent<eng::RectTransform>()) rt->setAnchoredPosition(at);
}

void Click() { SoundManager::PlaySound("click"); }

void Bind(eng::Subscriptions& subs, const eng::Ref<eng::Button>& b, std::function<void()> fn, bool silent) {
    eng::Button* p = b.get();
    if (!p) return;
    // The handler is moved into the subscription, which lasts as long as `subs` holds it; a popup
    // that passes `this` must clear `subs` when it is destroyed.
    subs.Add(p->onClick, [fn = std::move(fn), silent] {
        if (!silent) Click();
        fn();
    });
}

bool VideoReady() {
    // With no ads manager, readiness means only that a showVideoReward hook is set.
    if (AdsManager* ads = AdsManager::api.get()) return ads->rewardedReady();
    return static_cast<bool>(LevelAds::showVideoReward);
}

void VideoReward(const std::string& placement, std::function<void()> reward, bool logPlacement) {
    // The placement is captured by value, since the caller's string may be gone when the video
    // ends.
    LevelAds::ShowVideoReward(placement, [placement, reward = std::move(reward), logPlacement] {
        {
            // The inner block ends the batch before the placement is logged, so the reward's
            // writes are not held open during tracking.
            eng::PrefStore::Batch batch;
            reward();
        }
        if (logPlacement) TrackingManager::WatchAds(placement);
    });
}

std::optional<eng::LocalDate> ParseDate(const std::string& text) {
    // Exactly two-digit month, two-digit day, four-digit year.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    // Checking the digits first also means std::stoi below cannot throw.
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    eng::LocalDate d;
    d.month = (text[0] - '0') * 10 + (text[1] - '0');
    d.day = (text[3] - '0') * 10 + (text[4] - '0');
    d.year = std::stoi(text.substr(6));
    // February is allowed 29 days here, and the leap test then settles it: 02/29/2024 passes,
    // 02/29/2023 does not.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > kDays[d.month - 1]) return std::nullopt;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    if (d.month == 2 && d.day == 29 && !leap) return std::nullopt;
    return d;
}

std::string FormatDate(const eng::LocalDate& d) {
    char buf[16];
    // The zero padding is required by ParseDate, which takes exactly ten characters: 5 March 2024
    // becomes "03/05/2024".
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
    return buf;
}

int CompareDays(const eng::LocalDate& a, const eng::LocalDate& b) {
    // Year, month and day become one number that sorts like the date: 5 March 2024 gives 20240305,
    // below 20240401 for 1 April.
    auto key = [](const eng::LocalDate& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    return key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0;
}

eng::LocalDate Today() { return eng::WallClock::NowLocal(); }

DayCheck CheckDay(const std::string& key) {
    std::string text = eng::PrefStore::GetString(key, "");
    if (text.empty()) return DayCheck::None;
    auto stored = ParseDate(text);
    if (!stored) {
        eng::Log::Warning("unreadable date \"{}\" under {} removed", text, key);
        // Removing the text and saving at once means the warning is not repeated: the next check
        // finds no day stored.
        eng::PrefStore::DeleteKey(key);
        eng::PrefStore::Save();
        return DayCheck::Unreadable;
    }
    int c = CompareDays(Today(), *stored);
    return c < 0 ? DayCheck::Earlier : c == 0 ? DayCheck::Same : DayCheck::Later;
}

void StoreToday(const std::string& key) { eng::PrefStore::SetString(key, FormatDate(Today())); }

} // namespace game::popui
