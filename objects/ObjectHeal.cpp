#include "objects/ObjectHeal.h"

#include "core/MainModel.h"
#include "engine/anim/Tween.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "objects/base/RewardText.h"

namespace game {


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
    if (m_waiting) Take();
    eng::GameObject* target = m_target.get();
    if (!target || m_taken) return;
    transform().setPosition(eng::Vec3::Lerp(transform().position(), target->transform().position(), FrameShare(kHoming)));
}

void ObjectHeal::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_taken || !other.gameObject().CompareTag("Player")) return;
    Take();
}

void ObjectHeal::Take() {
    // The hub refuses changes inside the immortal window that a hit has just opened; the heal
    // rides on the ball until the window is over instead of being lost.
    const GameInfo* info = MainModel::gameInfo.get();
    if (info && info->health >= 1 && !info->activeGhost && info->immortalAt(eng::Time::time())) {
        m_waiting = true;
        return;
    }
    m_waiting = false;
    m_taken = true;
    GameController::UpdateHealth(m_healValue);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectHeal)
} // namespace game
