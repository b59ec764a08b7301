#pragma once
// On a cutscene's virtual camera: sets the blend time into it, and switches it off when the
// cutscene begins to end so the view blends back to the player.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"

namespace game {

class CameraBlendController final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CameraBlendController, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<CameraBlendController>& f);

    float m_blendTime = 1;
    bool m_hasToBeDisable = false;

    float BlendTime() const { return m_blendTime; }
    void setBlendTime(float t) { m_blendTime = t; }
    void OnCutsceneEnd();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    eng::Subscriptions m_subs;
};

} // namespace game
