#pragma once
// Starts the social service and reports an app launch at start and on every return to the app.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"

namespace game {

class FacebookManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(FacebookManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<FacebookManager>&) {}

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnInit();

private:
    eng::Subscriptions m_subs;
};

} // namespace game
