#pragma once
// The pet room's rules that need no screen: its saved keys, the countdown of a care task, the
// offered decor and the room map's unlock rule, and the check of the authored rooms.
#include "core/ConfigRecords.h"
#include "core/GameTypes.h"

#include "engine/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game::petroom {

inline constexpr const char* kTutorialObject = "tutorial-object-pet-decor-";  // + care key
inline constexpr const char* kAutoObject = "auto-object-pet-decor-";          // + care key
inline constexpr const char* kCurrentStatePet = "current-state-pet";
inline constexpr const char* kFull = "-full";

// The room name followed by the state's name ("gardenEat").
std::string CareKey(const std::string& room, CareState state);
// A flag counts only when its value is 1.
bool Flag(const std::string& key);
void SetFlag(const std::string& key);

// The stored start of a running task (UTC ticks as decimal text); none when absent or unreadable
// (an unreadable start is logged and deleted, so the care object can begin again).
std::optional<std::int64_t> TaskStart(const std::string& careKey);
void StoreTaskStart(const std::string& careKey, std::int64_t ticks);
// Seconds left of a task of `duration` seconds begun at `startTicks`. The elapsed time is clamped
// to [0, duration]: a clock set back never lengthens nor ends it early, one set forward ends it.
double RemainingSeconds(std::int64_t startTicks, std::int64_t nowTicks, double duration);
// "mm:ss", or "h:mm:ss" from an hour on (3725 s: "1:02:05"); fractions dropped, never negative.
std::string FormatCountdown(double seconds);

// A decor object of step `indexId` (of `maxProcess` tasks) is offered once the care object's saved
// step has passed it, or stands on it with its tasks done.
bool StepPassed(int indexId, int maxProcess, int savedStep, int savedCount);
// The saved (step, count) pair of a care key, never negative.
std::pair<int, int> SavedStep(const std::string& careKey);

// Rooms: the highest index unlocked from the map (0 when none), whether a room is complete, and the
// room the map offers: the first after a complete one that is not unlocked yet (-1: none).
int LatestUnlockedRoom(const std::vector<PetActivities>& rooms);
bool RoomUnlocked(const std::string& room);
bool RoomComplete(const std::string& room);
int OfferedRoom(const std::vector<PetActivities>& rooms);
// Index of the first room with that name, 0 when none.
int RoomIndex(const std::vector<PetActivities>& rooms, const std::string& name);
// The decimal digits of a room name, in order ("room12" gives "12"): its map index in analytics.
std::string MapIndex(const std::string& room);
// What a room's title shows of its name: the words without the number ("garden-1" gives "Garden").
std::string RoomTitle(const std::string& room);
// The flower pet's growth stage from the saved age: 1 to 5.
int GrowthStage(int age);

// Logs every name of the rooms that points at nothing (a first object no care object carries, a
// care state without its care object, a name used twice); returns the number of faults.
int CheckRooms(const std::vector<PetActivities>& rooms);

// The rooms as configured (empty without a configuration loader).
const std::vector<PetActivities>& Rooms();

// The parts of the room's widgets; a part missing from a view is skipped.
void ShowPart(eng::GameObject* go, bool on);
template <typename T> void ShowPart(const eng::Ref<T>& c, bool on) {
    if (T* p = c.get()) ShowPart(&p->gameObject(), on);
}
inline void ShowPart(const eng::Ref<eng::GameObject>& go, bool on) { ShowPart(go.get(), on); }
void SetLabel(const eng::Ref<eng::Text>& t, const std::string& s);
// A button that cannot be paid is grey and takes no press.
void Payable(const eng::Ref<eng::Button>& b, bool on);
// Analytics names carry "_" where the content's names carry "-".
std::string Underscored(std::string s);

// The stand-ins of the skeletal animations: "xuathien" pops the object in, "idle" rests it.
void PlayAppear(eng::GameObject* go, float seconds);
// The end of the appear animation: the effects show as `*showEffect` says, which is then cleared;
// the object rests; 5 s later the effects follow the flag again. Runs on the object's own runner.
eng::Routine AppearEnd(std::vector<eng::Ref<eng::GameObject>> effects, bool* showEffect, std::function<void()> rest);

} // namespace game::petroom
