#pragma once
// The trigger circle around a boss: the first time the ball enters it, the bosses of the level
// appear. Leaving and coming back does nothing more.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class BossVisibleRange : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BossVisibleRange, eng::Behaviour)
    bool m_stop = false;

    static void DeclareFields(eng::FieldSet<BossVisibleRange>& f) { ENGINE_FIELDS(f, m_stop); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
