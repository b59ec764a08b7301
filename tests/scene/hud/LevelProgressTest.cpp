// The strip of levels up to the next boss.
#include "tests/play/hub/PlayFixture.h"

#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "play/ball/InputController.h"
#include "scene/hud/LevelProgressUI.h"

namespace {

// Builds the level strip by hand on bare objects, raises the game's progress event and checks
// which nodes appear and when the strip goes away. Strip() makes the component, StartRun picks the
// level being played, and ShowProgressLevel fills and shows the strip. Strip() must therefore come
// before ShowProgressLevel, as must a change to the config's boss levels.
class LevelProgress : public test::PlayTest {
protected:
    // The object stays inactive until its fields are wired, so the component wakes with them in
    // place. The three node templates stay hidden under the row and remain there beside their
    // clones.
    game::LevelProgressUI* Strip() {
        auto* go = eng::GameObject::Create("progress");
        go->SetActive(false);
        auto* strip = go->AddComponent<game::LevelProgressUI>();
        strip->m_content = eng::GameObject::Create("content", &go->transform());
        strip->m_canvas = strip->m_content;
        strip->m_content->AddComponent<eng::CanvasGroup>();
        auto* nodes = eng::GameObject::Create("nodes", &strip->m_content->transform());
        for (const char* n : {"node-normal", "node-bonus", "node-skin"}) {
            auto* t = eng::GameObject::Create(n, &nodes->transform());
            eng::GameObject::Create("icon", &t->transform());
            t->SetActive(false);
        }
        strip->m_spritesYellow = {"yellow-bonus", "yellow-normal"};
        strip->m_spritesGreen = {"green-bonus", "green-normal"};
        strip->m_content->SetActive(false);
        go->SetActive(true);
        Frames(1);
        return strip;
    }
};

TEST_F(LevelProgress, NodesRunFromTheLastBossToTheNextWithTheCurrentHighlighted) {
    StartRun(1, 0);
    auto* strip = Strip();
    game::GameController::ShowProgressLevel();
    ASSERT_EQ(strip->nodes.size(), 6u);
    EXPECT_EQ(strip->nodes[0].name, "node-World1/Level1");
    EXPECT_EQ(strip->nodes[5].name, "node-World2/level_BossCrab_02");
    // Index 1 is the level being played: the level behind it and the level itself show their icon,
    // while the four ahead do not.
    const bool icons[] = {true, true, false, false, false, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(strip->nodes[i].iconShown, icons[i]) << i;
    EXPECT_EQ(strip->nodes[1].sprite, "yellow-normal");
    EXPECT_EQ(strip->nodes[0].sprite, "green-normal");
    EXPECT_EQ(strip->bossAvatar, "BossCrab");
    // Three templates plus six clones make nine children.
    EXPECT_TRUE(strip->m_content->transform().Find("nodes")->childCount() == 9);
}

TEST_F(LevelProgress, FirstInputFadesTheStripThreeSecondsLater) {
    StartRun(1, 0);
    auto* strip = Strip();
    game::GameController::ShowProgressLevel();
    Seconds(2);
    game::InputController::leftAction.Raise();
    game::InputController::jumpAction.Raise();
    Seconds(3.1f);
    EXPECT_TRUE(strip->m_content->activeSelf());
    // The fade is still under way at 3.1 s, so the content is active; by 3.4 s it is off.
    Seconds(0.3f);
    EXPECT_FALSE(strip->m_content->activeSelf());
}

TEST_F(LevelProgress, NoBossAheadHidesTheStrip) {
    // This takes away the boss that closed the six-node row, so no node is built at all.
    config->config.worlds[1].levels[2].levelPath = "World2/Level3";
    StartRun(1, 0);
    auto* strip = Strip();
    game::GameController::ShowProgressLevel();
    EXPECT_FALSE(strip->m_content->activeSelf());
    EXPECT_TRUE(strip->nodes.empty());
}

} // namespace
