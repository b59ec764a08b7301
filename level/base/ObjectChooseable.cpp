/*
 * Offers an object as the current choice while the player is in its trigger, and withdraws it on
 * exit or destruction. MainModel::currentChoice is shared by all such objects, so each one checks
 * that it still holds the slot before clearing it.
 */
#include "level/base/ObjectChooseable.h"

#include "core/MainModel.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectChooseable::Awake() {
    activeRange = GetComponent<eng::BoxCollider2D>();
    choosen = false;
    m_subs.Add(GameController::makeChoiceEvent, [this](ChoiceOffer* chosen) { OnPlayerMakeChoice(chosen); });
}

void ObjectChooseable::OnDestroy() {
    // Unsubscribed first, as the handler captures this object.
    m_subs.Clear();
    // The button must not keep offering an object that is gone.
    if (IsCurrentChoice()) {
        MainModel::currentChoice.reset();
        GameController::ActivateChoosing(false, this);
    }
}

bool ObjectChooseable::IsCurrentChoice() const { return MainModel::currentChoice.get() == this; }

void ObjectChooseable::PlayerIn() {
    if (choosen) return;
    GameController::ActivateChoosing(true, this);
    MainModel::currentChoice = this;
}

void ObjectChooseable::PlayerOut() {
    // With overlapping zones the last one entered owns the button: after entering A, then B,
    // leaving A changes nothing.
    if (choosen || !IsCurrentChoice()) return;
    GameController::ActivateChoosing(false, this);
    MainModel::currentChoice.reset();
}

void ObjectChooseable::OnTriggerEnter2D(eng::Collider2D& other) {
    // Once choosen is set, entering and leaving are both ignored.
    if (other.destroyed() || choosen || !other.gameObject().CompareTag("Player")) return;
    PlayerIn();
    player = other.gameObject().GetComponent<PlayerMovement>();
}

void ObjectChooseable::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || choosen || !other.gameObject().CompareTag("Player")) return;
    PlayerOut();
    player = nullptr;
}

ENGINE_REGISTER(ObjectChooseable)
} // namespace game
