#pragma once
// Lava: the ball that touches it sinks with the control off and is killed `m_delayKillTime`
// seconds later, whether it is still in or not. Boxes sink in it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "objects/LiquidBall.h"

namespace game {

class ObjectLava : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLava, eng::Behaviour)
    float m_delayKillTime = 2;
    eng::AudioClipRef m_audioSank;
    LiquidBall m_ball;

    static void DeclareFields(eng::FieldSet<ObjectLava>& f) {
        ENGINE_FIELDS(f, m_delayKillTime, m_audioSank);
    }

    bool killing() const { return m_ball.killing; }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace game
