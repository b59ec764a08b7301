/*
 * Breaks the spike at the tip's first contact after m_fall is set: damage, sound and effect, then
 * destruction of the whole ObjectFlaxFall object.
 */
#include "objects/ObjectFlaxFallChild.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "objects/HazardRules.h"
#include "objects/ObjectFlaxFall.h"

namespace game {

void ObjectFlaxFallChild::DeclareFields(eng::FieldSet<ObjectFlaxFallChild>& f) {
    ENGINE_FIELDS(f, m_flax, m_effectDead, m_audio);
}

void ObjectFlaxFallChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectFlaxFall* spike = m_flax.get();
    if (m_stop || !spike || !spike->m_fall || hazard::Gone(&other)) return;
    // Set before the effects, so another contact cannot hurt or spawn a second time.
    m_stop = true;
    if (hazard::IsBall(other)) hazard::Hurt(1);
    else hazard::HitWeakPoint(other);
    eng::Vec3 at = transform().position();
    SoundManager::PlaySound3D(m_audio.clip, 10, false, {at.x, at.y});
    if (!m_effectDead.empty()) {
        eng::InstantiateOptions opt;
        // Made beside the spike, not under it, or it would be destroyed along with the spike.
        opt.parent = spike->transform().parent();
        opt.position = at;
        eng::Templates::Instantiate(m_effectDead.key, opt);
    }
    eng::Destroy(&spike->gameObject());
}

ENGINE_REGISTER(ObjectFlaxFallChild)
} // namespace game
