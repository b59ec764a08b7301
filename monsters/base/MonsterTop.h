#pragma once
// A solid top on a monster that can be landed on: landing hits the monster and springs the ball.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterTop : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterTop, eng::Behaviour)
    static constexpr float kForce = 3000;
    static void DeclareFields(eng::FieldSet<MonsterTop>&) {}
    void Update() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
};

} // namespace game
