/*
 * Checks the review request, the in-app update and the daily reminder against scripted store
 * answers. Each test creates the manager as a scene component, triggers it directly or through
 * SystemController, and steps frames where the answers come later. Results are read from the call
 * record, the log, the SystemVariable flags and the tracking queue. Script and record are shared
 * static state, so a test with several scenarios calls UseStandins between them to drop the old
 * answers and counts.
 */
#include "services/InAppReviewManager.h"
#include "services/InAppUpdateManager.h"
#include "services/NotificationManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using Json = nlohmann::json;

class ReviewTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The fallback test expects this id at the end of the store link.
        eng::Device::SetApplicationIdentifier("com.example.ball");
        // The listener captures the fixture, so it may only be called while the test object lives.
        // It keeps each on and off in order, which shows a doubled or missing switch that a single
        // flag would hide.
        game::SystemController::activeLoadingEvent.Add([this](bool on) { loading.push_back(on); });
        manager = eng::GameObject::Create("review")->AddComponent<game::InAppReviewManager>();
    }
    std::vector<bool> loading;
    game::InAppReviewManager* manager = nullptr;
};

TEST_F(ReviewTest, SuccessfulReviewReportsTheImpressionAndOpensNothing) {
    manager->Rate();
    // The overlay is on by the time Rate returns; it goes off only while the frames run.
    EXPECT_EQ(loading, std::vector<bool>{true});
    Frames(5);
    EXPECT_EQ(Calls::Count("review", "RequestReviewInfo"), 1u);
    EXPECT_EQ(Calls::Count("review", "LaunchReviewFlow"), 1u);
    EXPECT_EQ(Calls::Count("urls", "OpenURL"), 0u);
    EXPECT_TRUE(log.Contains("InAppReviewManager - Android review success"));
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    // firebaseReady is false in this test, so the event stays in the queue, where it can be
    // inspected.
    ASSERT_EQ(game::TrackingManager::m_api().firebaseQueue().size(), 1u);
    EXPECT_EQ(game::TrackingManager::m_api().firebaseQueue().front().name, "IMPRESSION_IN_APP_REVIEW");
}

// Either failing step opens the store page exactly once and leaves no overlay.
TEST_F(ReviewTest, AFailedStepFallsBackToTheStorePage) {
    // The launch count tells the two failures apart: a failed request never gets to the launch
    // (0), while a failed launch has been tried once (1).
    struct Case {
        const char* key;
        const char* code;
        std::size_t launches;
    } cases[] = {{"review.request", "ReviewInfoUnavailable", 0}, {"review.launch", "PlayStoreNotFound", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this, the failing request of the first case would also stop the second, and the
        // record would hold both store page calls.
        svc::Services::UseStandins();
        Script::Set(c.key, c.code);
        loading.clear();
        manager->Rate();
        Frames(5);
        EXPECT_EQ(Calls::Count("review", "LaunchReviewFlow"), c.launches);
        auto opened = Calls::Of("urls", "OpenURL");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].args["url"], "market://details?id=com.example.ball");
        EXPECT_EQ(loading, (std::vector<bool>{true, false}));
        EXPECT_TRUE(log.Contains(std::string("InAppReviewManager - Android review fail:") + c.code));
    }
    // Checked once for both cases: neither failure may queue the impression event.
    EXPECT_TRUE(game::TrackingManager::m_api().firebaseQueue().empty());
}

class UpdateTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // No pointer is kept, because the tests drive the component only through
        // SystemController's static calls.
        eng::GameObject::Create("update")->AddComponent<game::InAppUpdateManager>();
    }
};

TEST_F(UpdateTest, AvailableUpdateRaisesTheFlagAndRunsAnImmediateUpdateOnRequest) {
    Script::Set("update.check", Json{{"success", true}, {"available", true}});
    game::SystemController::InitInappUpdate();
    Frames(3);
    EXPECT_EQ(Calls::Count("update", "RequestUpdateInfo"), 1u);
    EXPECT_TRUE(game::SystemVariable::updateReady);
    game::SystemController::DoUpdate();
    // The flag drops inside DoUpdate, before the frames in which the update itself runs.
    EXPECT_FALSE(game::SystemVariable::updateReady);
    Frames(5);
    auto started = Calls::Of("update", "StartImmediateUpdate");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].args["allowAssetPackDeletion"], true);
    EXPECT_EQ(Calls::Count("update", "CompleteUpdate"), 1u);
    EXPECT_TRUE(log.Contains("InAppUpdateManager - finish update"));
}

TEST_F(UpdateTest, NoUpdateOrAFailedCheckRaisesNothing) {
    Script::Set("update.check", Json::array({Json{{"success", true}, {"available", false}}}));
    game::SystemController::InitInappUpdate();
    Frames(3);
    EXPECT_FALSE(game::SystemVariable::updateReady);
    svc::Services::UseStandins();
    // "available" stays true while "success" is false, so the test shows that a failed check
    // outweighs the update it mentions.
    Script::Set("update.check", Json{{"success", false}, {"available", true}, {"error", "ApiNotAvailable"}});
    game::SystemController::InitInappUpdate();
    Frames(3);
    EXPECT_FALSE(game::SystemVariable::updateReady);
    EXPECT_TRUE(log.Contains("InAppUpdateManager - Check update fail:ApiNotAvailable"));
}

TEST_F(UpdateTest, NoCheckInsideTheAuthoringTool) {
    // SetUp has already created the manager under Android, so a platform changed afterwards must
    // still stop the check.
    eng::Device::SetPlatform("LinuxEditor");
    game::SystemController::InitInappUpdate();
    Frames(3);
    EXPECT_EQ(Calls::Count("update", "RequestUpdateInfo"), 0u);
}

TEST_F(UpdateTest, ClosingThePopupClearsTheFlag) {
    Script::Set("update.check", Json{{"success", true}, {"available", true}});
    game::SystemController::InitInappUpdate();
    Frames(3);
    game::SystemController::CancelUpdate();
    // No frame runs after CancelUpdate, so the flag has to fall within the call.
    EXPECT_FALSE(game::SystemVariable::updateReady);
}

class NotificationTest : public ServicesTest {
protected:
    // Creating the component is the whole trigger: these tests step no frames, so the manager must
    // query, register and send while it is being added.
    void Create() { eng::GameObject::Create("notifications")->AddComponent<game::NotificationManager>(); }
};

TEST_F(NotificationTest, SchedulesTheDailyReminderAtSixInTheEvening) {
    // A fixed offset frees the test from the machine's time zone. At UTC+7, 20:30 local is 13:30
    // UTC and the expected 18:00 local is 11:00 UTC. It is set before the local date is converted
    // below.
    eng::WallClock::SetUtcOffset(7 * 3600);
    eng::LocalDate d;
    d.year = 2026, d.month = 3, d.day = 14, d.hour = 20, d.minute = 30;
    eng::WallClock::SetFixed(eng::WallClock::FromLocal(d));
    Create();
    auto channels = Calls::Of("notifications", "RegisterChannel");
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].args,
              Json::parse(R"({"id":"notification-18h","name":"Channel 18h","description":"Generic notifications","importance":3})"));
    auto sent = Calls::Of("notifications", "Send");
    ASSERT_EQ(sent.size(), 1u);
    const Json& s = sent[0].args;
    EXPECT_EQ(s["id"], 1000);
    EXPECT_EQ(s["channel"], "notification-18h");
    EXPECT_EQ(s["title"], "Plod Plod Ploddlea~");
    EXPECT_EQ(s["text"], "Let's play~ Chill like a ploddle!!");
    EXPECT_EQ(s["repeatIntervalSeconds"], 86400.0);
    // Today at 18:00 local, although that has passed.
    eng::LocalDate at = eng::WallClock::ToLocal(s["fireTimeUnix"].get<double>());
    EXPECT_EQ(std::vector<int>({at.year, at.month, at.day, at.hour, at.minute, at.second}),
              std::vector<int>({2026, 3, 14, 18, 0, 0}));
}

TEST_F(NotificationTest, ScheduledOnceAndNotAgainWhilePending) {
    Create();
    Create();  // the next start, with the reminder still scheduled
    EXPECT_EQ(Calls::Count("notifications", "Send"), 1u);
    EXPECT_EQ(Calls::Count("notifications", "RegisterChannel"), 1u);
    // Either state counts as pending. The scripted key ends in 1000, the id the reminder is sent
    // with.
    for (const char* pending : {"Scheduled", "Delivered"}) {
        svc::Services::UseStandins();
        Script::Set("notifications.status.1000", pending);
        Create();
        EXPECT_EQ(Calls::Count("notifications", "Send"), 0u) << pending;
        EXPECT_EQ(Calls::Count("notifications", "RegisterChannel"), 0u) << pending;
    }
    svc::Services::UseStandins();
    // Earlier managers have already run in this test, yet the reminder goes out again: the
    // reported status decides, not the fact that it was once sent.
    Script::Set("notifications.status.1000", "Unavailable");
    Create();
    EXPECT_EQ(Calls::Count("notifications", "Send"), 1u);
}

TEST_F(NotificationTest, NothingOutsideAndroid) {
    eng::Device::SetPlatform("IPhonePlayer");
    Create();
    // No status query either, so the platform is checked before the notification service is asked
    // anything.
    EXPECT_EQ(Calls::Count("notifications", "GetStatus"), 0u);
    EXPECT_EQ(Calls::Count("notifications", "Send"), 0u);
}

} // namespace
} // namespace test
