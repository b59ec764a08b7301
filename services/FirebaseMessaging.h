#pragma once
// Listens to push messages once the analytics platform is usable; only logs what arrives.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "services/standin/Analytics.h"

namespace game {

class FirebaseMessaging : public eng::Behaviour {
public:
    ENGINE_COMPONENT(FirebaseMessaging, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<FirebaseMessaging>&) {}

    void Start() override;
    void OnDestroy() override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const svc::PushMessage& message);

private:
    eng::Routine IWaitForPlatform();
    eng::Subscriptions m_subs;
};

} // namespace game
