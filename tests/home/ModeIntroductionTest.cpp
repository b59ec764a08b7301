// The introduction of newly unlocked modes: once each, one after another, each icon flying into its
// button over a dark screen; the hand and the lucky-spin popup follow the right ones.
#include "tests/home/HomeFixture.h"

#include "home/ModeIntroduction.h"

#include <algorithm>

using game::PlayMode;
using game::PopupType;

namespace {

class ModeIntro : public test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Worlds({10, 10, 10, 10, 10});
        game::MainController::introduceNewModeEvent.Add([this](PlayMode m, bool show) {
            if (show) raised.push_back(m);
        });
        game::MainController::activeHandOnButtonEvent.Add([this](PopupType t, bool on) {
            // The pet room's own hand is not the introductions' business.
            if (on && t != PopupType::PetRoomDecor) hands.push_back(t);
        });
    }
    bool Opened(PopupType t) const { return std::find(popups.begin(), popups.end(), t) != popups.end(); }
    std::string IconName(game::ModeIntroduction* m) const { return m->iconShown() ? m->iconShown()->name() : std::string("none"); }
    std::vector<PlayMode> raised;
    std::vector<PopupType> hands;
};

TEST_F(ModeIntro, AfterTheLuckySpinLevelRunThenFlyFlyInAndTheWheelOpensAfterFly) {
    Progress(0, 8);
    LastRun(0, 8, true);  // won as the progress level: the progress moves on
    game::MainModel::levelResult->worldLevel = 0;
    game::MainModel::levelResult->mapLevel = 8;
    Progress(0, 9);
    game::MainScene* home = Home();
    game::MainController::ActiveReady(true);  // the scene switcher's word that the home is up
    game::ModeIntroduction* intro = home->modeIntroduction();
    ASSERT_NE(intro, nullptr);
    Frames(2);
    EXPECT_EQ(raised, (std::vector<PlayMode>{PlayMode::Run, PlayMode::Fly}));
    ASSERT_TRUE(intro->showing());
    EXPECT_EQ(IconName(intro), "icon-run");
    EXPECT_NEAR(intro->maskAlpha(), 0.6f, 1e-4);
    // Both are recorded at once and marked new for the mode selection.
    const auto done = game::ConfigLoader::LoadIntroducedModes();
    EXPECT_EQ(std::count(done.begin(), done.end(), PlayMode::Run) + std::count(done.begin(), done.end(), PlayMode::Fly), 2);

    eng::GameObject* run = intro->iconShown();
    const eng::Vec3 target = home->transform().Find("main-panel")->Find("button-lucky-spin")->position();
    Seconds(3.9f);
    EXPECT_EQ(IconName(intro), "icon-run");
    EXPECT_LT(run->transform().localScale().x, 0.1f) << "shrinking into the button";
    EXPECT_LT(std::abs(run->transform().position().x - target.x), 60.0f);
    Seconds(0.3f);
    EXPECT_EQ(IconName(intro), "icon-fly") << "Fly comes after Run";
    EXPECT_TRUE(hands.empty()) << "Run ends without the hand";
    EXPECT_FALSE(Opened(PopupType::LuckySpin));
    Seconds(4.0f);
    EXPECT_FALSE(intro->showing());
    EXPECT_EQ(hands, std::vector<PopupType>{PopupType::LuckySpin});
    EXPECT_FALSE(Opened(PopupType::LuckySpin)) << "the wheel waits half a second after the signal";
    Seconds(0.6f);
    EXPECT_TRUE(Opened(PopupType::LuckySpin));
    EXPECT_TRUE(intro->waiting().empty());

    // The next home introduces nothing again.
    eng::Destroy(&home->gameObject());
    Frames(1);
    raised.clear();
    game::MainModel::levelResult.reset();
    Home();
    Seconds(1.0f);
    EXPECT_TRUE(raised.empty());
}

TEST_F(ModeIntro, ProgressPastBothEventModesIntroducesThemInTurnEachEndingOnTheModeButton) {
    Progress(3, 8);  // global level 38
    game::MainScene* home = Home();
    game::ModeIntroduction* intro = home->modeIntroduction();
    Seconds(0.6f);  // introductions start half a second after a home without a result
    EXPECT_EQ(raised, (std::vector<PlayMode>{PlayMode::Run, PlayMode::Fly, PlayMode::Ramadan, PlayMode::RedBlue}));
    std::vector<std::string> seen;
    for (int i = 0; i < 20 * 60 && intro->showing(); ++i) {
        if (seen.empty() || seen.back() != IconName(intro)) seen.push_back(IconName(intro));
        Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"icon-run", "icon-fly", "icon-ramadan", "icon-red-blue"}));
    EXPECT_EQ(hands, (std::vector<PopupType>{PopupType::LuckySpin, PopupType::ModeSelection, PopupType::ModeSelection}));
    EXPECT_EQ(home->handTarget(), home->modeSelectionButton());
    EXPECT_FALSE(home->transform().Find("mode-introduction")->Find("panel")->gameObject().activeSelf()) << "the dark screen goes with the last";
    // Introduced modes wear their notice until opened from the selection.
    EXPECT_TRUE(game::ConfigLoader::LoadPlayedModes().empty());
}

TEST_F(ModeIntro, AHomeLeftDuringAnIntroductionDropsTheRestForGood) {
    Progress(3, 8);
    game::MainScene* home = Home();
    Seconds(2.0f);
    ASSERT_TRUE(home->modeIntroduction()->showing());
    eng::Destroy(&home->gameObject());
    Seconds(10.0f);  // nothing of it runs on
    EXPECT_TRUE(hands.empty());
    raised.clear();
    Home();
    Seconds(10.0f);
    EXPECT_TRUE(raised.empty()) << "every mode was recorded when it was raised";
}

TEST_F(ModeIntro, AModeWithoutAnIconEndsAtOnceAndTheNextOneRuns) {
    auto* go = eng::GameObject::Create("intro");
    auto* intro = go->AddComponent<game::ModeIntroduction>();
    Frames(1);  // no panel, no icons: logged, nothing shown
    game::MainController::IntroduceNewMode(PlayMode::Ramadan, true);
    game::MainController::IntroduceNewMode(PlayMode::Fly, true);
    EXPECT_FALSE(intro->showing());
    EXPECT_TRUE(intro->waiting().empty());
    EXPECT_EQ(hands, (std::vector<PopupType>{PopupType::ModeSelection, PopupType::LuckySpin}));
}

} // namespace
