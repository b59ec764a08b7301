#pragma once
// One-way platforms: edge colliders built when the object starts, along the top of a sprite's
// bounds, or along the nearly flat stretches of a sprite shape. The platform effector that makes
// them one-way is authored beside them.
#include "engine/assets/Fields.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class PlatformOneWayCollider final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PlatformOneWayCollider, eng::Behaviour)
    eng::Vec2 m_offset;
    static void DeclareFields(eng::FieldSet<PlatformOneWayCollider>& f) {
        ENGINE_FIELDS(f, m_offset);
    }
    void Start() override;
};

class ShapeOneWayCollider final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ShapeOneWayCollider, eng::Behaviour)
    // Only a preview offset: the colliders follow the spline's own points.
    eng::Vec2 m_offset;
    static void DeclareFields(eng::FieldSet<ShapeOneWayCollider>& f) {
        ENGINE_FIELDS(f, m_offset);
    }
    void Start() override;

    // Runs of nearly horizontal, upward-facing edges, each a list of point indices.
    static std::vector<std::vector<int>> GetPaths(const eng::Spline& spline);
    // Signed angle in degrees from a to b.
    static float MirrorAngle(eng::Vec2 a, eng::Vec2 b);
};

// Rebuilds a sprite shape's spline as a circle of points with smooth tangents.
class ShapeCircle final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ShapeCircle, eng::Behaviour)
    float m_radius = 5;
    int m_piceCut = 1;
    static void DeclareFields(eng::FieldSet<ShapeCircle>& f) {
        ENGINE_FIELDS(f, m_radius, m_piceCut);
    }
    void UpdateCirCle();
};

} // namespace game
