#pragma once
// The physics control of one ball of the two-ball mode: the one-ball control, except that input
// reaches only the ball under control, a hand-over switches which ball may move and jump, and
// only the ball under control moves the camera's height.
#include "core/GameTypes.h"
#include "engine/event/Subscriptions.h"
#include "play/ball/PlayerMovement.h"

namespace eng {
class GameObject;
}

namespace game {

class PlayerViewRedBlue;

class PlayerMovementRedBlue final : public PlayerMovement {
public:
    ENGINE_COMPONENT(PlayerMovementRedBlue, PlayerMovement)

    eng::Ref<PlayerViewRedBlue> m_playerView;

    PlayerType colour() const;
    // The ball under control is the one whose colour the model names.
    bool underControl() const;

    void OnMoveLeft() override;
    void OnMoveRight() override;
    void OnJump() override;
    void OnPlayerChanged(PlayerType targetPlayer, eng::GameObject* playerObject);

    void Awake() override;
    void OnDestroy() override;

protected:
    bool SteersCamera() const override { return underControl(); }

private:
    eng::Subscriptions m_own;
};

} // namespace game
