#pragma once
// The body trigger of a square-stack member: a stomp from the air, a hurt on the ground, and a
// push off the side (not off the top of a column that still stands).
#include "engine/assets/Fields.h"
#include "monsters/ObjectMonsterStackSquare.h"

namespace game {

class MonsterBodyStackSquare : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterBodyStackSquare, eng::Behaviour)
    enum class Direction { Top = 0, Bottom = 1, Right = 2, Left = 3 };
    float m_ballForce = 3000;
    static void DeclareFields(eng::FieldSet<MonsterBodyStackSquare>& f) { ENGINE_FIELDS(f, m_ballForce); }
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnUpdateStatStack(eng::GameObject* stack, bool stat);
    static Direction SideOf(eng::Vec2 body, eng::Vec2 ball);

private:
    eng::Ref<ObjectMonsterStackSquare> m_monsterStackSquare;
    bool m_lastMonsterInStack = false;
    eng::Subscriptions m_subs;
};

} // namespace game
