#pragma once
// A damage zone: takes its own amount of health from the ball on each entry while it is on.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterDamgeable : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterDamgeable, eng::Behaviour)
    int m_damage = 0;
    bool m_damageable = true;
    static void DeclareFields(eng::FieldSet<MonsterDamgeable>& f) {
        ENGINE_FIELDS(f, m_damage, m_damageable);
    }
    int Damage() const { return m_damage; }
    void setDamage(int d) { m_damage = d; }
    bool Damageable() const { return m_damageable; }
    void setDamageable(bool on) { m_damageable = on; }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
