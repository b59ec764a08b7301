#pragma once
// Water: the ball sinks slowly in it and, from one second after it fell in, loses one health a
// second with the player's control off, until it leaves or drowns. Bodies float on it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "objects/LiquidBall.h"

namespace game {

class ObjectWater : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectWater, eng::Behaviour)
    eng::Vec2 m_size{6, 2};
    eng::Ref<eng::GameObject> m_renderer;
    eng::Ref<eng::BoxCollider2D> m_boxCollider;
    eng::Ref<eng::BuoyancyEffector2D> m_buoyancyEffector;
    eng::AudioClipRef m_soundFall;
    eng::Ref<eng::GameObject> m_bubble;
    LiquidBall m_ball;

    static void DeclareFields(eng::FieldSet<ObjectWater>& f);

    void Awake() override { Layout(m_size, m_boxCollider.get(), m_buoyancyEffector.get(), m_renderer.get()); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // The pool's box (w, h), its surface half a unit below the box's top, the picture over it;
    // the chocolate is sized the same way.
    static void Layout(eng::Vec2 size, eng::BoxCollider2D* box, eng::BuoyancyEffector2D* buoyancy, eng::GameObject* picture);

private:
    eng::Routine IPlayerDead();
};

} // namespace game
