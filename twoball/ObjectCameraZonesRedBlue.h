#pragma once
// The camera zones of the two-ball mode. A virtual-camera zone holds its camera while the ball
// under control is inside it; a zoom zone zooms for either ball coming in or going out. Both look
// again at every hand-over, at the ball that receives control.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectCameraPathRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCameraPathRedBlue, eng::Behaviour)
    eng::Ref<eng::VirtualCamera> m_virtualCamera;
    eng::Ref<eng::Collider2D> m_area;
    static void DeclareFields(eng::FieldSet<ObjectCameraPathRedBlue>& f) {
        ENGINE_FIELDS(f, m_virtualCamera);
    }

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnPlayerChanged(PlayerType targetPlayer, eng::GameObject* playerObject);

private:
    void Activate(bool on);
    eng::Subscriptions m_subs;
};

class ObjectZoomCameraRedBlue : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectZoomCameraRedBlue, eng::Behaviour)
    float m_ratio = 1.4f;
    float m_time = 2;
    eng::Ref<eng::BoxCollider2D> m_collider;
    static void DeclareFields(eng::FieldSet<ObjectZoomCameraRedBlue>& f) {
        ENGINE_FIELDS(f, m_ratio, m_time);
    }

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnPlayerChanged(PlayerType targetPlayer, eng::GameObject* playerObject);

private:
    eng::Routine IZoom();
    eng::RoutineHandle m_zoomRoutine;
    eng::Subscriptions m_subs;
};

} // namespace game
