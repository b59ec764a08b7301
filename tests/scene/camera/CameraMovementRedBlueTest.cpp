// The two-ball camera: it hands the level's first control to the red ball once it has found it,
// then follows whichever ball takes control, its height jumping to a lower ball at once.
#include "core/MainModel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "scene/camera/CameraMovementRedBlue.h"
#include "tests/support/game/BallFixture.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <vector>

using namespace game;

namespace {

class CameraRedBlueTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        MainModel::Reset();
        auto* vcamGo = eng::GameObject::Create("player-vcam");
        auto* vcam = vcamGo->AddComponent<eng::VirtualCamera>();
        vcam->m_Lens.OrthographicSize = 5;
        target = &eng::GameObject::Create("follow-target")->transform();
        vcam->setFollow(target);
        auto* rig = eng::GameObject::Create("camera");
        rig->SetActive(false);
        rig->AddComponent<eng::Camera>();
        rig->AddComponent<eng::CameraBrain>();
        cm = rig->AddComponent<CameraMovementRedBlue>();
        cm->m_cameraFollowTarget = target;
        cm->m_camera = vcam;
        rig->SetActive(true);
        GameController::changePlayerEvent.Add([this](PlayerType t, eng::GameObject* go) { handed.push_back({t, go}); });
    }
    PlayerViewRedBlue* TwoBallBall(PlayerType type, eng::Vec2 at) {
        auto* go = eng::GameObject::Create(type == PlayerType::Red ? "red" : "blue");
        go->transform().setPosition(at);
        go->SetActive(false);
        auto* v = go->AddComponent<PlayerViewRedBlue>();
        v->playerType = type;
        go->SetActive(true);
        return v;
    }
    eng::Transform* target = nullptr;
    CameraMovementRedBlue* cm = nullptr;
    std::vector<std::pair<PlayerType, eng::GameObject*>> handed;
};

TEST_F(CameraRedBlueTest, HandsTheFirstControlToTheRedBallAndFollowsEachHandOver) {
    auto* blue = TwoBallBall(PlayerType::Blue, {-4, 0});
    Frames(3);
    EXPECT_TRUE(handed.empty()) << "no red ball yet";
    EXPECT_EQ(cm->player(), nullptr);
    auto* red = TwoBallBall(PlayerType::Red, {0, 2});
    Frames(3);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], std::make_pair(PlayerType::Red, &red->gameObject()));
    EXPECT_EQ(cm->player(), &red->transform());
    EXPECT_FLOAT_EQ(cm->targetY(), 2);

    // To the blue ball, 2 lower: the height follows it at once; back to the red one, 2 higher,
    // it waits for the red ball's ground report.
    GameController::ChangePlayer(PlayerType::Blue, &blue->gameObject());
    EXPECT_EQ(cm->player(), &blue->transform());
    Frames(1);
    EXPECT_FLOAT_EQ(cm->targetY(), 0);
    GameController::ChangePlayer(PlayerType::Red, &red->gameObject());
    Frames(1);
    EXPECT_EQ(cm->player(), &red->transform());
    EXPECT_FLOAT_EQ(cm->targetY(), 0);
    Seconds(2);
    EXPECT_NEAR(target->position().x, 0, 0.05f) << "the follow glides over to the red ball";
}

} // namespace
