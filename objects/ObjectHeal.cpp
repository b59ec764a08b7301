#include "objects/ObjectHeal.h"

#include "engine/anim/Tween.h"
#include "play/hub/GameController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectHeal);

void ObjectHeal::Init(int value, eng::Vec3, eng::GameObject* target) {
    m_healValue = value;
    eng::Ref<eng::GameObject> ball = target;
    // The area stays off during the rise, so the pickup cannot be taken where it appears.
    eng::DOMoveY(transform(), transform().position().y + 2, 2.0f).OnComplete([this, ball] {
        for (auto* c : GetComponents<eng::Collider2D>()) c->setEnabled(true);
        m_target = ball;
    });
}

void ObjectHeal::Update() {
    eng::GameObject* target = m_target.get();
    if (!target || m_taken) return;
    transform().setPosition(eng::Vec3::Lerp(transform().position(), target->transform().position(), kHoming));
}

void ObjectHeal::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_taken || !other.gameObject().CompareTag("Player")) return;
    m_taken = true;  // a heal the hub ignores (dead, immortal, ghost) is lost all the same
    GameController::UpdateHealth(m_healValue);
    eng::Destroy(&gameObject());
}

} // namespace game
