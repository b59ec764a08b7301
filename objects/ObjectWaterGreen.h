#pragma once
// Green water: like lava, but the ball first sinks a second with the control still on; the kill
// comes one second plus `m_delayKillTime` after it fell in. Only the ball is affected.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Particles.h"
#include "engine/scene/Component.h"
#include "objects/LiquidBall.h"

namespace game {

class ObjectWaterGreen : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectWaterGreen, eng::Behaviour)
    static constexpr float kCalmTime = 1;  // sinking with the control on
    float m_delayKillTime = 2;
    eng::AudioClipRef m_audioSank;
    eng::Ref<eng::BoxCollider2D> m_parentBox;
    eng::Ref<eng::BoxCollider2D> m_box;
    eng::Ref<eng::ParticleSystem> m_bubble;
    LiquidBall m_ball;

    static void DeclareFields(eng::FieldSet<ObjectWaterGreen>& f) {
        ENGINE_FIELDS(f, m_delayKillTime, m_audioSank, m_parentBox, m_box, m_bubble);
    }

    bool killing() const { return m_ball.killing; }
    // The deadly box takes the pool's size, half a unit lower; bubbles along the whole surface.
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace game
