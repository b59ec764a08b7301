/*
 * Handles a fixed monster and its body part: touches by the ball cost health and may wear the
 * monster out, while a weapon on the body kills it through the same Dead. The m_dead flag is
 * shared by both paths, so the death pays once.
 */
#include "monsters/ObjectMonsterStatic.h"

#include "engine/assets/Template.h"
#include "engine/physics/Effector2D.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterStatic::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_dead || !other.gameObject().CompareTag("Player") || !other.gameObject().GetComponent<PlayerView>()) return;
    GameController::UpdateHealth(-1);
    // A negative limit never wears out. With 3 the third touch kills, and with 0 the first one
    // does; the fatal touch has already cost its health.
    if (m_ballHitTimes < 0) return;
    if (++m_count >= m_ballHitTimes) Dead();
}

void ObjectMonsterStatic::Dead() {
    if (m_dead) return;
    Play3D(m_audioHurt, 10, transform().position().xy());
    // Set before the effector and collider are switched off, so a repeated call returns early.
    m_dead = true;
    if (auto* e = GetComponent<eng::Effector2D>()) e->setEnabled(false);
    if (auto* c = GetComponent<eng::Collider2D>()) c->setEnabled(false);
    InitEffectDead();
    PayCoins();
    DestroySelf();
}

void ObjectMonsterStatic::InitEffectBlood() {
    if (m_effectBlood.empty()) return;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = transform().position();
    if (eng::GameObject* fx = eng::Templates::Instantiate(m_effectBlood.key, opt)) eng::Destroy(fx, 1);
}

void ObjectMonsterStaticBody::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectMonsterStatic* m = m_monster.get();
    if (!m || m->dead() || !other.gameObject().CompareTag("weapon")) return;
    ObjectBase::Play3D(m_audioHit, 5, transform().position().xy());
    // The blood effect is placed from the monster's transform, so it comes before Dead destroys
    // the monster.
    m->InitEffectBlood();
    m->Dead();
}

ENGINE_REGISTER(ObjectMonsterStatic)
ENGINE_REGISTER(ObjectMonsterStaticBody)
} // namespace game
