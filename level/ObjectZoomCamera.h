#pragma once
// A zoom zone: the view zooms out (or in) while the ball is inside.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectZoomCamera : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectZoomCamera, eng::Behaviour)
    float m_ratio = 1.5f;
    float m_time = 2;

    static void DeclareFields(eng::FieldSet<ObjectZoomCamera>& f) { ENGINE_FIELDS(f, m_ratio, m_time); }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    eng::Routine IZoom();
    eng::RoutineHandle m_routineZoom;
};

} // namespace game
