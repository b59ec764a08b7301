// The rail car's carriage on its rail and the circular movers' swing into place.
#include "level/ObjectCar.h"
#include "play/ball/InputController.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

class Cars : public test::ContentTest {};

TEST_F(Cars, CarriageOnATwelveUnitRailTravelsNinePointSevenAndTurnsBackAtOnce) {
    FloatingBall({-20, 0});
    auto* go = eng::GameObject::Create("car");
    go->transform().setPosition({5, 2});
    go->SetActive(false);
    auto* truckle = eng::GameObject::Create("truckle", &go->transform());
    auto* body = truckle->AddComponent<eng::Rigidbody2D>();
    body->setBodyType(eng::RigidbodyType2D::Kinematic);
    auto* line = eng::GameObject::Create("line", &go->transform())->AddComponent<eng::ShapeRenderer>();
    line->m_size = {12, 0.2f};
    auto* car = go->AddComponent<ObjectCar>();
    car->m_truckle = body;
    car->m_line = line;
    go->SetActive(true);
    Frames(1);
    car->RegMove();
    car->RegMove();  // a second registration does not double the speed
    auto hold = [](eng::Event<>& action, int frames, auto step) {
        for (int i = 0; i < frames; ++i) {
            action.Raise();
            step();
        }
    };
    hold(InputController::rightAction, 30, [&] { Frames(1); });
    EXPECT_NEAR(truckle->transform().localPosition().x, 5, 0.35f) << "10 a second, not 20";
    hold(InputController::rightAction, 120, [&] { Frames(1); });
    EXPECT_NEAR(truckle->transform().localPosition().x, 9.7f, 1e-3f) << "the rail's far end";
    hold(InputController::leftAction, 6, [&] { Frames(1); });
    EXPECT_LT(truckle->transform().localPosition().x, 9.3f) << "left moves it back at once";
    InputController::releaseMove.Raise();
    const float x = truckle->transform().localPosition().x;
    Frames(10);
    EXPECT_NEAR(truckle->transform().localPosition().x, x, 1e-3f);
}

TEST_F(Cars, CircularMoverReachesItsPlaceInAThirdOfASecondAndItsTriggerFiresOnce) {
    FloatingBall({-20, 0});
    auto* moverGo = eng::GameObject::Create("mover");
    moverGo->transform().setPosition({10, 4});
    auto* mover = moverGo->AddComponent<ObjectCircularMove>();
    mover->m_speed = 3;
    EXPECT_FALSE(moverGo->activeSelf()) << "hidden until its trigger";
    EXPECT_NEAR(moverGo->transform().position().x, 11, 1e-4f);
    auto* zone = Zone({0, 0}, {2, 2});
    zone->SetActive(false);
    auto* trigger = zone->AddComponent<ObjectCircularMoveTrigger>();
    trigger->m_childs = {mover};
    zone->SetActive(true);
    Frames(1);
    MoveBall({0, 0});
    Frames(1);
    ASSERT_TRUE(moverGo->activeSelf());
    Seconds(0.2f);
    EXPECT_GT(std::hypot(moverGo->transform().position().x - 10, moverGo->transform().position().y - 4), 0.05f);
    Seconds(0.2f);
    EXPECT_NEAR(moverGo->transform().position().x, 10, 0.05f);
    EXPECT_NEAR(moverGo->transform().position().y, 4, 0.05f);
    EXPECT_FALSE(mover->m_actived);
    MoveBall({-20, 0});
    Frames(2);
    MoveBall({0, 0});
    Frames(2);
    EXPECT_FALSE(mover->m_actived) << "a second entry does nothing";
}

} // namespace
