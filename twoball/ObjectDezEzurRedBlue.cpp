/*
 * Makes the power-up's two-ball choices: Awake finds both balls, FlyTarget picks one, and Eaten
 * records the eater and passes it to GameController.
 */
#include "twoball/ObjectDezEzurRedBlue.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectDezEzurRedBlue::Awake() {
    ObjectDezEzur::Awake();
    // Set after the base Awake, so nothing done there can undo it.
    m_canFly = true;
    m_balls = TwoBalls::Find();
}

eng::GameObject* ObjectDezEzurRedBlue::FlyTarget() const {
    PlayerViewRedBlue* red = m_balls.red.get();
    // Blue is also the fallback without a red ball; with neither, the result is null.
    PlayerViewRedBlue* ball = red && red->hitDezEzurAds ? red : m_balls.blue.get();
    return ball ? &ball->gameObject() : nullptr;
}

void ObjectDezEzurRedBlue::Eaten(eng::GameObject& ball) {
    collector = &ball;
    GameController::EatDezEzurObjectRedBlue(duration, keyTrigger, secondKeyTrigger, hasAds, &ball);
}

ENGINE_REGISTER(ObjectDezEzurRedBlue)
} // namespace game
