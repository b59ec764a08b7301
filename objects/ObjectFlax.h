#pragma once
// A spike strip: two halves that push whatever enters them away and hurt the ball (each half is
// an ObjectFlaxChild). Tagged "flax": the ball never stands on it.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectFlax : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlax, eng::Behaviour)
    float m_width = 5;
    int m_forceMagnitude = 10000;
    eng::Ref<eng::BoxCollider2D> m_left, m_right;
    eng::Ref<eng::ShapeRenderer> m_item;
    bool m_instantKill = false;

    static void DeclareFields(eng::FieldSet<ObjectFlax>& f) {
        ENGINE_FIELDS(f, m_width, m_forceMagnitude, m_left, m_right, m_item, m_instantKill);
    }

    void Awake() override { Layout(); }
    // Halves of half the width each side of the centre, both at the left half's height, the
    // spikes across the whole width, both pushes at the strip's magnitude.
    void Layout();
};

} // namespace game
