/*
 * Answers a page's questions about the screen size. Awake creates the view, Start waits until it
 * is initialized, then subscribes to its messages and loads the page; from then on each message
 * reaches OnMessageEmitted, which answers through Reply. Awake has to run before Start, because
 * Start uses the view without a null check.
 */
#include "services/WebViewCommunication.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "services/standin/Services.h"

namespace game {


const char* const WebViewCommunication::kTestPage = R"page(<!DOCTYPE html>
<html>
<body>
  <button onclick="send('GetDimensions')">Get dimensions</button>
  <button onclick="send('GetWidth')">Get width</button>
  <button onclick="send('GetHeight')">Get height</button>
  <p id="reply"></p>
  <script>
    function send(name) { window.gameBridge.postMessage(name); }
    window.gameBridge.addEventListener('message', function (e) {
      document.getElementById('reply').textContent = e.data;
    });
  </script>
</body>
</html>
)page";

void WebViewCommunication::Awake() { m_webView = svc::Services::CreateWebView(); }

void WebViewCommunication::Start() {
    eng::Ref<WebViewCommunication> self(this);
    // The callback may run after this component is gone, so it captures a Ref and checks it before
    // touching a member.
    m_webView->WhenInitialized([self] {
        WebViewCommunication* s = self.get();
        if (!s) return;
        // Subscribing comes before LoadHtml so that the page's first message already has a
        // listener.
        s->m_subs.Add(s->m_webView->messageEmitted, s, &WebViewCommunication::OnMessageEmitted);
        s->m_webView->LoadHtml(kTestPage);
        s->m_pageLoaded = true;
    });
}

void WebViewCommunication::OnDestroy() { m_subs.Clear(); }

void WebViewCommunication::OnMessageEmitted(const std::string& message) {
    if (!m_pageLoaded) {
        eng::Log::Warning("Web view message before the page loaded is ignored");
        return;
    }
    eng::Log::Info("Message received from JavaScript: {}", message);
    const int width = eng::Device::screenWidth();
    const int height = eng::Device::screenHeight();
    if (message == "GetDimensions") {
        // Doubled braces are fmt's escape for literal ones. A 1080 by 1920 screen gives { "width":
        // "1080", "height": "1920" }, so the page receives both numbers as JSON strings.
        std::string reply = fmt::format(R"({{ "width": "{}", "height": "{}" }})", width, height);
        Reply(reply);
        eng::Log::Info("Sending response to JavaScript: {}", reply);
    } else if (message == "GetWidth") {
        Reply(std::to_string(width));
        eng::Log::Info("Sending width to JavaScript: {0}", width);
    } else if (message == "GetHeight") {
        Reply(std::to_string(height));
        eng::Log::Info("Sending height to JavaScript: {0}", height);
    } else {
        eng::Log::Warning("Unexpected message: {}", message);
    }
}

void WebViewCommunication::Reply(const std::string& text) { m_webView->PostMessage(text); }

ENGINE_REGISTER(WebViewCommunication)
} // namespace game
