/*
 * Fills two hooks on the ball's classes with lambdas that look up pet objects at each call, so
 * ball code never has to name the pet types.
 */
#include "pets/base/PetConnections.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "pets/base/ObjectFlowerPet.h"
#include "pets/base/PassiveSkillManager.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"

namespace game {

void ConnectPets() {
    PlayerView::findPlacedFlowerPet = [](eng::Vec2& movementSpeed) -> eng::GameObject* {
        ObjectFlowerPet* placed = eng::Scene::FindObjectOfType<ObjectFlowerPet>();
        // With no placed pet, movementSpeed is left untouched, so the caller keeps its own value.
        if (!placed) return nullptr;
        movementSpeed = placed->m_movementSpeed;
        return &placed->gameObject();
    };
    PlayerMovement::changeParentHook = [](eng::GameObject& ball, eng::Transform* parent) {
        if (auto* skills = ball.GetComponent<PassiveSkillManager>()) skills->ChangeParent(parent);
    };
}

} // namespace game
