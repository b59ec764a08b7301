#pragma once
// A trigger zone that changes the player camera's follow offset while the ball is inside it.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectChangeCameraOffset : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectChangeCameraOffset, eng::Behaviour)
    eng::Vec2 offset;
    static void DeclareFields(eng::FieldSet<ObjectChangeCameraOffset>& f) { ENGINE_FIELDS(f, offset); }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnDestroy() override;

private:
    bool inside_ = false;
};

} // namespace game
