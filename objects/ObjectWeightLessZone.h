#pragma once
// The low-gravity zone: inside it the ball weighs a third, moves slower, jumps lower and may jump
// again in the air. Its inner box (heard through a forwarder) takes the jump away while the ball
// is deep inside and gives it back at the inner edge.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerMovement.h"

#include <vector>

namespace game {

class ObjectWeightLessZone : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectWeightLessZone, eng::Behaviour)

    eng::Vec2 m_outerSize{6, 6};
    eng::Vec2 m_padding{1, 1};
    eng::Vec2 m_innerSize{};
    eng::Ref<eng::BoxCollider2D> m_innerCollider;
    eng::Ref<eng::BoxCollider2D> m_outerCollider;
    float m_jumpSpeedRatio = 0.3f;
    eng::Ref<eng::ShapeRenderer> m_uiTest;
    eng::Ref<eng::ShapeRenderer> m_bg;
    eng::Ref<eng::ParticleSystem> m_squareParticle, m_starParticle, m_blingParticle;

    static void DeclareFields(eng::FieldSet<ObjectWeightLessZone>& f) {
        ENGINE_FIELDS(f, m_outerSize, m_padding, m_innerCollider, m_outerCollider, m_jumpSpeedRatio, m_uiTest, m_bg,
            m_squareParticle, m_starParticle, m_blingParticle);
    }
    const eng::MessageTable* Messages() const override;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void UpdateEffectArea();
    void InnerEnter(eng::Collider2D* other);
    void InnerExit(eng::Collider2D* other);

    // How many entries this zone holds in the ball's list.
    int entries() const { return m_entries; }

private:
    PlayerMovement* Ball(eng::Collider2D* other) const;
    void Enter(PlayerMovement& ball, bool slowerJump, float ratio);
    void ReleaseAll();

    // The ball this zone added entries for, and how many: the inner box adds entries too, and
    // all of them go when the ball leaves the zone, so it is never left weightless outside.
    eng::Ref<PlayerMovement> m_ball;
    int m_entries = 0;
};

} // namespace game
