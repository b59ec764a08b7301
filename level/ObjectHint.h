#pragma once
// A hint shown while the ball stays in its area, once a delay from the level's start has passed.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectHint : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectHint, eng::Behaviour)
    float m_time = 0;
    eng::Ref<eng::GameObject> m_anim;
    bool m_active = false;

    static void DeclareFields(eng::FieldSet<ObjectHint>& f) { ENGINE_FIELDS(f, m_time, m_anim); }

    void Start() override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    eng::Routine IWait();
};

} // namespace game
