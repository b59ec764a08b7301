/*
 * Shows the tutorial spotlight on the player's first entry and ends it through Withdraw, which the
 * jump, the exit and OnDestroy share.
 */
#include "level/ObjectTutorialSpot.h"

#include "engine/scene/GameObject.h"
#include "play/ball/InputController.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectTutorialSpot::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_shown || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    m_shown = true;  // taught once a level
    showing_ = true;
    GameController::TutorialObjectIngame(Focus(), true);
    m_subs.Add(InputController::jumpAction, [this] { Withdraw(); });
}

void ObjectTutorialSpot::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.destroyed() && other.gameObject().CompareTag("Player")) Withdraw();
}

void ObjectTutorialSpot::OnDestroy() {
    Withdraw();
    m_subs.Clear();
}

void ObjectTutorialSpot::Withdraw() {
    // Several endings can follow one another, such as a jump and then the exit; only the first
    // sends the closing call.
    if (!showing_) return;
    showing_ = false;
    m_subs.Clear();
    GameController::TutorialObjectIngame(Focus(), false);
}

ENGINE_REGISTER(ObjectTutorialSpot)
} // namespace game
