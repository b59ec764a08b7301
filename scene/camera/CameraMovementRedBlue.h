#pragma once
// The camera of the two-ball mode: the level's camera, following the ball under control and
// switching to the other ball at every hand-over. It hands control to the red ball once it has
// found it, the first hand-over of the level.
#include "core/GameTypes.h"
#include "scene/camera/CameraMovement.h"

namespace game {

class CameraMovementRedBlue final : public CameraMovement {
public:
    ENGINE_COMPONENT(CameraMovementRedBlue, CameraMovement)

    eng::Ref<eng::Transform> m_playerRed, m_playerBlue;

    void Awake() override;
    void OnChangePlayer(PlayerType targetPlayer, eng::GameObject* playerObject);

protected:
    eng::Routine IFirstFrame() override;
    bool OneBall() const override { return false; }
};

} // namespace game
