#pragma once
// The size power-up pickup: thrown out by a dropper, it lands, waits and then flies into the ball
// by itself, through walls.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "objects/base/Dropable.h"

namespace game {

class ObjectDezEzur : public Dropable {
public:
    ENGINE_COMPONENT(ObjectDezEzur, Dropable)
    static constexpr float kHoming = 0.1f;  // share of the remaining distance flown per 1/60 s
    static constexpr float kFlyDelay = 2.0f;

    float duration = 10;
    float m_groundCheckDistance = 0.3f;
    bool m_canFly = true;
    eng::AudioClipRef m_audioEaten;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    bool m_onGround = false;
    eng::Ref<eng::GameObject> m_target;

    static void DeclareFields(eng::FieldSet<ObjectDezEzur>& f);

    void Awake() override;
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

protected:
    // The ball it flies to once it has landed, and what eating it tells the hub.
    virtual eng::GameObject* FlyTarget() const;
    virtual void Eaten(eng::GameObject& ball);

private:
    eng::Routine DelayFlyToPlayer();
    void Eat(eng::GameObject* other);
    bool m_eaten = false;
};

} // namespace game
