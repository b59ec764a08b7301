#pragma once
// A pillar: every entry of the ball into its trigger area costs one health.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjecPillar : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjecPillar, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjecPillar>&) {}
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
