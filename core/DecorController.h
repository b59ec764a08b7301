/*
 * Connects the pet room's parts through static event lists, so that a caller needs no pointer to
 * the component that reacts. A single macro list names the events, and it is expanded once to
 * declare them and once to clear them, which keeps both in step. Most methods just raise one event
 * with their arguments, while the operations defined in the source file also open a batch and,
 * apart from the view unlock, change a currency. Components must subscribe before an event is
 * raised, since the hub keeps no past values to hand to latecomers.
 */
#pragma once
// The pet room's hub: every component of the room talks through it. The home opens the room and its
// room map with it; the trail-pet popup tells it when it closes. It holds nothing but its
// subscriber lists: lasting state is in the saved keys and the two currencies of MainModel.
#include "core/GameTypes.h"
#include "engine/base/Math.h"
#include "engine/event/EventList.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
// A forward declaration is enough, as only a pointer to it passes through the events.
class Transform;
}

namespace game {

// Every event of DecorController, as X(name, argument types...); ClearAll clears them from it.
#define DECOR_CONTROLLER_EVENTS(X)                                                                                     \
    X(onShowRoomDecorEvent, bool, int)                                                                                 \
    X(onShowSelectDecorEvent, bool)                                                                                    \
    X(onSpeedUpTaskEvent, std::string, float)                                                                          \
    X(onBeginTaskEvent, std::string, CareState)                                                                        \
    X(onCompleteTaskEvent, std::string, int)                                                                           \
    X(updatePointStarEvent, int, std::optional<eng::Vec3>, std::optional<eng::Vec3>, bool)                             \
    X(updatePointLeafEvent, int, std::optional<eng::Vec3>, std::optional<eng::Vec3>, bool)                             \
    X(onBuyObjectDecorEvent, std::string)                                                                              \
    X(onBuyObjectCarePetDecorEvent, std::string)                                                                       \
    X(updateTotalStarEvent, int)                                                                                       \
    X(updateTotalLeafEvent, int)                                                                                       \
    X(updateLockInputEvent, bool)                                                                                      \
    X(onInitPathAroundEvent, std::vector<eng::Vec3>)                                                                   \
    X(updateClickPositionPetEvent, eng::Vec2, std::optional<int>)                                                      \
    X(hotUpdatePositionPetEvent, eng::Vec2, CareState, std::optional<int>)                                             \
    X(onUpdateObjectDecorEvent, CareState, std::string)                                                                \
    X(onShowHandTutorialEvent, eng::Transform*, bool)                                                                  \
    X(onActionPetEvent, CareState)                                                                                     \
    X(updateCompleteAllMapDecorEvent, std::string)                                                                     \
    X(onCompleteMapDecorEvent)                                                                                         \
    X(onOpenViewMapDecorEvent, std::string)                                                                            \
    X(onUnlockMapDecorEvent, std::string)                                                                              \
    X(updateUnlockMapDecorUiEvent, std::string)                                                                        \
    X(updateViewMapDecorUiEvent)                                                                                       \
    X(onViewDecorCompletedEvent)                                                                                       \
    X(onBlinkCooldownEvent)                                                                                            \
    X(showTrailPetUiDecorEvent, bool)

class DecorController {
public:
    // No instances exist: the events are static, so the whole program shares one set of
    // subscribers.
    DecorController() = delete;
    using Point = std::optional<eng::Vec3>;

    // Declares one event for each entry of the list above. A new event added there gets its
    // declaration here and its clearing in ClearAll without further edits.
    DECOR_CONTROLLER_EVENTS(ENG_HUB_EVENT)

    static void ShowRoomDecor(bool active, int mapDecor) { onShowRoomDecorEvent.Raise(active, mapDecor); }
    static void ShowSelectDecor(bool active) { onShowSelectDecorEvent.Raise(active); }
    // Only passes the request on; neither a currency nor a saved key changes here.
    static void SpeedUpTask(const std::string& taskId, float time) { onSpeedUpTaskEvent.Raise(taskId, time); }

    // The changes of the model. Each commits its writes (and its listeners') in one transaction;
    // a purchase that the currency cannot pay changes nothing and raises nothing.
    static bool BeginTask(const std::string& taskId, std::pair<CareState, int> info, int price, eng::Vec2 position);
    // The price is a reward in leaves, whereas BeginTask takes its price in stars. It returns
    // nothing because there is no balance to fail against, and it also raises the input-lock event
    // with false.
    static void CompletedTask(const std::string& taskId, int price);
    // Returns false for a negative price or too few leaves. It looks only at price and balance, so
    // whether the decor is already owned is for the caller to check.
    static bool BuyObjectDecor(const std::string& nameDecor, int price);
    // The saved key joins mainKey and nameDecor with no separator: "a" and "b" end in "ab". Joined
    // pairs must therefore stay distinct. The event carries nameDecor alone, so listeners do not
    // learn the main key from it.
    static bool BuyObjectCarePetDecor(const std::string& mainKey, const std::string& nameDecor, int price);
    // Stores no unlock key itself; a lasting unlock has to be written by a listener. The unlock
    // event goes out before the view refresh, so the refresh can show what those listeners
    // changed.
    static void UnlockMapDecorAtView(const std::string& nameMap);

    // Either position may be an empty optional, which reaches the listeners as such. The star
    // balance is not changed here, whatever quantity and addPoint say.
    static void UpdatePointStar(int quantity, Point startPos, Point finishPos, bool addPoint) {
        updatePointStarEvent.Raise(quantity, startPos, finishPos, addPoint);
    }
    static void UpdatePointLeaf(int quantity, Point startPos, Point finishPos, bool addPoint) {
        updatePointLeafEvent.Raise(quantity, startPos, finishPos, addPoint);
    }
    // A passing value on every counter and button; the model is left alone.
    static void SimulateUpdateStar(int star) { updateTotalStarEvent.Raise(star); }
    // The passing value lasts until the next raise of this event, for example 50 shown here and
    // then the model's real total after a purchase.
    static void SimulateUpdateLeaf(int leaf) { updateTotalLeafEvent.Raise(leaf); }
    // Carries a plain flag, not a count of locks. CompletedTask raises the same event with false,
    // so finishing a task also announces an unlock.
    static void UpdateLockInput(bool isLock) { updateLockInputEvent.Raise(isLock); }
    static void InitPathAroundPet(const std::vector<eng::Vec3>& paths) { onInitPathAroundEvent.Raise(paths); }
    // Shares its event with BeginTask. The empty optional tells listeners that no number came with
    // the position, while BeginTask sends the second half of its info pair.
    static void HandPositionPet(eng::Vec2 position) { updateClickPositionPetEvent.Raise(position, std::optional<int>{}); }
    // Uses a different event from the method above and adds the care state, so subscribers to one
    // do not hear the other.
    static void HotUpdatePositionPet(eng::Vec2 position, CareState state, std::optional<int> direction) {
        hotUpdatePositionPetEvent.Raise(position, state, direction);
    }
    static void UpdateAllObjectDecors(CareState state, const std::string& processId) { onUpdateObjectDecorEvent.Raise(state, processId); }
    // The pointer is handed on as it is; the hub neither owns nor stores the target.
    static void ShowHandTutorial(eng::Transform* target, bool show) { onShowHandTutorialEvent.Raise(target, show); }
    static void ActionPet(CareState state) { onActionPetEvent.Raise(state); }
    // Names the map concerned by its key, unlike CompleteMapDecor below, whose event has no
    // arguments.
    static void UpdateCompleteAllMapDecor(const std::string& keyMain) { updateCompleteAllMapDecorEvent.Raise(keyMain); }
    static void CompleteMapDecor() { onCompleteMapDecorEvent.Raise(); }
    static void OpenViewMapDecor(const std::string& nameMap) { onOpenViewMapDecorEvent.Raise(nameMap); }
    // Raises just the interface event, with no batch; UnlockMapDecorAtView is the call that
    // announces the unlock itself.
    static void UpdateUnlockMapDecorUiAtView(const std::string& nameMap) { updateUnlockMapDecorUiEvent.Raise(nameMap); }
    static void ViewDecorCompleted() { onViewDecorCompletedEvent.Raise(); }
    static void BlinkTextCooldown() { onBlinkCooldownEvent.Raise(); }
    static void ShowTrailPetUiDecor(bool active) { showTrailPetUiDecorEvent.Raise(active); }

    // Drops every subscription (tests, and a clean restart).
    static void ClearAll();
};

} // namespace game
