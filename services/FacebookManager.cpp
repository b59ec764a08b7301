#include "services/FacebookManager.h"

#include "core/SystemController.h"
#include "engine/scene/GameObject.h"
#include "services/standin/Services.h"

namespace game {


void FacebookManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    m_subs.Add(SystemController::initFacebookEvent, this, &FacebookManager::OnInit);
}

void FacebookManager::OnDestroy() { m_subs.Clear(); }

void FacebookManager::OnApplicationPause(bool paused) {
    if (!paused) OnInit();
}

void FacebookManager::OnInit() {
    svc::Social& social = svc::Services::social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // The service outlives this component, so the callback looks the service up again.
    social.Init([] { svc::Services::social().ActivateApp(); });
}

ENGINE_REGISTER(FacebookManager)
} // namespace game
