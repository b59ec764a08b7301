/*
 * Holds the saved state of the pet room and the rules computed from it, with no screen of its own.
 * Progress lives in the preference store under keys joined from a prefix and a room or care name,
 * and each write here is saved at once. Task starts pass through TaskStart, which repairs or drops
 * bad values, before RemainingSeconds and FormatCountdown can turn them into a countdown. The room
 * questions combine the unlocked and complete flags with the order of the configured rooms. The
 * last functions are small widget helpers that skip missing parts, and the timed end of the appear
 * animation.
 */
#include "pets/room/PetRoomRules.h"

#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "core/SavedClock.h"
#include "engine/time/WallClock.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace game::petroom {

std::string CareKey(const std::string& room, CareState state) { return room + ToString(state); }

bool Flag(const std::string& key) { return eng::PrefStore::GetInt(key, 0) == 1; }

void SetFlag(const std::string& key) {
    eng::PrefStore::SetInt(key, 1);
    eng::PrefStore::Save();
}

// Reading can also write: an unreadable start is deleted, and one too far in the future is
// replaced by the current time. Call it before trusting that the stored key exists.
std::optional<std::int64_t> TaskStart(const std::string& careKey) {
    const std::string key = std::string(DataKey::COOLDOWN_TASK_PET) + careKey;
    if (!eng::PrefStore::HasKey(key)) return std::nullopt;
    const std::string text = eng::PrefStore::GetString(key, "");
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character that is no digit, so "120x" parses as 120; comparing
    // the end pointer with the end of the text is what rejects it. Text too large for 64 bits is
    // rejected through the error code.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0) {
        eng::Log::Warning("pet room: the task start of {} is unreadable ({}); the task is dropped", careKey, text);
        eng::PrefStore::DeleteKey(key);
        eng::PrefStore::Save();
        return std::nullopt;
    }
    // Begun while the clock was set ahead: it would never complete at the real clock.
    const std::int64_t now = eng::WallClock::NowTicks();
    const double ahead = eng::WallClock::TicksToUnix(v) - eng::WallClock::TicksToUnix(now);
    // A smaller lead is kept as it is; RemainingSeconds then counts the elapsed time as 0 until
    // the clock catches up.
    if (ahead > SavedClock::kFutureTolerance) {
        eng::Log::Warning("pet room: the task {} was begun {:.0f} s ahead of the clock (a clock that was set ahead?); it runs "
                          "from now",
                          careKey, ahead);
        // The new start must be stored as well as returned. Otherwise each read would give a fresh
        // "now" and the countdown would stand still.
        StoreTaskStart(careKey, now);
        return now;
    }
    return v;
}

void StoreTaskStart(const std::string& careKey, std::int64_t ticks) {
    // Negative ticks become 0, because TaskStart drops a negative value as unreadable.
    eng::PrefStore::SetString(std::string(DataKey::COOLDOWN_TASK_PET) + careKey, std::to_string(std::max<std::int64_t>(ticks, 0)));
    eng::PrefStore::Save();
}

double RemainingSeconds(std::int64_t startTicks, std::int64_t nowTicks, double duration) {
    // A negative duration becomes 0 first, since std::clamp needs its lower bound not to exceed
    // its upper one.
    duration = std::max(duration, 0.0);
    // Ten million ticks make a second. With a duration of 60 and 250,000,000 ticks gone, 25 s have
    // elapsed and 35 are left.
    const double elapsed = std::clamp(static_cast<double>(nowTicks - startTicks) / 1e7, 0.0, duration);
    return duration - elapsed;
}

std::string FormatCountdown(double seconds) {
    const long long s = SavedClock::WholeSeconds(seconds);
    // 3599 s still gives "59:59"; 3600 s gives "1:00:00".
    if (s >= 3600) return fmt::format("{}:{:02}:{:02}", s / 3600, (s / 60) % 60, s % 60);
    return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

bool StepPassed(int indexId, int maxProcess, int savedStep, int savedCount) {
    // With a saved step of 1 and a count of 2, step 0 has passed, step 1 of 3 tasks has not, and
    // step 2 has not.
    return indexId < savedStep || (indexId == savedStep && savedCount >= maxProcess);
}

std::pair<int, int> SavedStep(const std::string& careKey) {
    auto [step, count] = PlayerPrefController::GetMapPetDecor(careKey);
    return {std::max(step, 0), std::max(count, 0)};
}

bool RoomUnlocked(const std::string& room) { return Flag(std::string(DataKey::UNLOCK_PET_MAP_DECOR) + room); }
bool RoomComplete(const std::string& room) { return Flag(std::string(DataKey::MAP_OBJECT_DECOR) + room + kFull); }

int LatestUnlockedRoom(const std::vector<PetActivities>& rooms) {
    // A result of 0 also stands for an empty list, so check the size before using it as an index.
    // The loop runs to the end, so a gap does not stop it: rooms 0 and 2 unlocked give 2.
    int latest = 0;
    for (int i = 0; i < static_cast<int>(rooms.size()); ++i)
        if (RoomUnlocked(rooms[i].nameProcess)) latest = i;
    return latest;
}

int OfferedRoom(const std::vector<PetActivities>& rooms) {
    // Starts at 1 because the first room has no predecessor to complete, so it is never offered.
    for (int i = 1; i < static_cast<int>(rooms.size()); ++i)
        if (RoomComplete(rooms[i - 1].nameProcess) && !RoomUnlocked(rooms[i].nameProcess)) return i;
    return -1;
}

int RoomIndex(const std::vector<PetActivities>& rooms, const std::string& name) {
    for (int i = 0; i < static_cast<int>(rooms.size()); ++i)
        if (rooms[i].nameProcess == name) return i;
    return 0;
}

std::string MapIndex(const std::string& room) {
    std::string digits;
    for (char c : room)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return digits;
}

std::string RoomTitle(const std::string& room) {
    std::string title;
    // Any run of characters that are not letters ends a word, so "rose-garden2" gives "Rose
    // Garden". Other letters keep their case, and a name without letters, such as "12", is
    // returned whole.
    bool wordStart = true;
    for (char c : room) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            if (wordStart && !title.empty()) title += ' ';
            title += wordStart ? static_cast<char>(std::toupper(u)) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return title.empty() ? room : title;
}

// Ages below 0 give stage 1, age 0 gives 1, age 4 gives 5 and older ages stay at 5.
int GrowthStage(int age) { return std::clamp(age + 1, 1, 5); }

int CheckRooms(const std::vector<PetActivities>& rooms) {
    int faults = 0;
    // One set covers care objects and decor of all rooms, because a decor named like a care object
    // elsewhere is a clash too. A name used three times counts as two faults.
    std::set<std::string> names;
    auto unique = [&](const std::string& what, const std::string& name) {
        if (!names.insert(name).second) {
            eng::Log::Warning("pet room: the {} name \"{}\" is used twice; its purchases are shared", what, name);
            ++faults;
        }
    };
    for (const PetActivities& room : rooms) {
        bool first = false;
        for (const CarePetConfig& care : room.carePet) {
            unique("care object", care.nameCarePet);
            first = first || care.nameCarePet == room.firstObjectUnlock;
            for (const ProcessInfo& step : care.processInfo)
                for (const ObjectDecorInfo& decor : step.unlockObjects) unique("decor", decor.nameDecor);
        }
        if (!first) {
            eng::Log::Warning("pet room: room \"{}\" names \"{}\" as its first care object, which it does not hold", room.nameProcess,
                           room.firstObjectUnlock);
            ++faults;
        }
        for (CareState s : {CareState::Eat, CareState::Sleep, CareState::TakeAShower})
            if (!room.GetPetConfig(s)) {
                eng::Log::Warning("pet room: room \"{}\" has no care object for {}", room.nameProcess, ToString(s));
                ++faults;
            }
    }
    return faults;
}

const std::vector<PetActivities>& Rooms() {
    // The empty list is static so that the returned reference stays valid when there is no loader.
    static const std::vector<PetActivities> none;
    ConfigLoader* cl = ConfigLoader::instance.get();
    return cl ? cl->decorConfig.petActivities : none;
}

void ShowPart(eng::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetLabel(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (eng::Text* p = t.get()) p->setText(s);
}

void Payable(const eng::Ref<eng::Button>& b, bool on) {
    eng::Button* p = b.get();
    if (!p) return;
    p->setInteractable(on);
    // Texts are left out, so the price keeps its colour on a grey button.
    for (eng::Graphic* g : p->gameObject().GetComponents<eng::Graphic>())
        if (!dynamic_cast<eng::Text*>(g)) g->m_Gray = !on;
}

std::string Underscored(std::string s) {
    std::replace(s.begin(), s.end(), '-', '_');
    return s;
}

void PlayAppear(eng::GameObject* go, float seconds) {
    if (!go) return;
    go->transform().setLocalScale({0.2f, 0.2f, 1});
    // OutBack overshoots full size briefly before settling at 1.
    eng::DOScale(go->transform(), 1.0f, seconds).SetEase(eng::Ease::OutBack).SetTarget(go);
}

} // namespace game::petroom

namespace game::petroom {

// The effects are taken by value so they live in the routine across its waits. The flag is a plain
// pointer, so its owner must outlive the whole 5.6 s or stop the routine first.
eng::Routine AppearEnd(std::vector<eng::Ref<eng::GameObject>> effects, bool* showEffect, std::function<void()> rest) {
    co_await eng::Wait::Seconds(0.6f);
    for (auto& e : effects) ShowPart(e, *showEffect);
    *showEffect = false;
    // Runs after the flag is cleared, so a flag set again by this call or during the next 5 s
    // keeps the effects shown at the second check.
    rest();
    co_await eng::Wait::Seconds(5);
    for (auto& e : effects) ShowPart(e, *showEffect);
}

} // namespace game::petroom
