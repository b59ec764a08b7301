#pragma once
// A boss's head: anything the physics layers let in hurts the boss it names.
#include "core/Trigger2DHelper.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class MonsterHead : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterHead, eng::Behaviour)
    eng::Ref<eng::GameObject> m_monster;
    // The layers that may enter; empty: every layer. A boss's own sensors (its visible range)
    // would otherwise count as blows on its head.
    std::uint32_t m_layerMask = 0;
    static void DeclareFields(eng::FieldSet<MonsterHead>& f) {
        ENGINE_FIELDS(f, m_monster, m_layerMask);
    }
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        if (!Trigger2DHelper::Passes(m_layerMask, &other.gameObject())) return;
        if (eng::GameObject* m = m_monster.get()) m->SendMessage("OnHurt");
    }
};

// A head the ball lands on from above.
class MonsterHead1 : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterHead1, eng::Behaviour)
    float m_ballForce = 3000;
    static void DeclareFields(eng::FieldSet<MonsterHead1>& f) { ENGINE_FIELDS(f, m_ballForce); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
