/*
 * Starts the attribution service when SystemController raises initAppsflyerEvent, and logs the
 * conversion and attribution answers that come back. Awake subscribes, OnInit configures and
 * starts the service, and answers travel from the service through a static relay to the manager.
 * The relay holds a reference to the manager rather than owning it, so an answer arriving after
 * the manager is gone is dropped.
 */
#include "services/AppsflyerManager.h"

#include "core/SystemController.h"
#include "engine/scene/GameObject.h"
#include "services/standin/Services.h"

namespace game {


namespace {
// The service keeps its listener for the whole run; this one outlives any component and passes
// each callback to the manager while it exists.
class ListenerRelay : public svc::ConversionListener {
public:
    eng::Ref<AppsflyerManager> target;
    void onConversionDataSuccess(const std::string& d) override {
        if (auto* t = target.get()) t->onConversionDataSuccess(d);
    }
    void onConversionDataFail(const std::string& e) override {
        if (auto* t = target.get()) t->onConversionDataFail(e);
    }
    void onAppOpenAttribution(const std::string& d) override {
        if (auto* t = target.get()) t->onAppOpenAttribution(d);
    }
    void onAppOpenAttributionFailure(const std::string& e) override {
        if (auto* t = target.get()) t->onAppOpenAttributionFailure(e);
    }
};
// Built on first use and kept until the program ends, so the pointer handed to Init stays valid
// across scene changes.
ListenerRelay& Relay() {
    static ListenerRelay r;
    return r;
}
} // namespace

void AppsflyerManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    m_subs.Add(SystemController::initAppsflyerEvent, this, &AppsflyerManager::OnInit);
}

void AppsflyerManager::OnDestroy() {
    m_subs.Clear();
    // Detach only if the relay still points here; a newer manager that has run OnInit keeps its
    // callbacks.
    if (Relay().target.get() == this) Relay().target.reset();
}

void AppsflyerManager::OnInit() {
    svc::Attribution& a = svc::Services::attribution();
    a.SetHost("", kStandardHost);
    a.SetDebug(isDebug);
    // Stays null when getConversionData is off, so Init gets no listener and the relay keeps no
    // target.
    svc::ConversionListener* listener = nullptr;
    if (getConversionData) {
        Relay().target = this;
        listener = &Relay();
    }
    // Host, debug flag and relay target are all set before this call, so they are in place once
    // the service starts.
    a.Init(devKey, appID, listener);
    a.Start();
}

void AppsflyerManager::onConversionDataSuccess(const std::string& data) {
    svc::Attribution& a = svc::Services::attribution();
    a.Log("didReceiveConversionData", data);
    (void)a.CallbackDataToMap(data);
}

void AppsflyerManager::onConversionDataFail(const std::string& error) {
    svc::Services::attribution().Log("didReceiveConversionDataWithError", error);
}

void AppsflyerManager::onAppOpenAttribution(const std::string& data) {
    svc::Attribution& a = svc::Services::attribution();
    a.Log("onAppOpenAttribution", data);
    (void)a.CallbackDataToMap(data);
}

void AppsflyerManager::onAppOpenAttributionFailure(const std::string& error) {
    svc::Services::attribution().Log("onAppOpenAttributionFailure", error);
}

ENGINE_REGISTER(AppsflyerManager)
} // namespace game
