/*
 * Finds both balls at the start of a level, puts the camera target on the red one, and afterwards
 * swaps m_player between the two stored transforms whenever the controlled ball changes. The
 * subscription is made in Awake, after the base class has run its own, so a change can arrive
 * while the search is still going on.
 */
#include "scene/camera/CameraMovementRedBlue.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelContent.h"

namespace game {

void CameraMovementRedBlue::Awake() {
    CameraMovement::Awake();
    m_subs.Add(GameController::changePlayerEvent, this, &CameraMovementRedBlue::OnChangePlayer);
}

void CameraMovementRedBlue::OnChangePlayer(PlayerType targetPlayer, eng::GameObject*) {
    // Every type except Blue selects red.
    m_player = targetPlayer == PlayerType::Blue ? m_playerBlue : m_playerRed;
}

eng::Routine CameraMovementRedBlue::IFirstFrame() {
    FirstFrameSetUp();
    // The search repeats once a frame until a red ball is found; a blue one alone leaves m_player
    // empty.
    while (!m_player) {
        // A level holds one ball of each colour; should there be more, the last found stays.
        for (TwoBallPlayer* ball : eng::Scene::FindObjectsOfType<TwoBallPlayer>()) {
            if (ball->ballColour() == PlayerType::Blue) m_playerBlue = &ball->ballTransform();
            else m_playerRed = &ball->ballTransform();
        }
        m_player = m_playerRed;
        co_await eng::Wait::NextFrame{};
    }
    if (eng::Transform* red = m_playerRed.get()) GameController::ChangePlayer(PlayerType::Red, &red->gameObject());
    // Read after the wait, as the ball may have gone during that frame.
    eng::Transform* followed = m_player.get();
    if (!followed) co_return;
    const eng::Vec3 p = followed->position();
    m_targetY = p.y;
    if (auto* t = m_cameraFollowTarget.get()) t->setPosition(p);
}

ENGINE_REGISTER(CameraMovementRedBlue)
} // namespace game
