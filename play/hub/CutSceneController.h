#pragma once
// The hub of scripted cutscenes: links the cutscene player with the letterbox, the curtain, the
// answer board, the camera blend and the HUD. Each operation raises its event and nothing else.
#include "engine/event/EventList.h"

#include <string>
#include <vector>

namespace game {

// Every event of CutSceneController, as X(name, argument types...). The class declares its events from
// this list and ClearAll clears them from it, so an event added here is reset between runs too.
#define CUT_SCENE_CONTROLLER_EVENTS(X)                                                                                 \
    X(transitionEvent, bool, float, bool)                                                                              \
    X(nextActionEvent)                                                                                                 \
    X(pauseEvent, bool)                                                                                                \
    X(updateSpeedEvent, float)                                                                                         \
    X(activeGroupEvent, bool, std::vector<std::string>)                                                                \
    X(boardEvent, std::string, std::string, std::string, bool, int, bool)                                              \
    X(boardResultEvent, bool)                                                                                          \
    X(beginFinishEvent)                                                                                                \
    X(finishEvent)                                                                                                     \
    X(activateFastForwardEvent, bool)                                                                                  \
    X(skipCutsceneEvent)

class CutSceneController {
public:
    CutSceneController() = delete;

    CUT_SCENE_CONTROLLER_EVENTS(ENG_HUB_EVENT)

    static void DoCutSceneTransition(bool isFull, float duration, bool finish) { transitionEvent.Raise(isFull, duration, finish); }
    static void NextCutSceneAction() { nextActionEvent.Raise(); }
    static void PauseCutScene(bool pause) { pauseEvent.Raise(pause); }
    static void UpdateCutsceneSpeed(float value) { updateSpeedEvent.Raise(value); }
    static void ActiveGroups(bool active, const std::vector<std::string>& groups) { activeGroupEvent.Raise(active, groups); }
    static void ActiveBoard(const std::string& message, const std::string& textOk, const std::string& textCancel, bool showAds,
                            int timeWait, bool hasToPause) {
        boardEvent.Raise(message, textOk, textCancel, showAds, timeWait, hasToPause);
    }
    static void DoBoardResult(bool isOk) { boardResultEvent.Raise(isOk); }
    static void BeginFinish() { beginFinishEvent.Raise(); }
    static void Finish() { finishEvent.Raise(); }
    static void ActivateFastForward(bool toActive) { activateFastForwardEvent.Raise(toActive); }
    static void SkipCutscene() { skipCutsceneEvent.Raise(); }

    static void ClearAll() { CUT_SCENE_CONTROLLER_EVENTS(ENG_HUB_CLEAR) }
};

} // namespace game
