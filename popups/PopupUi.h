#pragma once
// What every popup does with its authored parts: show and hide them, write their texts, bind
// their buttons (each plays "click" first), ask for a rewarded video, and read the calendar day.
// Every part may be missing from a template: a missing part is skipped.
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/GameObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <optional>
#include <string>

namespace game::popui {

void Show(eng::GameObject* go, bool on);
template <typename T> void Show(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) Show(&p->gameObject(), on);
}
inline void Show(const eng::Ref<eng::GameObject>& go, bool on) { Show(go.get(), on); }
bool Shown(const eng::Ref<eng::GameObject>& go);
template <typename T> bool Shown(const eng::Ref<T>& c) { return c.get() && c->gameObject().activeSelf(); }

void SetText(const eng::Ref<eng::Text>& t, const std::string& text);
std::string TextOf(const eng::Ref<eng::Text>& t);
// The child at `path` below `go`, or nullptr.
eng::GameObject* Child(eng::GameObject* go, const char* path);
void SetInteractable(const eng::Ref<eng::Button>& b, bool on);
// The grey look of disabled buttons (the UI's grey material) on a part's own pictures.
void SetGray(eng::GameObject* go, bool on);
bool Gray(eng::GameObject* go);
bool Interactable(const eng::Ref<eng::Button>& b);
// "count/need" for an offer of two or more videos, empty for one.
std::string CountText(int count, int need);
void SetFill(const eng::Ref<eng::Image>& img, float amount);
// A progress bar moving to `target` over `seconds`; `done` runs at the end (at once without a bar).
// The tween dies with the bar.
eng::Tween AnimateFill(const eng::Ref<eng::Image>& img, float target, float seconds, std::function<void()> done);
void SetAnchored(eng::GameObject* go, eng::Vec2 at);

// Binds a button to a handler that plays "click" first (silent: no sound).
void Bind(eng::Subscriptions& subs, const eng::Ref<eng::Button>& b, std::function<void()> fn, bool silent = false);
void Click();

// A rewarded video under `placement`; `reward` runs only when it was earned (once), with its
// writes committed together, then the placement is logged.
// Whether a rewarded video can be shown now.
bool VideoReady();
void VideoReward(const std::string& placement, std::function<void()> reward, bool logPlacement = true);

// Calendar days as "MM/dd/yyyy".
std::optional<eng::LocalDate> ParseDate(const std::string& text);
std::string FormatDate(const eng::LocalDate& d);
// -1, 0 or 1 as day a is before, the same as or after day b.
int CompareDays(const eng::LocalDate& a, const eng::LocalDate& b);
eng::LocalDate Today();
// Today against the day stored under `key`: no day stored, unreadable (the key is then deleted),
// or today before, on or after the stored day.
enum class DayCheck { None, Unreadable, Earlier, Same, Later };
DayCheck CheckDay(const std::string& key);
void StoreToday(const std::string& key);

} // namespace game::popui
