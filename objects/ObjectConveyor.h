#pragma once
// Moving terrain over physics features: a belt whose surface drives what lies on it, a wind
// column (a buoyancy zone), and a gear that turns at a steady rate and pushes what it touches.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectConveyor : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectConveyor, eng::Behaviour)
    static constexpr float kTextureWidth = 24;
    static constexpr float kGearTurn = 200;
    float m_speed = 10;
    eng::Vec3 m_startPoint, m_endPoint;
    eng::Ref<eng::GameObject> m_startPointObj, m_endPointObj;
    eng::Ref<eng::GameObject> m_gearStart, m_gearEnd;
    eng::Ref<eng::ShapeRenderer> m_line;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::SurfaceEffector2D> m_effector;
    std::string m_shader;  // the belt's scrolling look; empty: the belt stands still
    eng::Ref<eng::GameObject> m_stripes;  // what the scrolling look moves
    bool m_material = false;
    float m_offsetX = 0;

    static void DeclareFields(eng::FieldSet<ObjectConveyor>& f) {
        ENGINE_FIELDS(f, m_speed, m_startPoint, m_endPoint, m_startPointObj, m_endPointObj, m_gearStart, m_gearEnd,
            m_line, m_collider, m_effector, m_shader, m_stripes);
    }
    void Start() override;
    void Update() override;
};

class ObjectFan : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFan, eng::Behaviour)
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::BuoyancyEffector2D> m_effector;
    eng::Ref<eng::GameObject> m_wind;
    float m_height = 5;
    static void DeclareFields(eng::FieldSet<ObjectFan>& f) {
        ENGINE_FIELDS(f, m_collider, m_effector, m_wind, m_height);
    }
};

class ObjectGear : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectGear, eng::Behaviour)
    float m_time = 2;
    bool m_clockwise = false;
    eng::Ref<eng::Rigidbody2D> m_rigid;
    float m_angle = 0;
    static void DeclareFields(eng::FieldSet<ObjectGear>& f) {
        ENGINE_FIELDS(f, m_time, m_clockwise);
    }
    void Awake() override;
    void FixedUpdate() override;
};

} // namespace game
