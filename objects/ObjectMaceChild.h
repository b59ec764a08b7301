#pragma once
// A mace's head: the ball entering it loses `m_damage` health; a monster's weak point is hit.
// Its point push throws the ball off, except on a mace that shakes before every drop.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectMace;

class ObjectMaceChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMaceChild, eng::Behaviour)
    eng::Ref<ObjectMace> m_parent;
    int m_damage = 1;
    static void DeclareFields(eng::FieldSet<ObjectMaceChild>& f) {
        ENGINE_FIELDS(f, m_parent, m_damage);
    }
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
