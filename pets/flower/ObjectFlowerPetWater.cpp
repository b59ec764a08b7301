/*
 * Turns the first touch by an object tagged Player into one pickup: sound, a 0.2 second shrink,
 * then the count and the removal.
 */
#include "pets/flower/ObjectFlowerPetWater.h"

#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectFlowerPetWater::DeclareFields(eng::FieldSet<ObjectFlowerPetWater>& f) {
    ENGINE_FIELDS(f, m_audioCollect);
}

void ObjectFlowerPetWater::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_collected || !other.gameObject().CompareTag("Player")) return;
    // Set before the tween starts, because the drop can still be touched while it shrinks.
    m_collected = true;
    if (m_audioCollect) {
        const eng::Vec3 p = transform().position();
        SoundManager::PlaySound3D(m_audioCollect.clip, 5, false, {p.x, p.y});
    }
    eng::Ref<eng::GameObject> self = &gameObject();
    eng::DOScale(transform(), eng::Vec3{0, 0, 0}, 0.2f).SetEase(eng::Ease::Linear).OnComplete([self] {
        // Counted before the reference is tested, so the water counts even if the drop is already
        // gone.
        GameController::CollectFlowerPetWater(true);
        if (eng::GameObject* go = self.get()) eng::Destroy(go);
    });
}

ENGINE_REGISTER(ObjectFlowerPetWater)
} // namespace game
