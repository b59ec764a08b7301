#pragma once
// A zone with a virtual camera of its own, preferred by the camera while the ball is inside.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectCameraPath : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCameraPath, eng::Behaviour)
    eng::Ref<eng::VirtualCamera> m_virtualCamera;
    float m_shakeTimer = 0, m_shakeTimerTotal = 0, m_startingIntensity = 0;

    static void DeclareFields(eng::FieldSet<ObjectCameraPath>& f) { ENGINE_FIELDS(f, m_virtualCamera); }

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

} // namespace game
