#pragma once
// A fire bar: a bar turning about its pivot, one full turn every `m_duration` seconds; the ball
// touching it (relayed from the bar's trigger area) loses one health.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

namespace game {

class ObjectFireStick : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFireStick, eng::Behaviour)
    bool m_clockwise = false;
    float m_duration = 5;
    float m_lenght = 5;
    eng::Ref<eng::ShapeRenderer> m_stick;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Tween m_turnTween;

    static void DeclareFields(eng::FieldSet<ObjectFireStick>& f) {
        ENGINE_FIELDS(f, m_clockwise, m_duration, m_lenght, m_stick, m_collider);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override { m_turnTween.Kill(); }
    void OnStickContact(eng::Collider2D* other);
    const eng::MessageTable* Messages() const override;

    // Lays the bar out from its length: the picture `m_lenght` wide from the pivot outward, the
    // contact area over it.
    void Layout();
};

} // namespace game
