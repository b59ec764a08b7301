#pragma once
// The blast of the exploding monsters: kills (or hurts) a normal ball inside it, then goes.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterBomb : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterBomb, eng::Behaviour)
    eng::TemplateRef m_effectExplosion;
    bool m_killImmediate = true;
    static void DeclareFields(eng::FieldSet<MonsterBomb>& f) {
        ENGINE_FIELDS(f, m_effectExplosion, m_killImmediate);
    }
    void Init(int scale);
    float GetSize() const;
    void SetSize(float size);
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

// Lets an authored animation make a body jump by name.
class MonsterJump : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterJump, eng::Behaviour)
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    static void DeclareFields(eng::FieldSet<MonsterJump>& f) { ENGINE_FIELDS(f, m_rigidbody); }
    void OnJump(float jumpValue);
    const eng::MessageTable* Messages() const override;
};

} // namespace game
