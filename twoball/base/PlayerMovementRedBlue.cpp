/*
 * Filters the one-ball controls by colour: input reaches the base class only while this ball's
 * colour equals MainModel::currentPlayer, and the player-change event switches moving and jumping
 * on or off.
 */
#include "twoball/base/PlayerMovementRedBlue.h"

#include "core/MainModel.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

void PlayerMovementRedBlue::Awake() {
    PlayerMovement::Awake();
    m_playerView = GetComponent<PlayerViewRedBlue>();
    m_own.Add(GameController::changePlayerEvent, this, &PlayerMovementRedBlue::OnPlayerChanged);
}

void PlayerMovementRedBlue::OnDestroy() {
    m_own.Clear();
    PlayerMovement::OnDestroy();
}

// Falls back to Red when the view is missing.
PlayerType PlayerMovementRedBlue::colour() const {
    const PlayerViewRedBlue* view = m_playerView.get();
    return view ? view->playerType : PlayerType::Red;
}

bool PlayerMovementRedBlue::underControl() const { return colour() == MainModel::currentPlayer; }

void PlayerMovementRedBlue::OnPlayerChanged(PlayerType targetPlayer, eng::GameObject*) {
    // Compares with the event's argument, not the model, so the result doesn't depend on whether
    // MainModel::currentPlayer has been updated yet.
    const bool mine = targetPlayer == colour();
    ActiveMove(mine);
    ActiveJump(mine);
}

void PlayerMovementRedBlue::OnMoveLeft() {
    if (underControl()) PlayerMovement::OnMoveLeft();
}

void PlayerMovementRedBlue::OnMoveRight() {
    if (underControl()) PlayerMovement::OnMoveRight();
}

void PlayerMovementRedBlue::OnJump() {
    if (underControl()) PlayerMovement::OnJump();
}

ENGINE_REGISTER(PlayerMovementRedBlue)
} // namespace game
