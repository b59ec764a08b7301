/*
 * Fires one bullet whenever the trigger event brings its key with state true. Awake subscribes to
 * the key and Start to the gun's animation, whose "attack" event calls Shot and whose end returns
 * the gun to its idle loop.
 */
#include "monsters/ObjectCanonTrigger.h"

#include "monsters/ObjectCanon.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectCanonTrigger::Awake() {
    m_subs.Add(GameController::triggerEvent, [this](std::string key, bool state, eng::GameObject*) {
        if (!state || key != m_key) return;
        CanonShot::Attack(
            m_gun.get(), [this] { Shot(); }, [] {});
    });
}

void ObjectCanonTrigger::Start() {
    eng::SkeletonAnimation* gun = m_gun.get();
    // Zero alpha hides only the drawing; the skeleton still animates and its event still fires the
    // shot.
    if (m_invisible && gun && gun->valid()) gun->skeleton().color = eng::Color{1, 1, 1, 0};
    CanonShot::Listen(
        m_subs, gun, this, [this] { Shot(); },
        [this] {
            if (eng::SkeletonAnimation* g = m_gun.get(); g && g->valid()) g->animationState().SetAnimation(0, "idle", true);
        });
}

ObjectEnemyBullet* ObjectCanonTrigger::Shot() {
    return CanonShot::Straight(m_bullet, transform(), m_head.get(), m_bulletSpeed);
}

ENGINE_REGISTER(ObjectCanonTrigger)
} // namespace game
