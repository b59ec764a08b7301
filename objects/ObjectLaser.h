#pragma once
// A laser emitter: beams from one start point through an end point each, recast every frame;
// whatever a beam meets first ends it, the ball in a beam dies and a monster's weak point is hit.
// The emitter sweeps between two aim points, turns round, or stands still.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace game {

class ObjectLaser : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLaser, eng::Behaviour)
    static constexpr float kNoHitLength = 100;

    float m_timeRotate = 1;
    bool m_useLimits = true;
    eng::Vec2 m_minAngle, m_maxAngle;
    bool m_clockwise = false;
    std::vector<eng::Ref<eng::ShapeRenderer>> m_lines;
    eng::Ref<eng::Transform> m_startPoint;
    std::vector<eng::Ref<eng::Transform>> m_endPoints;
    std::uint32_t m_layerMask = 0;
    eng::TemplateRef m_fx;
    bool m_lockRotate = false;
    std::vector<eng::Ref<eng::ParticleSystem>> m_listEff;
    bool m_actived = true;

    static void DeclareFields(eng::FieldSet<ObjectLaser>& f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override { m_turn.Kill(); }

    // Beams on or off (off: drawn nowhere, harmless, sparks stopped).
    void Active(bool on);
    // A boss switches its arena's lasers by message ("Active" with on or off).
    const eng::MessageTable* Messages() const override;
    // A template whose beams, end points and sparks do not pair up is refused.
    bool refused() const { return m_refused; }

private:
    void CastBeam(std::size_t i);
    eng::ParticleSystem* Spark(std::size_t i) const { return i < m_listEff.size() ? m_listEff[i].get() : nullptr; }
    eng::Tween m_turn;
    bool m_refused = false;
};

} // namespace game
