#pragma once
// Chocolate: like water, but it slows the ball while it is in, and the drowning (control off,
// one health a second) starts only once the ball is wholly inside.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "objects/LiquidBall.h"

namespace game {

class PlayerMovement;

class ObjectChocolate : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChocolate, eng::Behaviour)
    eng::Vec2 m_size{6, 2};
    eng::Ref<eng::GameObject> m_renderer;
    eng::Ref<eng::BoxCollider2D> m_boxCollider;
    eng::Ref<eng::BuoyancyEffector2D> m_buoyancyEffector;
    eng::AudioClipRef m_soundFall;
    eng::Ref<eng::GameObject> m_bubble;
    float m_speed = 0;
    float m_jump = 0;
    LiquidBall m_ball;
    eng::Ref<eng::Collider2D> m_playerCollider;
    eng::Ref<PlayerMovement> m_playerMovement;

    static void DeclareFields(eng::FieldSet<ObjectChocolate>& f);

    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Both corners of the ball's entered collider lie within the pool's box.
    bool IsInsideCollider() const;

private:
    eng::Routine IUpdateGraduallySink();
};

} // namespace game
