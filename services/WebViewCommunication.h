#pragma once
// A message bridge between a page in a web view and the game: the page asks for the screen size.
// The view is this component's own, so only the page it loaded can talk to it.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "services/standin/DeviceServices.h"

#include <memory>
#include <string>

namespace game {

class WebViewCommunication : public eng::Behaviour {
public:
    ENGINE_COMPONENT(WebViewCommunication, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<WebViewCommunication>&) {}

    static const char* const kTestPage;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnMessageEmitted(const std::string& message);
    svc::WebView& webViewTemplate() { return *m_webView; }
    bool pageLoaded() const { return m_pageLoaded; }

private:
    void Reply(const std::string& text);
    std::unique_ptr<svc::WebView> m_webView;
    bool m_pageLoaded = false;
    eng::Subscriptions m_subs;
};

} // namespace game
