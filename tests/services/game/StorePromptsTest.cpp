#include "services/InAppReviewManager.h"
#include "services/InAppUpdateManager.h"
#include "services/NotificationManager.h"
#include "ServicesFixture.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class ReviewTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        eng::Device::SetApplicationIdentifier("com.example.ball");
        game::SystemController::activeLoadingEvent.Add([this](bool on) { loading.push_back(on); });
        manager = eng::GameObject::Create("review")->AddComponent<game::InAppReviewManager>();
    }
    std::vector<bool> loading;
    game::InAppReviewManager* manager = nullptr;
};

TEST_F(ReviewTest, SuccessfulReviewReportsTheImpressionAndOpensNothing) {
    manager->Rate();
    Frames(3);
    EXPECT_EQ(review.infoCalls, 1);
    EXPECT_EQ(review.flowCalls, 1);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(log.Contains("InAppReviewManager - Android review success"));
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    ASSERT_EQ(game::TrackingManager::m_api().firebaseQueue().size(), 1u);
    EXPECT_EQ(game::TrackingManager::m_api().firebaseQueue().front().name, "IMPRESSION_IN_APP_REVIEW");
}

// Either failing step opens the store page exactly once and leaves no overlay.
TEST_F(ReviewTest, AFailedStepFallsBackToTheStorePage) {
    struct Case {
        std::string info, flow;
        int flowCalls;
    } cases[] = {{"ReviewInfoUnavailable", game::kStoreNoError, 0}, {game::kStoreNoError, "PlayStoreNotFound", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info + "/" + c.flow);
        review = FakeReview{};
        review.infoAnswer = c.info;
        review.flowAnswer = c.flow;
        shell.opened.clear();
        loading.clear();
        log.Clear();
        manager->Rate();
        Frames(3);
        EXPECT_EQ(review.flowCalls, c.flowCalls);
        EXPECT_EQ(shell.opened, std::vector<std::string>{"market://details?id=com.example.ball"});
        EXPECT_EQ(loading, (std::vector<bool>{true, false}));
        const std::string code = c.info != game::kStoreNoError ? c.info : c.flow;
        EXPECT_TRUE(log.Contains("InAppReviewManager - Android review fail:" + code));
    }
    EXPECT_TRUE(game::TrackingManager::m_api().firebaseQueue().empty());
}

TEST_F(ReviewTest, WithoutAReviewServiceTheStorePageOpens) {
    game::OutsideServices::review = nullptr;
    manager->Rate();
    Frames(2);
    EXPECT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
}

class UpdateTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        manager = eng::GameObject::Create("update")->AddComponent<game::InAppUpdateManager>();
    }
    game::InAppUpdateManager* manager = nullptr;
};

TEST_F(UpdateTest, AvailableUpdateRaisesTheFlagAndRunsAnImmediateUpdateOnRequest) {
    update.answer = game::UpdateInfo{true, true, game::kStoreNoError};
    game::SystemController::InitInappUpdate();
    Frames(2);
    EXPECT_EQ(update.checks, 1);
    EXPECT_TRUE(game::SystemVariable::updateReady);
    game::SystemController::DoUpdate();
    Frames(3);
    EXPECT_FALSE(game::SystemVariable::updateReady);
    EXPECT_EQ(update.starts, 1);
    EXPECT_TRUE(update.options.immediate);
    EXPECT_TRUE(update.options.allowAssetPackDeletion);
    EXPECT_EQ(update.completes, 1);
    EXPECT_TRUE(log.Contains("InAppUpdateManager - finish update"));
}

TEST_F(UpdateTest, FailedCheckIsLoggedAndRaisesNothing) {
    update.answer = game::UpdateInfo{false, true, "ApiNotAvailable"};
    game::SystemController::InitInappUpdate();
    Frames(2);
    EXPECT_FALSE(game::SystemVariable::updateReady);
    EXPECT_TRUE(log.Contains("InAppUpdateManager - Check update fail:ApiNotAvailable"));
    game::SystemController::DoUpdate();
    Frames(2);
    EXPECT_EQ(update.starts, 0);
}

TEST_F(UpdateTest, NoCheckInsideTheAuthoringTool) {
    eng::Device::SetPlatform("LinuxEditor");
    game::SystemController::InitInappUpdate();
    Frames(2);
    EXPECT_EQ(update.checks, 0);
}

TEST_F(UpdateTest, ClosingThePopupClearsTheFlag) {
    update.answer = game::UpdateInfo{true, true, game::kStoreNoError};
    game::SystemController::InitInappUpdate();
    Frames(2);
    game::SystemController::CancelUpdate();
    EXPECT_FALSE(game::SystemVariable::updateReady);
}

class NotificationTest : public ServicesTest {
protected:
    void Create() { eng::GameObject::Create("notifications")->AddComponent<game::NotificationManager>(); }
};

TEST_F(NotificationTest, SchedulesTheDailyReminderAtSixInTheEvening) {
    eng::WallClock::SetUtcOffset(7 * 3600);
    eng::LocalDate d;
    d.year = 2026, d.month = 3, d.day = 14, d.hour = 20, d.minute = 30;
    eng::WallClock::SetFixed(eng::WallClock::FromLocal(d));
    Create();
    ASSERT_EQ(notifications.channels.size(), 1u);
    EXPECT_EQ(notifications.channels[0].id, "notification-18h");
    EXPECT_EQ(notifications.channels[0].name, "Channel 18h");
    EXPECT_EQ(notifications.channels[0].description, "Generic notifications");
    EXPECT_EQ(notifications.channels[0].importance, 3);
    ASSERT_EQ(notifications.sent.size(), 1u);
    const auto& s = notifications.sent[0];
    EXPECT_EQ(s.id, 1000);
    EXPECT_EQ(s.channel, "notification-18h");
    EXPECT_EQ(s.note.title, "Plod Plod Ploddlea~");
    EXPECT_EQ(s.note.text, "Let's play~ Chill like a ploddle!!");
    EXPECT_EQ(s.note.repeatIntervalSeconds, 86400.0);
    // Today at 18:00 local, although that has passed.
    eng::LocalDate at = eng::WallClock::ToLocal(s.note.fireTimeUnix);
    EXPECT_EQ(at.year, 2026);
    EXPECT_EQ(at.month, 3);
    EXPECT_EQ(at.day, 14);
    EXPECT_EQ(at.hour, 18);
    EXPECT_EQ(at.minute, 0);
    EXPECT_EQ(at.second, 0);
}

TEST_F(NotificationTest, ScheduledOnceAndNotAgainWhilePending) {
    Create();
    Create();  // the next start, with the reminder still scheduled
    EXPECT_EQ(notifications.sent.size(), 1u);
    EXPECT_EQ(notifications.channels.size(), 1u);
    for (auto pending : {game::NotificationStatus::Scheduled, game::NotificationStatus::Delivered}) {
        FakeNotifications fresh;
        fresh.status = pending;
        game::OutsideServices::notifications = &fresh;
        Create();
        EXPECT_TRUE(fresh.sent.empty());
        EXPECT_TRUE(fresh.channels.empty());
    }
}

TEST_F(NotificationTest, NothingOutsideAndroid) {
    eng::Device::SetPlatform("IPhonePlayer");
    Create();
    EXPECT_TRUE(notifications.sent.empty());
}

} // namespace
} // namespace test
