/*
 * Declares the rolling monster's tunable values and its slow and resume hooks, which work by
 * swapping m_force between zero and the value saved at start.
 */
#pragma once
// A rolling monster pushed toward the ball whenever the ball is level with it; it hurts on contact.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class ObjectMonsterFollow : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFollow, ObjectBase)
    int m_force = 80;
    float m_timeWaitToHit = 1;
    int m_coin = 10;
    std::uint32_t m_playerLayer = 0;
    eng::Ref<eng::CircleCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_body;
    eng::AudioClipRef m_audioHurt;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFollow>& f);
    void Start() override;
    void FixedUpdate() override;
    void Dead() override;
    // Zero force only ends the pushing; the body keeps the speed it has already gathered.
    void DOSlowSpeed() override {
        if (!isDead()) m_force = 0;
    }
    void DoResumeSpeed() override {
        if (!isDead()) m_force = m_baseForce;
    }
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnCollisionStay2D(eng::Collision2D& c) override;
    void OnCollisionExit2D(eng::Collision2D& c) override;

private:
    static bool IsBall(eng::Collision2D& c);
    eng::Routine ITimer();
    // Doubles as the flag for a pending contact hurt, through Running().
    eng::RoutineHandle m_timer;
    int m_baseForce = 80;
};

} // namespace game
