// The colour objects of the two-ball mode on a small stage: the colour platforms' group turn (and
// that it never closes around a ball), the hidden tile with both balls in it, the laser door's
// latch, the switch's keys, the zone that waits for both colours and the colour water.
#include "core/MainModel.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "play/hub/GameController.h"
#include "tests/twoball/TwoBallFixture.h"
#include "twoball/ObjectHiddenTileRedBlue.h"
#include "twoball/ObjectLaserDoor.h"
#include "twoball/ObjectPlatformRedBlue.h"
#include "twoball/ObjectSwitchRedBlue.h"
#include "twoball/ObjectTriggerRedBlue.h"
#include "twoball/ObjectWaterRedBlue.h"

#include <string>
#include <tuple>
#include <vector>

using namespace game;
using eng::Vec2;

namespace {

// Records what the hub sends while a test runs: the handlers append trigger events to keys and
// input changes to input. A test places the balls by hand, runs frames, and then reads the scene
// and these lists.
class ColourObjects : public test::TwoBall {
protected:
    void SetUp() override {
        TwoBall::SetUp();
        keySubs.Add(GameController::triggerEvent, [this](std::string key, bool state, eng::GameObject* source) {
            keys.emplace_back(key, state, source);
        });
        keySubs.Add(GameController::activeInputEvent, [this](bool on) { input.push_back(on); });
    }
    void TearDown() override {
        // The handlers hold this fixture's address, so they come off the hub before the base tears
        // the stage down; an event sent during that teardown then finds no listener here.
        keySubs.Clear();
        TwoBall::TearDown();
    }

    // Both balls resting on the ground, red at `redX`, blue at `blueX`.
    void Balls(float redX, float blueX) {
        red = Make(PlayerType::Red, {redX, 0.5f});
        blue = Make(PlayerType::Blue, {blueX, 0.5f});
        Frames(2);
    }
    // Moves a ball at once, without passing through what lies between. Transform and body both get
    // the new position so that they agree when the next step runs, and the speed is cleared so
    // that an earlier fall or push does not carry over into the next part of a test.
    static void Place(const TwoBallBall& ball, Vec2 at) {
        ball.view->transform().setPosition(at);
        auto* rb = ball.view->GetComponent<eng::Rigidbody2D>();
        rb->setPosition(at);
        rb->setVelocity({0, 0});
    }
    static float Mass(const TwoBallBall& ball) { return ball.view->GetComponent<eng::Rigidbody2D>()->mass(); }
    static int Health() { return MainModel::gameInfo->health; }

    // Builds a platform 0.4 high that is not yet solid. Its upper face lies 0.2 above the centre,
    // so a ball of radius 0.5 resting on a platform at y 2 has its own centre at 2 + 0.2 + 0.5 =
    // 2.7, the height the tests look for.
    ObjectPlatformRedBlue* Platform(PlayerType type, Vec2 centre, float width = 3) {
        auto* go = eng::GameObject::Create(type == PlayerType::Red ? "red-platform" : "blue-platform");
        go->setLayer(kGround);
        go->transform().setPosition(centre);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->size = Vec2{width, 0.4f};
        box->setEnabled(false);
        auto* look = go->AddComponent<eng::ShapeRenderer>();
        auto* p = go->AddComponent<ObjectPlatformRedBlue>();
        p->m_type = type;
        p->m_collider = box;
        p->m_spriteRenderer = look;
        p->m_spriteSize = {width, 0.4f};
        p->m_layerMask = 1u << kPlayer;
        return p;
    }
    static bool Solid(const ObjectPlatformRedBlue* p) { return p->m_collider->enabled(); }

    eng::Subscriptions keySubs;
    std::vector<std::tuple<std::string, bool, eng::GameObject*>> keys;
    // False means control was taken from the player and true that it was given back, in the order
    // the events came.
    std::vector<bool> input;
};

// ---- colour platforms

TEST_F(ColourObjects, APlatformGroupTurnsSolidForItsBallAndPassableWhenItLeaves) {
    // Both balls are parked left of the platforms, whose spans are -1.5 to 1.5, 6.5 to 9.5 and
    // 14.5 to 17.5, so no platform sees a ball before the test places one.
    Balls(-8, -12);
    ObjectPlatformRedBlue* landing = Platform(PlayerType::Red, {0, 2});
    ObjectPlatformRedBlue* bridge = Platform(PlayerType::Red, {8, 2});
    ObjectPlatformRedBlue* other = Platform(PlayerType::Blue, {16, 2});
    Frames(2);
    EXPECT_FALSE(Solid(landing) || Solid(bridge) || Solid(other)) << "every colour starts passable";

    // The blue ball falls through the passable red platform.
    Place(blue, {8, 4});
    Seconds(1);
    EXPECT_LT(blue.view->transform().position().y, 1.0f);

    // The red ball dropped onto its platform settles there and takes the whole red group along.
    Place(red, {0, 4});
    Seconds(1);
    EXPECT_NEAR(red.view->transform().position().y, 2.7f, 0.1f);
    EXPECT_TRUE(Solid(landing));
    EXPECT_TRUE(Solid(bridge));
    EXPECT_FALSE(Solid(other));
    EXPECT_FALSE(bridge->m_canCheckPlayer) << "the group follows the platform that saw its ball";

    // Now the blue ball stands on the red bridge.
    Place(blue, {8, 4});
    Seconds(1);
    // Once solid, the platform carries the other colour as well: colour decides who turns it, not
    // who may stand on it.
    EXPECT_NEAR(blue.view->transform().position().y, 2.7f, 0.1f);

    // The red ball leaves: the group goes passable together, and the blue ball drops.
    Place(red, {-8, 0.5f});
    Seconds(1);
    EXPECT_FALSE(Solid(landing) || Solid(bridge));
    EXPECT_TRUE(bridge->m_canCheckPlayer);
    EXPECT_LT(blue.view->transform().position().y, 1.0f);
}

TEST_F(ColourObjects, ABallOfTheColourRisingThroughThePlatformDoesNotTurnIt) {
    Balls(-8, -12);
    ObjectPlatformRedBlue* p = Platform(PlayerType::Red, {0, 2});
    Frames(2);
    // The ball starts just under the platform: its top is at 1.2 + 0.5 = 1.7 and the platform's
    // lower face at 1.8, so it moves up through the platform within the next frames.
    Place(red, {0, 1.2f});
    red.view->GetComponent<eng::Rigidbody2D>()->setVelocity({0, 12});
    bool turned = false;
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        turned = turned || Solid(p);
        // Below 0.5 the ball no longer counts as rising and may turn the platform, so the watch
        // ends here; later frames would say nothing about the rule under test.
        if (red.view->GetComponent<eng::Rigidbody2D>()->velocity().y < 0.5f) break;
    }
    EXPECT_FALSE(turned) << "moving up at 0.5 or more it passes";
}

TEST_F(ColourObjects, AGroupWaitsForABallInsideOneOfItsPlatformsBeforeTurningSolid) {
    Balls(-8, -12);
    ObjectPlatformRedBlue* landing = Platform(PlayerType::Red, {0, 2});
    // This platform lies at ball height: it fills y 0.3 to 0.7 and x 6 to 10, so a ball on the
    // ground at x 8 has its centre in the middle of it.
    ObjectPlatformRedBlue* bridge = Platform(PlayerType::Red, {8, 0.5f}, 4);
    Frames(2);
    // The blue ball sits right in the low red platform; the red ball lands on the other one.
    Place(blue, {8, 0.5f});
    Place(red, {0, 4});
    Seconds(1);
    EXPECT_FALSE(Solid(landing)) << "turning solid now would shut the blue ball inside the bridge";
    EXPECT_FALSE(Solid(bridge));
    const float bluePosY = blue.view->transform().position().y;
    EXPECT_NEAR(bluePosY, 0.5f, 0.1f);

    // The red ball comes back onto its platform once the blue one has rolled out of the bridge.
    Place(blue, {-12, 0.5f});
    // The landing stayed passable, so the red ball fell through it and has to be dropped from
    // above again to be seen as landing.
    Place(red, {0, 4});
    Seconds(1);
    EXPECT_TRUE(Solid(landing));
    EXPECT_TRUE(Solid(bridge));
}

// ---- hidden tile

TEST_F(ColourObjects, AHiddenTileFadesBackInOnlyAfterTheSecondBallHasLeft) {
    Balls(-8, -12);
    auto* go = eng::GameObject::Create("tile");
    go->transform().setPosition({0, 1});
    auto* area = go->AddComponent<eng::BoxCollider2D>();
    area->isTrigger = true;
    area->size = Vec2{6, 2};
    auto* look = eng::GameObject::Create("tiles", &go->transform())->AddComponent<eng::ShapeRenderer>();
    go->AddComponent<ObjectHiddenTileRedBlue>()->m_tile = look;
    Frames(2);

    Place(red, {-1, 0.5f});
    Place(blue, {1, 0.5f});
    Seconds(1.2f);
    EXPECT_NEAR(look->color().a, 0, 0.01f);
    Place(red, {-8, 0.5f});
    // 1.2 seconds are enough for a whole fade, so a tile that began to fade back after the first
    // exit would show an alpha well above 0 at this second check.
    Seconds(1.2f);
    EXPECT_NEAR(look->color().a, 0, 0.01f) << "the blue ball is still inside";
    Place(blue, {-12, 0.5f});
    Seconds(1.2f);
    EXPECT_NEAR(look->color().a, 1, 0.01f);
}

// ---- laser door

class LaserDoors : public ColourObjects {
protected:
    // Makes a door whose barrier reaches from y 0 to 6, too high for a rolling ball to pass over.
    // The object stays inactive until key, colour, parts and starting state are filled in, so the
    // door wakes with its final settings; the frame after that lets it apply them before a test
    // looks.
    ObjectLaserDoor* Door(PlayerType type, float x, bool open = false) {
        auto* go = eng::GameObject::Create("door");
        go->SetActive(false);
        go->transform().setPosition({x, 3});
        auto* beam = eng::GameObject::Create("beam", &go->transform())->AddComponent<eng::ShapeRenderer>();
        auto* barrierObject = eng::GameObject::Create("barrier", &go->transform());
        barrierObject->setLayer(kGround);
        auto* barrier = barrierObject->AddComponent<eng::BoxCollider2D>();
        barrier->size = Vec2{0.5f, 6};
        auto* door = go->AddComponent<ObjectLaserDoor>();
        door->m_key = "door";
        door->m_playerType = type;
        door->m_laser = beam;
        door->m_boxCollider = barrier;
        door->m_isOpen = open;
        go->SetActive(true);
        Frames(1);
        return door;
    }
    // A door can let a ball through in two ways: the barrier is off altogether, or this one pair
    // of colliders is ignored. Both are asked, so the tests do not depend on which of them the
    // door uses.
    static bool Blocks(const ObjectLaserDoor* door, const TwoBallBall& ball) {
        const auto* barrier = door->m_boxCollider.get();
        return barrier->enabled() &&
               !eng::Physics2D::GetIgnoreCollision(ball.view->GetComponent<eng::CircleCollider2D>(), barrier);
    }
};

TEST_F(LaserDoors, ItsColourAlwaysPassesAndTheOtherBallOnlyOnceAKeyOpenedIt) {
    Balls(-3, -5);
    ObjectLaserDoor* door = Door(PlayerType::Blue, 0);
    EXPECT_FALSE(Blocks(door, blue));
    EXPECT_TRUE(Blocks(door, red));

    // Rolling right, the blue ball passes and the red one is held at the barrier.
    auto roll = [this](const TwoBallBall& ball) {
        for (int i = 0; i < 90; ++i) {
            ball.view->GetComponent<eng::Rigidbody2D>()->setVelocity({6, 0});
            Frames(1);
        }
    };
    // Red starts at -3, between the blue ball at -5 and the door, so it is taken out of the way
    // before blue rolls.
    Place(red, {-12, 0.5f});
    roll(blue);
    EXPECT_GT(blue.x(), 1.0f);
    Place(red, {-3, 0.5f});
    roll(red);
    EXPECT_LT(red.x(), 0.0f);
}

TEST_F(LaserDoors, ATrueKeyOpensItForGoodAndAFalseKeyBeforeThatClosesIt) {
    struct Case {
        const char* name;
        bool startsOpen;
        std::vector<std::pair<std::string, bool>> sent;
        bool open, blocksRed;
    };
    const std::vector<Case> cases = {
        {"true opens", false, {{"door", true}}, true, false},
        {"a later false is ignored", false, {{"door", true}, {"door", false}}, true, false},
        {"false before any true closes an open door", true, {{"door", false}}, false, true},
        {"false then true still opens", true, {{"door", false}, {"door", true}}, true, false},
        {"another key does nothing", false, {{"gate", true}}, false, true},
    };
    Balls(-3, -5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectLaserDoor* door = Door(PlayerType::Blue, 0, c.startsOpen);
        EXPECT_EQ(Blocks(door, red), !c.startsOpen);
        for (const auto& [key, state] : c.sent) GameController::DoTrigger(key, state, nullptr);
        Frames(1);
        EXPECT_EQ(door->m_isOpen, c.open);
        EXPECT_EQ(Blocks(door, red), c.blocksRed);
        EXPECT_FALSE(Blocks(door, blue));
        // Removed at once, since the next case's door stands at the same place and listens for the
        // same key.
        eng::DestroyImmediate(&door->gameObject());
    }
}

TEST_F(LaserDoors, AReEnabledBallGetsItsExceptionsBackAndTheCameraShowRunsOnce) {
    Balls(-3, -5);
    ObjectLaserDoor* door = Door(PlayerType::Red, 0);
    auto* cam = eng::GameObject::Create("door-camera");
    cam->SetActive(false);
    door->m_virtualCamera = cam;
    door->m_activeCamera = true;
    door->m_showTime = 1;
    // Something let the red ball meet the barrier again: the ball's wake puts the exception back.
    auto* circle = red.view->GetComponent<eng::CircleCollider2D>();
    eng::Physics2D::IgnoreCollision(circle, door->m_boxCollider.get(), false);
    GameController::EnablePlayerRedBlue();
    EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(circle, door->m_boxCollider.get()));

    // The first key is a false one on a door that is already closed, and it still starts the show:
    // camera on and control off for m_showTime, here 1 second, and then both are put back.
    GameController::DoTrigger("door", false, nullptr);
    Frames(1);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_EQ(input, std::vector<bool>{false});
    Seconds(1.1f);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_EQ(input, (std::vector<bool>{false, true}));
    GameController::DoTrigger("door", true, nullptr);
    Seconds(1.1f);
    EXPECT_EQ(input.size(), 2u) << "the show runs on the first change only";
}

// ---- switch

TEST_F(ColourObjects, OnlyItsColourPressesASwitchAndItsKeysGoOutInOrderOnce) {
    Balls(-8, -12);
    auto* go = eng::GameObject::Create("switch");
    go->SetActive(false);
    go->transform().setPosition({0, 0.4f});
    auto* area = go->AddComponent<eng::BoxCollider2D>();
    area->isTrigger = true;
    area->size = Vec2{1.2f, 0.8f};
    auto* sw = go->AddComponent<ObjectSwitchRedBlue>();
    sw->m_acceptablePlayer = PlayerType::Blue;
    sw->m_keys = {"first", "second", "third"};
    go->SetActive(true);
    Frames(1);

    Place(red, {0, 0.5f});
    Frames(3);
    EXPECT_TRUE(keys.empty()) << "the other colour does nothing";
    EXPECT_FALSE(sw->m_actived);

    Place(blue, {0, 0.5f});
    Frames(3);
    ASSERT_EQ(keys.size(), 3u);
    const char* order[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::get<0>(keys[i]), order[i]);
        EXPECT_TRUE(std::get<1>(keys[i]));
        EXPECT_EQ(std::get<2>(keys[i]), go) << "each key names the switch as its source";
    }
    Place(blue, {-12, 0.5f});
    Frames(3);
    Place(blue, {0, 0.5f});
    Frames(3);
    EXPECT_EQ(keys.size(), 3u) << "pressed once; leaving sends nothing";

    go->SendMessage("ResetState");
    // The ball is still on the switch when the reset arrives, so it is taken off and put back to
    // make a new entry: 3 old keys and 3 new ones make 6.
    Place(blue, {-12, 0.5f});
    Frames(3);
    Place(blue, {0, 0.5f});
    Frames(3);
    EXPECT_EQ(keys.size(), 6u) << "a revival's reset lets it be pressed again";
}

// ---- colour trigger

TEST_F(ColourObjects, AZoneListingBothColoursFiresOnlyWithBothInsideWhicheverComesLast) {
    for (bool blueFirst : {false, true}) {
        SCOPED_TRACE(blueFirst ? "blue first" : "red first");
        keys.clear();
        Balls(-8, -12);
        auto* go = eng::GameObject::Create("zone");
        go->transform().setPosition({0, 1});
        auto* area = go->AddComponent<eng::BoxCollider2D>();
        area->isTrigger = true;
        area->size = Vec2{6, 2};
        auto* zone = go->AddComponent<ObjectTriggerRedBlue>();
        zone->m_key = "both";
        zone->m_acceptables = {PlayerType::Red, PlayerType::Blue};
        zone->m_collider = area;
        Frames(1);
        // The ball named first also comes back last and completes the pair, so the round called
        // red first ends with red entering while blue is inside.
        const TwoBallBall& first = blueFirst ? blue : red;
        const TwoBallBall& second = blueFirst ? red : blue;
        Place(first, {-1, 0.5f});
        Frames(3);
        EXPECT_TRUE(keys.empty());
        // The first ball leaves before the second arrives, which would fire a zone that merely
        // remembered which colours had visited.
        Place(first, {-8, 0.5f});
        Frames(3);
        Place(second, {1, 0.5f});
        Frames(3);
        EXPECT_TRUE(keys.empty()) << "one at a time is not both";
        Place(first, {-1, 0.5f});
        Frames(3);
        ASSERT_EQ(keys.size(), 1u);
        EXPECT_EQ(std::get<0>(keys[0]), "both");
        EXPECT_TRUE(std::get<1>(keys[0]));
        EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectTriggerRedBlue>().empty()) << "it removes itself";
        eng::DestroyImmediate(&red.go());
        eng::DestroyImmediate(&blue.go());
    }
}

// ---- colour water

class ColourWater : public ColourObjects {
protected:
    // Builds water with two trigger boxes of the same size, x -2 to 2 and y 0 to 2: one on the
    // object itself and one on its fluid child. The child's box becomes m_collider, and it is this
    // box that the ball of the water's colour is set to ignore. The object stays inactive until
    // colour and box are set.
    ObjectWaterRedBlue* Water(PlayerType type) {
        auto* go = eng::GameObject::Create("water");
        go->SetActive(false);
        go->transform().setPosition({0, 1});
        auto* area = go->AddComponent<eng::BoxCollider2D>();
        area->isTrigger = true;
        area->size = Vec2{4, 2};
        auto* fluidObject = eng::GameObject::Create("fluid", &go->transform());
        auto* fluid = fluidObject->AddComponent<eng::BoxCollider2D>();
        fluid->isTrigger = true;
        fluid->size = Vec2{4, 2};
        auto* water = go->AddComponent<ObjectWaterRedBlue>();
        water->m_type = type;
        water->m_collider = fluid;
        go->SetActive(true);
        Frames(1);
        return water;
    }
};

TEST_F(ColourWater, ItsColourPassesAndTheOtherBallDiesWithItsPartnerAtOnce) {
    Balls(-8, -12);
    Seconds(1.1f);  // past the grace window of the level's start
    ObjectWaterRedBlue* water = Water(PlayerType::Red);
    EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(red.view->GetComponent<eng::Collider2D>(), water->m_collider.get()));
    EXPECT_FALSE(eng::Physics2D::GetIgnoreCollision(blue.view->GetComponent<eng::Collider2D>(), water->m_collider.get()));

    Place(red, {0, 0.5f});
    Seconds(0.5f);
    EXPECT_EQ(Health(), 3) << "the water's own colour is not hurt";

    Place(blue, {1, 0.5f});
    Frames(4);
    EXPECT_EQ(Health(), 3);
    // The hurt comes with a delay that must end between the fourth and the eighth frame: health is
    // still 3 at the first check and gone at the second.
    Frames(4);
    EXPECT_LT(Health(), 1) << "both balls die about a tenth of a second after the other colour fell in";
    EXPECT_EQ(input, std::vector<bool>{false});
}

TEST_F(ColourWater, ABallThatGetsOutEarlyKeepsItsHealthAndGetsItsMassAndControlBack) {
    Balls(-8, -12);
    Seconds(1.1f);  // past the grace window of the level's start
    Water(PlayerType::Blue);
    const float mass = Mass(red);

    // Out before the first tenth of a second: nothing happened to it.
    Place(red, {0, 0.5f});
    Frames(3);
    Place(red, {-8, 0.5f});
    // The wait would bring out a hit that had been started on entry and not called off on exit.
    Seconds(1);
    EXPECT_EQ(Health(), 3);
    EXPECT_FLOAT_EQ(Mass(red), mass);
    EXPECT_TRUE(input.empty());

    // In the balls' grace window after a hurt the water cannot take the health, but it has taken
    // the control and made the ball heavier: getting out gives both back.
    GameController::UpdateHealth(-1);
    Place(red, {0, 0.5f});
    Seconds(0.8f);
    EXPECT_EQ(Health(), 2);
    EXPECT_GT(Mass(red), mass);
    ASSERT_FALSE(input.empty());
    EXPECT_FALSE(input.back());
    Place(red, {-8, 0.5f});
    Frames(3);
    EXPECT_FLOAT_EQ(Mass(red), mass);
    EXPECT_TRUE(input.back()) << "out alive, the ball is steered again";
    // By now the grace window has run out, so a hit still pending from the water could take
    // health; a value of 2 shows that none was left.
    Seconds(1);
    EXPECT_EQ(Health(), 2) << "and the water tries no more";
}

} // namespace
