/*
 * Spins a thrown shot and ends it once, either by destroying it outside the bounds taken in Init
 * or by releasing its child bomb on contact. m_start gates both, so nothing happens before Init.
 */
#include "monsters/base/ObjectBulletBomb.h"

#include "monsters/base/ObjectBase.h"

namespace game {

void ObjectBulletBomb::Init(int direction) {
    m_start = true;
    m_direction = direction < 0 ? -1 : 1;
    m_bounds.Take(transform());
}

void ObjectBulletBomb::FixedUpdate() {
    if (!m_start) return;
    if (eng::Transform* holder = m_skeletonHolder.get()) holder->Rotate(m_rotateSpeed * static_cast<float>(m_direction));
    if (m_bounds.Outside(transform().position().xy())) {
        m_start = false;
        eng::Destroy(&gameObject());
    }
}

void ObjectBulletBomb::Touch(eng::GameObject& other) {
    if (!m_start || other.CompareTag("monster")) return;
    m_start = false;
    if (MonsterBomb* bomb = m_bomb.get()) {
        bomb->gameObject().SetActive(true);
        // The bomb has to leave this object before the Destroy below, which would take a child
        // with it.
        bomb->transform().SetParent(transform().parent(), true);
        bomb->Init(1);
    }
    ObjectBase::Play2D(m_audioExplode);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectBulletBomb)
} // namespace game
