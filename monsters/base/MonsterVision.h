#pragma once
// A vision zone: tells its monster where the ball came in or went out.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

struct MonsterVisionData {
    bool isTrigger = true;
    int direction = 1;  // +1: the ball is right of the zone (or level with it), -1: left
};

class MonsterVision : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterVision, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<MonsterVision>&) {}
    void Update() override { transform().setRotation(0); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { Tell(other); }
    void OnTriggerExit2D(eng::Collider2D& other) override { Tell(other); }

private:
    void Tell(eng::Collider2D& other);
};

} // namespace game
