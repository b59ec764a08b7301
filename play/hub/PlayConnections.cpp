/*
 * Joins the level loader, the screen curtain and the ads service to the game and cutscene hubs
 * through static hooks and events. Calls run both ways: ConnectLevelPlay gives the loader and the
 * curtain their way into the hubs, and LinkCurtain lets the hubs' events reach the curtain found
 * in the scene. The first sets process-wide state, the second lasts as long as the subscriptions
 * passed in.
 */
#include "play/hub/PlayConnections.h"

#include "core/LevelManager.h"
#include "core/SceneTransition.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Scene.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "services/AdsManager.h"

namespace game {

void ConnectLevelPlay() {
    LevelManager::loadMapEvent = &GameController::loadMapEvent;
    LevelManager::levelReady = [] { GameController::LevelReady(); };
    SceneTransition::maskTeleClosed = [](eng::Vec2 d) { GameController::MaskTeleClosed(eng::Vec3{d.x, d.y, 0}); };
    SceneTransition::maskSkipCutsceneClosed = [] { GameController::MaskSkipCutsceneClosed(); };
    SceneTransition::nextCutSceneAction = [] { CutSceneController::NextCutSceneAction(); };
    // The hooks above are plain assignments, so a repeated call just replaces them. Add appends a
    // listener, and without this flag a second run would make each input switch reach ActiveInput
    // twice.
    static bool inputLinked = false;
    if (!inputLinked) {
        AdsManager::activeInputEvent.Add([](bool on) { GameController::ActiveInput(on); });
        inputLinked = true;
    }
    LevelAds::UseServices();
    LevelTracking::UseServices();
    LevelAudio::UseServices();
}

void LinkCurtain(eng::Subscriptions& subs) {
    SceneTransition* found = eng::Scene::FindObjectOfType<SceneTransition>(true);
    if (!found) return;
    // The listeners hold a Ref and ask it again on each event, so a curtain that is gone by then
    // is skipped.
    eng::Ref<SceneTransition> curtain(found);
    subs.Add(GameController::teleportEvent, [curtain](eng::Vec3 d) {
        if (SceneTransition* c = curtain.get()) c->OnTeleport({d.x, d.y});
    });
    subs.Add(GameController::skipCutsceneEvent, [curtain] {
        if (SceneTransition* c = curtain.get()) c->OnStartSkipCutscene();
    });
    subs.Add(CutSceneController::transitionEvent, [curtain](bool isFull, float duration, bool finish) {
        if (SceneTransition* c = curtain.get()) c->OnCutSceneTransition(isFull, duration, finish);
    });
    subs.Add(CutSceneController::finishEvent, [curtain] {
        if (SceneTransition* c = curtain.get()) c->OnCutSceneFinish();
    });
    subs.Add(CutSceneController::activateFastForwardEvent, [curtain](bool on) {
        if (SceneTransition* c = curtain.get()) c->OnActivateFastForwardCutscene(on);
    });
}

} // namespace game
