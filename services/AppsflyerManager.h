#pragma once
// Starts the attribution service with the authored developer key and app identifier.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "services/standin/Analytics.h"

#include <string>

namespace game {

class AppsflyerManager : public eng::Behaviour, public svc::ConversionListener {
public:
    ENGINE_COMPONENT(AppsflyerManager, eng::Behaviour)

    // Authored settings; the key is never logged.
    std::string devKey;
    std::string appID;
    std::string UWPAppID;  // not used on these platforms
    bool isDebug = false;
    bool getConversionData = false;

    static void DeclareFields(eng::FieldSet<AppsflyerManager>& f) {
        ENGINE_FIELDS(f, devKey, appID, UWPAppID, isDebug, getConversionData);
    }

    static constexpr const char* kStandardHost = "appsflyersdk.com";

    void Awake() override;
    void OnDestroy() override;
    void OnInit();

    void onConversionDataSuccess(const std::string& data) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& data) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

private:
    eng::Subscriptions m_subs;
};

} // namespace game
