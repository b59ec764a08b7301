#pragma once
// A saw's blade: the ball entering it loses the saw's whole `m_healthReduce`; a part hanging on
// the ball loses the ball one health; a monster's weak point is hit.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectSaw;

class ObjectSawChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSawChild, eng::Behaviour)
    eng::Ref<ObjectSaw> m_object;
    static void DeclareFields(eng::FieldSet<ObjectSawChild>& f) { ENGINE_FIELDS(f, m_object); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
