#include "services/AppsflyerManager.h"
#include "services/CheckLogo.h"
#include "services/FacebookManager.h"
#include "services/FirebaseMessaging.h"
#include "services/NativeAdView.h"
#include "services/PubmaticManager.h"
#include "services/WebViewCommunication.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using Json = nlohmann::json;

class BridgesTest : public ServicesTest {};

TEST_F(BridgesTest, AttributionStartsWithItsSettingsAndListensOnlyWhenAsked) {
    for (bool conversion : {false, true}) {
        SCOPED_TRACE(conversion);
        svc::Services::UseStandins();
        auto* m = eng::GameObject::Create("appsflyer")->AddComponent<game::AppsflyerManager>();
        m->devKey = "dev-key-5521";
        m->appID = "id123";
        m->isDebug = true;
        m->getConversionData = conversion;
        game::SystemController::InitAppsflyer();
        EXPECT_EQ(Calls::Of("attribution", "SetHost").at(0).args, Json::parse(R"({"prefix":"","name":"appsflyersdk.com"})"));
        EXPECT_EQ(Calls::Of("attribution", "SetDebug").at(0).args["on"], true);
        auto init = Calls::Of("attribution", "Init");
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].args["devKey"], "<set>");
        EXPECT_EQ(init[0].args["appId"], "id123");
        EXPECT_EQ(init[0].args["listener"], conversion);
        EXPECT_EQ(Calls::Count("attribution", "Start"), 1u);
        Frames(3);
        auto logs = Calls::Of("attribution", "Log");
        ASSERT_EQ(logs.size(), conversion ? 1u : 0u);
        if (conversion) {
            EXPECT_EQ(logs[0].args["label"], "didReceiveConversionData");
        }
        // The first pass's manager and its event subscriptions have to go before the second pass,
        // or it could answer InitAppsflyer as well and spoil the counts.
        eng::Destroy(&m->gameObject());
        game::SystemController::ClearAll();
        Frames(1);
    }
    EXPECT_FALSE(log.Contains("dev-key-5521"));
}

TEST_F(BridgesTest, SocialServiceActivatesAtStartAndOnEveryReturn) {
    eng::GameObject::Create("facebook")->AddComponent<game::FacebookManager>();
    game::SystemController::InitFacebook();
    eng::Runtime::ApplicationPause(false);  // back before the first initialisation finished
    // The return came while the first Init was still pending, so it asked again. Both answers then
    // activate the app, giving two activations; the later return finds the service ready and
    // activates directly, making three with Init still at two.
    EXPECT_EQ(Calls::Count("social", "Init"), 2u);
    Frames(2);
    EXPECT_EQ(Calls::Count("social", "ActivateApp"), 2u);
    eng::Runtime::ApplicationPause(true);
    EXPECT_EQ(Calls::Count("social", "ActivateApp"), 2u) << "nothing when the app is paused";
    eng::Runtime::ApplicationPause(false);
    EXPECT_EQ(Calls::Count("social", "Init"), 2u);
    EXPECT_EQ(Calls::Count("social", "ActivateApp"), 3u);
}

TEST_F(BridgesTest, PushMessagesAreHeardOnceThePlatformIsReadyAndTheTokenIsNeverLogged) {
    eng::GameObject::Create("push")->AddComponent<game::FirebaseMessaging>();
    auto& push = static_cast<svc::StandinPushMessaging&>(svc::Services::push());
    Frames(2);
    // With the ready flag still off nobody is listening, so this message is lost rather than kept
    // for later.
    push.SendMessage({"early-sender", {}});
    Frames(2);
    EXPECT_FALSE(log.Contains("early-sender"));
    // Set by hand in place of the platform's own start-up; the frames that follow let the
    // component notice it and subscribe.
    game::SystemVariable::firebaseReady = true;
    Frames(2);
    push.SendToken("tok-SECRET-42");
    push.SendMessage({"sender-7", {}});
    Frames(2);
    EXPECT_TRUE(log.Contains("Received a new message from: sender-7"));
    EXPECT_TRUE(log.Contains("registration token"));
    EXPECT_FALSE(log.Contains("tok-SECRET-42"));
}

// A store address made only of spaces counts as unset and goes out as empty text. The iOS address
// differs from the Android one, so a mix-up would show in the recorded storeUrl.
TEST_F(BridgesTest, HeaderBiddingGetsTheAndroidStoreAddressWhenOneIsSet) {
    struct Case {
        const char* url;
        const char* expected;
    } cases[] = {{"https://store.example/app", "https://store.example/app"}, {"   ", ""}, {"", ""}};
    for (const auto& c : cases) {
        svc::Services::UseStandins();
        auto* p = eng::GameObject::Create("pubmatic")->AddComponent<game::PubmaticManager>();
        p->m_androidStoreURL = c.url;
        p->m_iosStoreURL = "https://ios.example/app";
        // The address is sent in the frame after creation, which leaves time to fill the fields
        // first.
        Frames(1);
        auto calls = Calls::Of("headerBidding", "SetAppInfo");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args["storeUrl"], c.expected);
    }
}

class CheckLogoTest : public ServicesTest {
protected:
    // Puts the logo check either on a child of the object carrying the ad view or on that object
    // itself, so both ways of finding the holder get covered. The big picture starts inactive.
    void Build(bool holderOnParent) {
        auto* root = eng::GameObject::Create("native");
        view = root->AddComponent<game::NativeAdView>();
        auto* big = eng::GameObject::Create("big", &root->transform());
        group = big->AddComponent<eng::CanvasGroup>();
        big->SetActive(false);
        eng::GameObject* host = holderOnParent ? eng::GameObject::Create("logo", &root->transform()) : root;
        // Adding a component to an active object would awaken it at once, before bigImgCanvasGrp
        // is set; switching the object off first delays that.
        host->SetActive(false);
        logo = host->AddComponent<game::CheckLogo>();
        logo->bigImgCanvasGrp = group;
        host->SetActive(true);  // awakes with its fields in place
    }
    svc::StandinNativeAdHolder& holder() { return static_cast<svc::StandinNativeAdHolder&>(view->holder()); }
    game::NativeAdView* view = nullptr;
    eng::CanvasGroup* group = nullptr;
    game::CheckLogo* logo = nullptr;
};

TEST_F(CheckLogoTest, AdWithoutAnIconShowsTheBigPicture) {
    Script::Set("native.icon", false);
    Build(true);
    EXPECT_TRUE(log.Contains("Assigned NativeAdHolder at runtime"));
    EXPECT_EQ(group->alpha(), 0.0f);
    holder().Load();
    Frames(2);
    EXPECT_EQ(group->alpha(), 0.0f) << "the icon may still come";
    // Passes the half-second wait for a late icon; the two frames before it were too short to end
    // that wait.
    Seconds(0.6f);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->gameObject().activeSelf());
}

TEST_F(CheckLogoTest, IconArrivingWithinHalfASecondKeepsTheBigPictureHidden) {
    Script::Set("native.icon", false);
    Build(false);
    holder().Load();
    Frames(2);
    // The ad loads without an icon and gets one while the wait is running, so the big picture
    // stays inactive as Build left it.
    holder().SetIconLater(5);
    Seconds(0.6f);
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->gameObject().activeSelf());
}

// The warning is expected straight from adding the component, since no frame runs here.
TEST_F(CheckLogoTest, WithoutAHolderItWarnsAndWaitsForNothing) {
    auto* go = eng::GameObject::Create("lonely");
    go->AddComponent<game::CheckLogo>();
    EXPECT_TRUE(log.Contains("needs a native-ad holder"));
}

class WebViewTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // These two numbers come back in the page's answers, so the expected texts below depend on
        // them.
        eng::Device::SetScreenSize(1080, 2340);
        bridge = eng::GameObject::Create("web")->AddComponent<game::WebViewCommunication>();
    }
    svc::StandinWebView& view() { return static_cast<svc::StandinWebView&>(bridge->webViewTemplate()); }
    game::WebViewCommunication* bridge = nullptr;
};

TEST_F(WebViewTest, AnswersThePagesThreeQuestions) {
    Frames(3);
    ASSERT_TRUE(bridge->pageLoaded());
    EXPECT_NE(view().html().find("GetDimensions"), std::string::npos);
    for (const char* m : {"GetDimensions", "GetWidth", "GetHeight"}) view().EmitFromPage(m);
    Frames(2);
    // Replies keep the order of the questions: both sizes as one JSON text, then each bare number.
    EXPECT_EQ(view().posted(), (std::vector<std::string>{R"({ "width": "1080", "height": "2340" })", "1080", "2340"}));
    EXPECT_TRUE(log.Contains("Message received from JavaScript: GetWidth"));
    EXPECT_TRUE(log.Contains(R"(Sending response to JavaScript: { "width": "1080", "height": "2340" })"));
    EXPECT_TRUE(log.Contains("Sending width to JavaScript: 1080"));
    EXPECT_TRUE(log.Contains("Sending height to JavaScript: 2340"));
}

TEST_F(WebViewTest, OtherMessagesGetAWarningAndNoReply) {
    Frames(3);
    // Matching is exact: a different case or one trailing space is enough to make a known question
    // unknown.
    for (const char* m : {"getwidth", "GetWidth ", "<script>"}) view().EmitFromPage(m);
    Frames(2);
    EXPECT_TRUE(view().posted().empty());
    EXPECT_TRUE(log.Contains("Unexpected message: getwidth"));
    EXPECT_EQ(log.Count("Unexpected message: "), 3u);
}

TEST_F(WebViewTest, NothingIsAnsweredBeforeItsOwnPageIsLoaded) {
    // Calls the handler directly with a valid question before any frame has run, so only the
    // missing page load can explain the silence.
    bridge->OnMessageEmitted("GetWidth");
    EXPECT_TRUE(view().posted().empty());
}

} // namespace
} // namespace test
