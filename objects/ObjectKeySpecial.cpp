/*
 * Pulses the pickup with an endless scale tween and, when the player's ball touches it, ends the
 * pulse, pays one key and destroys the object.
 */
#include "objects/ObjectKeySpecial.h"

#include "core/SoundManager.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectKeySpecial::Start() {
    m_stop = false;
    m_pulse = eng::DOScale(transform(), eng::Vec3{m_baseScale.x + 0.15f, m_baseScale.y + 0.15f, 1}, 0.2f)
                  .SetEase(eng::Ease::Linear)
                  .SetLoops(-1, eng::LoopType::Yoyo);
}

void ObjectKeySpecial::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !other.gameObject().CompareTag("Player")) return;
    auto* ball = other.gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    SoundManager::PlaySound(m_audio.clip, false, false, false);
    m_pulse.Kill();
    transform().setLocalScale(m_baseScale);
    // Set before the payment, so a further contact that arrives while the object is being
    // destroyed does not pay again.
    m_stop = true;
    GameController::UpdateKeyTreasure(1, transform().position(), ball->faceDirection());
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectKeySpecial)
} // namespace game
