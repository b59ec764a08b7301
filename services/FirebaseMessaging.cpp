#include "services/FirebaseMessaging.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "services/standin/Services.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FirebaseMessaging);

void FirebaseMessaging::Start() { StartRoutine(IWaitForPlatform()); }

eng::Routine FirebaseMessaging::IWaitForPlatform() {
    while (!SystemVariable::firebaseReady) co_await eng::Wait::EndOfFrame();
    svc::PushMessaging& push = svc::Services::push();
    push.tokenReceived.Add(this, &FirebaseMessaging::OnTokenReceived);
    push.messageReceived.Add(this, &FirebaseMessaging::OnMessageReceived);
}

void FirebaseMessaging::OnDestroy() {
    svc::PushMessaging& push = svc::Services::push();
    push.tokenReceived.RemoveOwner(this);
    push.messageReceived.RemoveOwner(this);
}

// The token identifies the device to the push service: it is never written anywhere.
void FirebaseMessaging::OnTokenReceived(const std::string&) { eng::Log::Info("Received a push registration token"); }

void FirebaseMessaging::OnMessageReceived(const svc::PushMessage& message) {
    eng::Log::Info("Received a new message from: {}", message.from);
}

} // namespace game
