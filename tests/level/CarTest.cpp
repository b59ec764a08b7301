// The rail car's carriage on its rail and the circular movers' swing into place.
#include "level/ObjectCar.h"
#include "play/ball/InputController.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// The tests build each object in code and, where a component needs references, keep the object
// inactive until they are assigned. Movement is then driven by raising input events, moving the
// ball or calling the enter and exit handlers, with frames run in between.
class Cars : public test::ContentTest {};

// Positions are local to the car, so its place at (5, 2) does not enter the numbers. The carriage
// starts at 0 and stops at 9.7, which is 2.3 short of the line's width of 12.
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
    // Activated only now, so the component starts with its carriage and line already assigned.
    go->SetActive(true);
    Frames(1);
    car->RegMove();
    car->RegMove();  // a second registration does not double the speed
    // Stands in for a held key: the action is raised anew before every frame.
    auto hold = [](eng::Event<>& action, int frames, auto step) {
        for (int i = 0; i < frames; ++i) {
            action.Raise();
            step();
        }
    };
    // Thirty frames are half a second at sixty a second, so 10 a second gives 5. A doubled speed
    // would already be at the far end.
    hold(InputController::rightAction, 30, [&] { Frames(1); });
    EXPECT_NEAR(truckle->transform().localPosition().x, 5, 0.35f) << "10 a second, not 20";
    hold(InputController::rightAction, 120, [&] { Frames(1); });
    EXPECT_NEAR(truckle->transform().localPosition().x, 9.7f, 1e-3f) << "the rail's far end";
    // Six frames are worth about 1 unit, from 9.7 to roughly 8.7. If the 120 frames of pushing had
    // piled up travel beyond the end, the carriage would still stand at 9.7 here.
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
    // No frame has run yet, so adding the component is enough to hide the object and shift it one
    // unit right of its place, from 10 to 11.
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
    // At speed 3 the swing lasts 1/3 of a second. The two checks lie on either side of it: still
    // off its place at 0.2, arrived at 0.4.
    Seconds(0.2f);
    EXPECT_GT(std::hypot(moverGo->transform().position().x - 10, moverGo->transform().position().y - 4), 0.05f);
    Seconds(0.2f);
    EXPECT_NEAR(moverGo->transform().position().x, 10, 0.05f);
    EXPECT_NEAR(moverGo->transform().position().y, 4, 0.05f);
    EXPECT_FALSE(mover->m_actived);
    // The ball has to leave the zone and come back for a second entry. Frames run after each move
    // so that both the exit and the entry can register.
    MoveBall({-20, 0});
    Frames(2);
    MoveBall({0, 0});
    Frames(2);
    EXPECT_FALSE(mover->m_actived) << "a second entry does nothing";
}

TEST_F(Cars, GroundCarGrowsTheBallsFactorWithItsTiltAndLimitsTheTilt) {
    EXPECT_NEAR(ObjectCarGround::Factor(2, 30), 2.8f, 1e-5f);
    // Angles run from 0 to 360, so 330 is a tilt of 30 the other way and gives the same factor.
    EXPECT_NEAR(ObjectCarGround::Factor(2, 330), 2.8f, 1e-5f) << "tilted the other way";
    EXPECT_NEAR(ObjectCarGround::Factor(2, 0), 2, 1e-5f);
    auto* pm = FloatingBall({0, 0});
    auto* go = eng::GameObject::Create("car");
    go->SetActive(false);
    auto* rb = go->AddComponent<eng::Rigidbody2D>();
    // Without gravity the car stays where it is, and the tilt is the only thing that changes.
    rb->setGravityScale(0);
    auto* car = go->AddComponent<ObjectCarGround>();
    car->m_rigidbody = rb;
    go->SetActive(true);
    auto* shape = ball->GetComponent<eng::CircleCollider2D>();
    car->OnLeftEnter(shape);
    car->OnRightEnter(shape);
    EXPECT_FALSE(pm->m_activeTorque) << "the ball does not spin in the car";
    // The limit is 45 to either side. A tilt of 90 comes back to 45, while 200 counts as 160 the
    // other way and comes back to 315.
    for (float tilt : {90.0f, 200.0f}) {
        go->transform().setLocalRotation(tilt);
        Frames(3);
        EXPECT_NEAR(go->transform().localRotation(), tilt < 180 ? 45 : 315, 1.0f) << tilt;
    }
    // The last tilt left the car at 315, so the speed is the one for base 2 at that limited angle,
    // not at 200.
    EXPECT_NEAR(car->m_realSpeed, ObjectCarGround::Factor(2, 315), 0.1f);
    // Only the left side is left while the right one was entered too, and that alone gives the
    // ball its spin back.
    car->OnLeftExit(shape);
    EXPECT_TRUE(pm->m_activeTorque);
    EXPECT_EQ(car->player(), nullptr) << "leaving one side forgets the ball";
}

} // namespace
