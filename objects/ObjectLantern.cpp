#include "objects/ObjectLantern.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "play/ball/PlayerView.h"

namespace game {

void ObjectLantern::Start() {
    // The ball is placed by the level after the lantern is made: find it before the first frame.
    if (PlayerView* view = eng::Scene::FindObjectOfType<PlayerView>()) m_player = &view->transform();
}

void ObjectLantern::LateUpdate() {
    if (eng::Transform* ball = m_player.get()) transform().setPosition(ball->position());
}

ENGINE_REGISTER(ObjectLantern)
} // namespace game
