#pragma once
// The hub of scripted cutscenes: links the cutscene player with the letterbox, the curtain, the
// answer board, the camera blend and the HUD. Each operation raises its event and nothing else.
#include "engine/event/Event.h"

#include <string>
#include <vector>

namespace game {

class CutSceneController {
public:
    CutSceneController() = delete;

    static inline eng::Event<bool, float, bool> transitionEvent;
    static inline eng::Event<> nextActionEvent;
    static inline eng::Event<bool> pauseEvent;
    static inline eng::Event<float> updateSpeedEvent;
    static inline eng::Event<bool, std::vector<std::string>> activeGroupEvent;
    static inline eng::Event<std::string, std::string, std::string, bool, int, bool> boardEvent;
    static inline eng::Event<bool> boardResultEvent;
    static inline eng::Event<> beginFinishEvent;
    static inline eng::Event<> finishEvent;
    static inline eng::Event<bool> activateFastForwardEvent;
    static inline eng::Event<> skipCutsceneEvent;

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

    static void ClearAll() {
        transitionEvent.Clear();
        nextActionEvent.Clear();
        pauseEvent.Clear();
        updateSpeedEvent.Clear();
        activeGroupEvent.Clear();
        boardEvent.Clear();
        boardResultEvent.Clear();
        beginFinishEvent.Clear();
        finishEvent.Clear();
        activateFastForwardEvent.Clear();
        skipCutsceneEvent.Clear();
    }
};

} // namespace game
