/*
 * Polls once a frame until SystemVariable::firebaseReady is set, then subscribes to the push
 * service's token and message events. Nothing is subscribed before that, and OnDestroy drops
 * whatever was.
 */
#include "services/FirebaseMessaging.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "services/standin/Services.h"

namespace game {


void FirebaseMessaging::Start() { StartRoutine(IWaitForPlatform()); }

eng::Routine FirebaseMessaging::IWaitForPlatform() {
    while (!SystemVariable::firebaseReady) co_await eng::Wait::EndOfFrame();
    svc::PushMessaging& push = svc::Services::push();
    m_subs.Add(push.tokenReceived, this, &FirebaseMessaging::OnTokenReceived);
    m_subs.Add(push.messageReceived, this, &FirebaseMessaging::OnMessageReceived);
}

void FirebaseMessaging::OnDestroy() { m_subs.Clear(); }

// The token identifies the device to the push service: it is never written anywhere.
void FirebaseMessaging::OnTokenReceived(const std::string&) { eng::Log::Info("Received a push registration token"); }

void FirebaseMessaging::OnMessageReceived(const svc::PushMessage& message) {
    // Only the sender goes to the log, not the rest of the message.
    eng::Log::Info("Received a new message from: {}", message.from);
}

ENGINE_REGISTER(FirebaseMessaging)
} // namespace game
