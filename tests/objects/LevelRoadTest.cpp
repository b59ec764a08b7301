// One stretch of a level with the shipped templates: the ball rolls over coins and a star, passes a
// check point and rolls into the home; the hub completes the level once the ball has shrunk away.
#include "level/ObjectHome.h"
#include "level/ObjectSavePoint.h"
#include "objects/ObjectCoin.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

class LevelRoad : public test::ContentTest {};

TEST_F(LevelRoad, BallRollsIntoTheHomeAndTheLevelCompletes) {
    ASSERT_NE(BallOnGround(0), nullptr);
    eng::GameObject* ballObject = &ball->gameObject();
    for (float x : {3.0f, 4.0f, 5.0f}) Spawn("collect/coin", {x, 0.6f, 0});
    Spawn("collect/star", {7, 0.6f, 0});
    auto* checkPoint = Spawn("level/check-point", {9, 0, 0})->GetComponent<ObjectSavePoint>();
    auto* home = Spawn("level/home", {16, 0, 0})->GetComponent<ObjectHome>();
    GameController::LevelReady();

    auto rollRight = [&] {
        game::InputController::rightAction.Raise();
        return home->m_stop;
    };
    ASSERT_TRUE(StepUntil(8, rollRight)) << "the ball stopped at x = " << ballObject->transform().position().x;
    EXPECT_EQ(hub.finishes.size(), 1u);
    EXPECT_EQ(hub.coins, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MainModel::gameInfo->levelCoin, 3);
    EXPECT_EQ(MainModel::levelResult->point, 1);
    EXPECT_TRUE(checkPoint->m_active);
    EXPECT_EQ(*MainModel::gameInfo->savePoint, (eng::Vec2{9, 1}));

    int coinsBefore = MainModel::totalCoin;
    Seconds(1.5f);
    EXPECT_NEAR(ballObject->transform().position().x, 16, 0.05f);  // rolled onto the finish point inside the door
    EXPECT_NEAR(ballObject->transform().localScale().x, 0, 1e-3);
    EXPECT_TRUE(MainModel::levelResult->isComplete);
    EXPECT_EQ(MainModel::totalCoin, coinsBefore + 15);  // three level coins, five each
    EXPECT_EQ(hub.finishes.size(), 1u);
}

} // namespace
