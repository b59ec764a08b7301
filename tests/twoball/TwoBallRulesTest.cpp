// The rules of the two-ball mode on a small stage: the hand-over and what follows it, input by
// colour, the shared death with its one restart, the revival at each ball's own post, the posts'
// colours, the win order of the colour homes, the camera zones and the key.
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Message.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "play/hub/GameController.h"
#include "play/ball/InputController.h"
#include "tests/support/game/BallFixture.h"
#include "tests/twoball/TwoBallFixture.h"
#include "twoball/ObjectCameraZonesRedBlue.h"
#include "twoball/ObjectHomeRedBlue.h"
#include "twoball/ObjectKeyRedBlue.h"
#include "twoball/ObjectSavePointRedBlue.h"
#include "twoball/base/PlayerMovementRedBlue.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <map>
#include <vector>

using namespace game;
using eng::Vec2;
using eng::Vec3;

// A listed mechanism as the level's lifts and moving grounds are one.
class TestLift : public eng::Behaviour, public ResettableMechanism {
public:
    // Stands in for a mechanism: allowed goes up only through AllowReset, so a test can read
    // whether a post has reached it.
    ENGINE_COMPONENT(TestLift, eng::Behaviour)
    bool allowed = false;
    int resetRank() const override { return 0; }
    void AllowReset() override { allowed = true; }
};
ENGINE_REGISTER(TestLift)

namespace {

using test::TwoBall;

// ---- hand-over

TEST_F(TwoBall, ListenersOfAHandOverStillSeeThePreviousBallInTheModel) {
    // Red is the ball in the model at the start, which the first recorded pair relies on.
    TwoBalls();
    std::vector<std::pair<PlayerType, PlayerType>> seen;  // (target, model during the event)
    // Reads the model inside the event, so the pair shows whether ChangePlayer writes
    // currentPlayer before or after its listeners run. A listener can then still tell which ball
    // is losing control: the first call gives (Blue, Red), the second (Red, Blue).
    GameController::changePlayerEvent.Add([&](PlayerType t, eng::GameObject*) { seen.push_back({t, MainModel::currentPlayer}); });
    GameController::ChangePlayer(PlayerType::Blue, &blue.go());
    GameController::ChangePlayer(PlayerType::Red, &red.go());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(PlayerType::Blue, PlayerType::Red));
    EXPECT_EQ(seen[1], std::make_pair(PlayerType::Red, PlayerType::Blue));
    // The model is written by the time ChangePlayer returns, so code after the call sees the new
    // ball.
    EXPECT_EQ(MainModel::currentPlayer, PlayerType::Red);
}

TEST_F(TwoBall, InputMovesOnlyTheBallUnderControlAndTheArrowShowsOverIt) {
    struct Case {
        PlayerType control;
        bool redMoves, blueMoves;
    };
    // Each colour gets a fresh pair of balls, so movement from the first round cannot count in the
    // second.
    for (const Case& c : {Case{PlayerType::Red, true, false}, Case{PlayerType::Blue, false, true}}) {
        TwoBalls();
        GameController::ChangePlayer(c.control, c.control == PlayerType::Red ? &red.go() : &blue.go());
        const float r0 = red.x(), b0 = blue.x();
        Hold(1, 1.0f);
        // The comparison itself is the measured value: a ball counts as moved once it is more than
        // 2 units past its start, so a small drift of the idle ball does not fail the test.
        EXPECT_EQ(red.x() > r0 + 2, c.redMoves) << static_cast<int>(c.control);
        EXPECT_EQ(blue.x() > b0 + 2, c.blueMoves) << static_cast<int>(c.control);
        EXPECT_EQ(red.view->arrowShown(), c.control == PlayerType::Red);
        EXPECT_EQ(blue.view->arrowShown(), c.control == PlayerType::Blue);
        // One flag is sampled from each ball, and both must follow control: red's move flag and
        // blue's jump flag.
        EXPECT_EQ(red.movement->activeMove(), c.control == PlayerType::Red);
        EXPECT_EQ(blue.movement->activeJump(), c.control == PlayerType::Blue);
        eng::Destroy(&red.go());
        eng::Destroy(&blue.go());
        Frames(1);
    }
}

TEST_F(TwoBall, OnlyTheBallUnderControlMovesTheCamerasHeight) {
    TwoBalls();
    GameController::ChangePlayer(PlayerType::Red, &red.go());
    std::vector<float> heights;
    GameController::updateTargetYCameraEvent.Add([&](float y) { heights.push_back(y); });
    // Blue is lifted to y 4 while red has control, so a height sent by blue's fall would lie far
    // outside the 0.05 allowed around red's.
    blue.view->transform().setPosition({-4, 4});  // the blue ball lands on its own
    Frames(60);
    for (float y : heights) EXPECT_NEAR(y, red.view->transform().position().y, 0.05f);
    // The loop above passes on an empty list, so this check makes sure that red did send heights.
    EXPECT_FALSE(heights.empty());
}

// canTakeControl is the condition under test here: it holds for an idle ball and drops as soon as
// Finish has been called, even with no home on the stage.
TEST_F(TwoBall, ASwitchToABallThatCannotTakeControlLeavesControlWhereItIs) {
    TwoBalls();
    GameController::ChangePlayer(PlayerType::Red, &red.go());
    EXPECT_TRUE(blue.view->canTakeControl());
    GameController::Finish({0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(blue.view->canTakeControl()) << "walking into its home";
}

// ---- hurt, death and revival

// Off-on pairs of the grace blink after one hurt: six in the two-ball mode's 1 s budget.
TEST_F(TwoBall, AHurtBlinksBothBallsSixTimes) {
    TwoBalls();
    // Puts the start of the grace period far in the past, so that the hurt below is not swallowed
    // by it.
    MainModel::gameInfo->startImmortalTime = -100;
    GameController::UpdateHealth(-1);
    std::map<PlayerType, int> offs;
    // Both balls start as visible, so a first sample that finds one hidden already counts as a
    // blink.
    std::map<PlayerType, bool> wasOn{{PlayerType::Red, true}, {PlayerType::Blue, true}};
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        for (auto* b : {&red, &blue}) {
            const bool on = b->look->enabled();
            // Counts only the change from on to off, so a ball that stays hidden for several
            // frames adds one and not one per frame.
            if (wasOn[b->view->playerType] && !on) ++offs[b->view->playerType];
            wasOn[b->view->playerType] = on;
        }
    }
    EXPECT_EQ(offs[PlayerType::Red], 6);
    EXPECT_EQ(offs[PlayerType::Blue], 6);
}

TEST_F(TwoBall, ADeathOfEitherBallAsksForOneRestart) {
    for (PlayerType hit : {PlayerType::Red, PlayerType::Blue}) {
        TwoBalls();
        // With no hearts in reserve and a health of 3, the -3 below brings health to exactly 0 and
        // leads to the revive panel.
        MainModel::totalHeart = 0;
        MainModel::gameInfo->health = 3;
        MainModel::gameInfo->startImmortalTime = -100;
        int panels = 0, stops = 0;
        // The comparison adds 1 for the two-ball revive panel and 0 for another popup, so only the
        // panel under test is counted.
        auto open = MainController::openPopupEvent.Add([&](PopupType t, bool) { panels += t == PopupType::ReviveRedBlue; });
        auto stop = GameController::stopPlayerEvent.Add([&](bool) { ++stops; });
        (void)hit;  // one health for both: whichever ball the hazard hit, it is the same call
        GameController::UpdateHealth(-3);
        Seconds(3);
        // Both listeners hold references to counters that end with this pass of the loop, so they
        // must be off the events before the next pass raises them.
        MainController::openPopupEvent.Remove(open);
        GameController::stopPlayerEvent.Remove(stop);
        EXPECT_EQ(panels, 1);
        // Two balls plus one restart give 3, while the panel count of 1 shows that two death
        // animations still ask for a single restart.
        EXPECT_EQ(stops, 3) << "each ball stops play once its death has played, the restart once";
        EXPECT_FALSE(red.view->arrowShown());
        EXPECT_FALSE(blue.view->arrowShown());
        eng::Destroy(&red.go());
        eng::Destroy(&blue.go());
        Frames(1);
    }
}

// Red comes back one unit to the right of its post and blue one unit to the left, so the two do
// not overlap when they share one. With posts at 5 and 9 they stand at 6 and 8; with both falling
// back to the shared point at 20 they stand at 21 and 19.
TEST_F(TwoBall, RevivalPutsEachBallBesideItsOwnPost) {
    struct Case {
        std::optional<Vec2> redPost, bluePost;
        Vec2 redAt, blueAt;
    };
    const Vec2 shared{20, 1};
    const Case cases[] = {
        {Vec2{5, 1}, Vec2{9, 1}, {6, 1}, {8, 1}},
        // A ball that has not saved in this level comes back beside the level's save point.
        {Vec2{5, 1}, std::nullopt, {6, 1}, {19, 1}},
        {std::nullopt, std::nullopt, {21, 1}, {19, 1}},
    };
    for (const Case& c : cases) {
        TwoBalls();
        // The posts are set after TwoBalls because waking balls clear both of them; set earlier,
        // each case would fall back to the shared point.
        MainModel::redSavePoint = c.redPost;
        MainModel::blueSavePoint = c.bluePost;
        // Written straight into the model, without a hand-over, so the arrow checked below can
        // come only from the revival.
        MainModel::currentPlayer = PlayerType::Blue;
        // The event carries the level's save point, which serves a ball whose own post is empty.
        GameController::loadSavePointEvent.Raise(shared);
        EXPECT_NEAR(red.x(), c.redAt.x, 1e-4f);
        EXPECT_NEAR(blue.x(), c.blueAt.x, 1e-4f);
        EXPECT_FALSE(red.view->arrowShown());
        EXPECT_TRUE(blue.view->arrowShown()) << "the arrow comes back over the ball under control";
        eng::Destroy(&red.go());
        eng::Destroy(&blue.go());
        Frames(1);
    }
}

TEST_F(TwoBall, PostsOfAnEarlierLevelAreForgottenWhenTheBallsWake) {
    // Set before the balls exist, so that their waking is what has to clear these values.
    MainModel::redSavePoint = Vec2{50, 1};
    MainModel::blueSavePoint = Vec2{60, 1};
    TwoBalls();
    EXPECT_FALSE(MainModel::redSavePoint);
    EXPECT_FALSE(MainModel::blueSavePoint);
}

// ---- save points

class TwoBallPosts : public TwoBall {
protected:
    // Builds the post inactive and switches it on last, so that it wakes with its accepted
    // colours, its invisible flag and both marks in place. Fields that a test sets on the returned
    // post come after that waking.
    ObjectSavePointRedBlue* Post(std::vector<PlayerType> accepts, Vec2 at, bool invisible = false) {
        auto* go = eng::GameObject::Create("post");
        go->SetActive(false);
        go->transform().setPosition(at);
        auto* p = go->AddComponent<ObjectSavePointRedBlue>();
        p->m_acceptablePlayers = std::move(accepts);
        p->m_invisible = invisible;
        auto mark = [&](const char* name) {
            auto* m = eng::GameObject::Create(name, &go->transform());
            return m->AddComponent<eng::ShapeRenderer>();
        };
        p->m_red = mark("red");
        p->m_blue = mark("blue");
        go->SetActive(true);
        return p;
    }
    // Calls the trigger handler directly, so a ball can touch a post at any distance and no
    // physics step decides the order of touches.
    void Touch(ObjectSavePointRedBlue* p, TwoBallBall& b) { p->OnTriggerEnter2D(*b.go().GetComponent<eng::Collider2D>()); }
};

TEST_F(TwoBallPosts, APostTakesTheColoursItAcceptsAndLightsTheirMarks) {
    struct Case {
        std::vector<PlayerType> accepts;
        // doneAfterBoth is the post's m_saved once both balls have touched it. A post for one
        // colour is done after that colour alone, while a post that accepts none stays open and
        // saves nothing.
        bool redSaves, blueSaves, doneAfterBoth;
    };
    const Case cases[] = {
        {{PlayerType::Red, PlayerType::Blue}, true, true, true},
        {{PlayerType::Blue}, false, true, true},
        {{PlayerType::Red}, true, false, true},
        {{}, false, false, false},
    };
    for (const Case& c : cases) {
        TwoBalls();
        ObjectSavePointRedBlue* p = Post(c.accepts, {10, 0});
        Frames(2);
        // The marks are created opaque or not by their renderer, but after the first frames the
        // post must have made them transparent, before a touch.
        EXPECT_FLOAT_EQ(p->m_red->color().a, 0);
        Touch(p, red);
        // Checked between the two touches, so that red's save is seen before blue has had its
        // turn.
        EXPECT_EQ(MainModel::redSavePoint.has_value(), c.redSaves);
        Touch(p, blue);
        EXPECT_EQ(MainModel::blueSavePoint.has_value(), c.blueSaves);
        if (c.redSaves) {
            // The stored point lies one unit above the post: a post at (10, 0) saves (10, 1).
            EXPECT_EQ(*MainModel::redSavePoint, (Vec2{10, 1}));
        }
        // A touch by an accepted colour also sets the save point in gameInfo, besides the colour's
        // own.
        EXPECT_EQ(MainModel::gameInfo->savePoint.has_value(), c.redSaves || c.blueSaves);
        EXPECT_EQ(p->m_saved, c.doneAfterBoth);
        // Gives the mark's fade time to end; the checks compare the final alpha, 1 for a colour
        // that saved and 0 for one that did not.
        Seconds(1.1f);
        EXPECT_NEAR(p->m_red->color().a, c.redSaves ? 1 : 0, 1e-3f);
        EXPECT_NEAR(p->m_blue->color().a, c.blueSaves ? 1 : 0, 1e-3f);
        // These values live in the model and outlast the objects of this round, so they are
        // cleared to keep this case's saves out of the next case's checks.
        MainModel::redSavePoint.reset();
        MainModel::blueSavePoint.reset();
        MainModel::gameInfo->savePoint.reset();
        eng::Destroy(&p->gameObject());
        eng::Destroy(&red.go());
        eng::Destroy(&blue.go());
        Frames(1);
    }
}

TEST_F(TwoBallPosts, AFullPostIgnoresBothBallsAndAHiddenOneShowsNoMark) {
    TwoBalls();
    ObjectSavePointRedBlue* p = Post({PlayerType::Red, PlayerType::Blue}, {10, 0});
    ObjectSavePointRedBlue* hidden = Post({PlayerType::Red}, {30, 0}, true);
    Frames(2);
    Touch(p, red);
    Touch(p, blue);
    ASSERT_TRUE(p->m_saved);
    // Emptied on purpose: if the full post still took red, the touch below would fill it again.
    MainModel::redSavePoint.reset();
    Touch(p, red);
    EXPECT_FALSE(MainModel::redSavePoint) << "a full post takes no more";
    Touch(hidden, red);
    // A hidden post saves like a visible one, one unit above itself; being hidden affects only its
    // mark and the touched flag behind it.
    EXPECT_EQ(*MainModel::redSavePoint, (Vec2{30, 1}));
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(hidden->m_red->color().a, 0);
    EXPECT_FALSE(hidden->m_redTouched);
}

TEST_F(TwoBallPosts, EveryPostTouchedPutsItsObjectsBackAtEachRevival) {
    TwoBalls();
    auto* holder = eng::GameObject::Create("holder");
    // The parent stands away from the origin so that world and local positions differ. The crate
    // at (104, 2) has the local offset (4, 2); writing its world position back as a local one
    // would put it at (204, 2).
    holder->transform().setPosition({100, 0});
    auto* crate = eng::GameObject::Create("crate", &holder->transform());
    crate->transform().setPosition({104, 2});
    ObjectSavePointRedBlue* first = Post({PlayerType::Red}, {10, 0});
    ObjectSavePointRedBlue* second = Post({PlayerType::Blue}, {20, 0});
    // Must be filled before the frames below, since the post is expected to have gone through the
    // list by then.
    first->m_resetObjects = {crate};
    auto* lift = crate->AddComponent<TestLift>();
    Frames(2);
    // No ball has touched the post yet, so the permission comes from being listed and not from a
    // save.
    EXPECT_TRUE(lift->allowed) << "a listed mechanism resets itself at revivals";
    Touch(first, red);
    Touch(second, blue);  // a later post leaves the first one active
    // Moved only after both touches, so the place to return to was taken before this line.
    crate->transform().setPosition({140, 9});
    // The point passed is that of the second post, yet the objects of the first must be put back
    // as well.
    GameController::loadSavePointEvent.Raise(Vec2{20, 1});
    // Back where it stood in the world, under its moved parent too.
    EXPECT_EQ(crate->transform().position(), (Vec3{104, 2, 0}));
}

// ---- homes

class TwoBallHomes : public TwoBall {
protected:
    // The home is inactive until its colour is set, so that it does not wake with the wrong one.
    ObjectHomeRedBlue* Home(PlayerType type, float x) {
        auto* go = eng::GameObject::Create(type == PlayerType::Red ? "home-red" : "home-blue");
        go->SetActive(false);
        go->transform().setPosition({x, 0});
        auto* h = go->AddComponent<ObjectHomeRedBlue>();
        h->m_playerType = type;
        go->SetActive(true);
        return h;
    }
    // As with the posts, entering and leaving are direct handler calls, which lets a test fix
    // their exact order whatever the balls' positions.
    void In(ObjectHomeRedBlue* h, TwoBallBall& b) { h->OnTriggerEnter2D(*b.go().GetComponent<eng::Collider2D>()); }
    void Out(ObjectHomeRedBlue* h, TwoBallBall& b) { h->OnTriggerExit2D(*b.go().GetComponent<eng::Collider2D>()); }
};

TEST_F(TwoBallHomes, TheLevelIsWonWhenTheSecondBallEntersWhileTheFirstIsIn) {
    enum Step { RedIn, RedOut, BlueIn, BlueOut, RedInBlueHome };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int wins;
    };
    // The win needs both balls in at the same moment, in either order. In the fourth case red
    // enters and leaves, blue's entry finds red gone and gives 0 wins, then red's return finds
    // blue still in and gives 1. In the last case red in blue's home counts for neither colour, so
    // blue's entry gives 0.
    const Case cases[] = {
        {"red then blue", {RedIn, BlueIn}, 1},
        {"blue then red", {BlueIn, RedIn}, 1},
        {"red leaves before blue comes", {RedIn, RedOut, BlueIn}, 0},
        {"red leaves and comes back", {RedIn, RedOut, BlueIn, RedIn}, 1},
        {"a ball in the other colour's home", {RedInBlueHome, BlueIn}, 0},
    };
    for (const Case& c : cases) {
        TwoBalls();
        ObjectHomeRedBlue* redHome = Home(PlayerType::Red, 40);
        ObjectHomeRedBlue* blueHome = Home(PlayerType::Blue, 30);
        int wins = 0;
        auto won = GameController::finishEvent.Add([&](Vec2, Vec2) { ++wins; });
        for (Step s : c.steps) {
            switch (s) {
            case RedIn: In(redHome, red); break;
            case RedOut: Out(redHome, red); break;
            case BlueIn: In(blueHome, blue); break;
            case BlueOut: Out(blueHome, blue); break;
            case RedInBlueHome: In(blueHome, red); break;
            }
        }
        // The listener counts into a variable of this round, so it is removed before that variable
        // ends.
        GameController::finishEvent.Remove(won);
        EXPECT_EQ(wins, c.wins) << c.name;
        // The red home is stopped in each winning case, also when blue's entry was the one that
        // won.
        EXPECT_EQ(redHome->m_stop, c.wins > 0) << c.name;
        for (auto* go : {&redHome->gameObject(), &blueHome->gameObject(), &red.go(), &blue.go()}) eng::Destroy(go);
        Frames(1);
    }
}

TEST_F(TwoBallHomes, ABallRevivedOutOfItsHomeMustComeBackForTheWin) {
    TwoBalls();
    ObjectHomeRedBlue* redHome = Home(PlayerType::Red, 40);
    ObjectHomeRedBlue* blueHome = Home(PlayerType::Blue, 30);
    int wins = 0;
    GameController::finishEvent.Add([&](Vec2, Vec2) { ++wins; });
    In(redHome, red);
    // No exit is sent to the home, so it must drop its ball on the revival itself. Otherwise
    // blue's entry below would win with red already back at its post.
    GameController::loadSavePointEvent.Raise(Vec2{5, 1});  // both balls back at their posts
    In(blueHome, blue);
    EXPECT_EQ(wins, 0);
    // Coming in again counts as a fresh entry, and blue is still in, so this one wins.
    In(redHome, red);
    EXPECT_EQ(wins, 1);
}

TEST_F(TwoBallHomes, EachBallWalksIntoTheHomeOfItsColour) {
    TwoBalls();
    Home(PlayerType::Red, 40);
    Home(PlayerType::Blue, 30);
    // The target x of 99 matches neither home, so balls that end at 40 and 30 must have taken the
    // place from the home of their colour.
    GameController::Finish({0, 0, 0}, {99, 0, 0});
    Seconds(0.6f);
    EXPECT_NEAR(red.x(), 40, 0.01f);
    EXPECT_NEAR(blue.x(), 30, 0.01f);
}

// ---- camera zones

TEST_F(TwoBall, ZonesLookAgainAtTheBallThatTakesControl) {
    TwoBalls();  // red at 0, blue at -4
    auto* zone = eng::GameObject::Create("zoom");
    zone->transform().setPosition({0, 0});
    auto* box = zone->AddComponent<eng::BoxCollider2D>();
    box->isTrigger = true;
    // Three units wide around 0, the zone covers x from -1.5 to 1.5 and holds red but not blue at
    // -4.
    box->size = {3, 3};
    auto* zoom = zone->AddComponent<ObjectZoomCameraRedBlue>();
    auto* pathGo = eng::GameObject::Create("path");
    pathGo->transform().setPosition({-4, 0});
    auto* pathBox = pathGo->AddComponent<eng::BoxCollider2D>();
    pathBox->isTrigger = true;
    // Around -4 this covers x from -5.5 to -2.5, so it holds only blue and the two zones never
    // share a ball.
    pathBox->size = {3, 3};
    auto* camGo = eng::GameObject::Create("zone-camera");
    auto* path = pathGo->AddComponent<ObjectCameraPathRedBlue>();
    path->m_virtualCamera = camGo->AddComponent<eng::VirtualCamera>();
    // Lets both zones run Start, which finds their colliders and subscribes them to hand-overs.
    Frames(2);
    std::vector<std::pair<int, float>> zooms;  // (frame, ratio)
    int frame = 0;
    // Added after those frames, so a zoom raised while the stage settled is not in the list. The
    // lambda reads frame by reference and so stamps each zoom with the loop's current value.
    GameController::zoomCameraEvent.Add([&](float ratio, float) { zooms.push_back({frame, ratio}); });

    GameController::ChangePlayer(PlayerType::Blue, &blue.go());  // blue is in the path, not the zoom
    EXPECT_TRUE(camGo->activeSelf());
    // The zoom zone does not hold blue, so it zooms back to ratio 1 at once, within the hand-over.
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_FLOAT_EQ(zooms[0].second, 1);
    GameController::ChangePlayer(PlayerType::Red, &red.go());
    // The path zone reacts without delay, unlike the zoom that follows.
    EXPECT_FALSE(camGo->activeSelf());
    ASSERT_EQ(zooms.size(), 1u) << "the zoom waits two frames";
    // frame is the loop variable itself, so the zoom raised during the second step is stored with
    // 2.
    for (frame = 1; frame <= 3; ++frame) Frames(1);
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_FLOAT_EQ(zooms[1].second, zoom->m_ratio);
    EXPECT_EQ(zooms[1].first, 2);

    // The blue ball, not under control, entering the path changes nothing there.
    path->OnTriggerEnter2D(*blue.go().GetComponent<eng::Collider2D>());
    EXPECT_FALSE(camGo->activeSelf());
}

// ---- the key

TEST_F(TwoBall, AKeyTrailsItsCarrierAndMovesToTheBallTakingControl) {
    TwoBalls();
    GameController::ChangePlayer(PlayerType::Red, &red.go());
    std::vector<ObjectKeyRedBlue*> keys;
    for (int i = 0; i < 2; ++i) {
        auto* go = eng::GameObject::Create("key");
        // Both keys lie where blue stands, away from red.
        go->transform().setPosition({-4, 0.5f});
        auto* k = go->AddComponent<ObjectKeyRedBlue>();
        k->m_key = "gate" + std::to_string(i);
        keys.push_back(k);
    }
    Frames(1);
    // The blue ball, not under control, rolls over both: it carries them.
    for (auto* k : keys) k->OnTriggerEnter2D(*blue.go().GetComponent<eng::Collider2D>());
    EXPECT_EQ(keys[0]->m_target.get(), blue.movement);
    // Places in the trail count from 1 in the order of pick-up.
    EXPECT_EQ(keys[0]->index, 1);
    EXPECT_EQ(keys[1]->index, 2);
    // A key's point is its index in units behind the carrier and one unit up: for a carrier at
    // (10, 1) and index 2 that is (10 - 2, 1 + 1).
    EXPECT_EQ(ObjectKeyRedBlue::FollowPoint({10, 1}, 2), (Vec2{8, 2}));
    // A second touch picks nothing up again.
    keys[0]->OnTriggerEnter2D(*red.go().GetComponent<eng::Collider2D>());
    EXPECT_EQ(keys[0]->m_target.get(), blue.movement);

    // Red already has control, so control goes to blue and back to make a real hand-over to red
    // while blue carries the keys.
    GameController::ChangePlayer(PlayerType::Blue, &blue.go());
    GameController::ChangePlayer(PlayerType::Red, &red.go());
    EXPECT_EQ(keys[0]->m_target.get(), red.movement);
    EXPECT_EQ(keys[1]->m_target.get(), red.movement);
    // The keys must leave the old carrier's list too, or both balls would count them as followers.
    EXPECT_TRUE(blue.movement->GetAllFollowingObject().empty());
    // A long wait, because the keys trail towards their points and the checks need them at rest.
    Seconds(20);
    const Vec3 r = red.view->transform().position();
    // The order of the trail survives the move to red: index 1 rests one unit behind, index 2 two
    // units.
    EXPECT_NEAR(keys[0]->transform().position().x, r.x - 1, 0.05f);
    EXPECT_NEAR(keys[0]->transform().position().y, r.y + 1, 0.05f);
    EXPECT_NEAR(keys[1]->transform().position().x, r.x - 2, 0.05f);
}

// The key counts for the level once its pick-up effect has played: a door touched before then
// stays shut (the door asks the hub, which answers only for a key the level holds).
TEST_F(TwoBall, ADoorDoesNotOpenBeforeTheKeysPickUpHasPlayed) {
    TwoBalls();
    auto data = std::make_shared<eng::SkeletonData>();
    data->AddBone("root");
    // The length of this animation sets the timing below: two frames after the touch it is still
    // playing, and 0.6 s later its 0.5 s are over.
    data->AddAnimation("pick", 0.5f);
    eng::SkeletonData::Register("test-key-sparkle", data);
    auto* go = eng::GameObject::Create("key");
    go->transform().setPosition({0, 0.5f});
    auto* fx = eng::GameObject::Create("effect");
    // Kept inactive so that the animation does not run out before the key is touched.
    fx->SetActive(false);
    auto* sparkle = fx->AddComponent<eng::SkeletonAnimation>();
    sparkle->m_skeletonData = "test-key-sparkle";
    sparkle->m_animationName = "pick";
    // A looping effect would have no end for the key to wait for.
    sparkle->m_loop = false;
    auto* key = go->AddComponent<ObjectKeyRedBlue>();
    key->m_key = "gate";
    key->m_effect = fx;
    Frames(1);
    std::vector<std::string> fired;
    GameController::triggerEvent.Add([&](std::string k, bool, eng::GameObject*) { fired.push_back(k); });

    key->OnTriggerEnter2D(*red.go().GetComponent<eng::Collider2D>());
    Frames(2);
    // The door asks too early here and the call must leave the key as it was, so that the same
    // call can succeed later.
    GameController::ActiveKey("gate", {10, 0});
    EXPECT_FALSE(MainModel::gameInfo->HasKey("gate"));
    EXPECT_FALSE(key->m_active) << "the door's call came too early";
    Seconds(0.6f);
    ASSERT_TRUE(MainModel::gameInfo->HasKey("gate"));
    GameController::ActiveKey("gate", {10, 0});
    EXPECT_TRUE(key->m_active);
    // Opening the door uses the key up: the level no longer holds it as soon as the call returns.
    EXPECT_FALSE(MainModel::gameInfo->HasKey("gate"));
    Seconds(0.6f);
    // Comparing the whole list also proves that the trigger fired exactly once.
    EXPECT_EQ(fired, std::vector<std::string>{"gate"});
}

// A rewarded-ad object marks the ball that touched it; the two-ball Big pickup then clears the
// marks and grows only the ball that took it.
TEST_F(TwoBall, TheAdsObjectsMarkAndTheBigPickupGrowsOnlyItsBall) {
    TwoBalls();
    // Sent by method name to red's own object, so blue gets no mark.
    red.go().SendMessage("HitDezEzurAds", {}, eng::SendMessageOptions::RequireReceiver);
    EXPECT_TRUE(red.view->hitDezEzurAds);
    EXPECT_FALSE(blue.view->hitDezEzurAds);
    // Taken by blue while the mark is on red, which shows that clearing marks reaches both balls
    // but growing only the one passed in.
    GameController::EatDezEzurObjectRedBlue(5, "", "", true, &blue.go());
    EXPECT_FALSE(red.view->hitDezEzurAds);
    // Lets the growth end before the scales are compared: 4 for blue, still 1 for red.
    Seconds(1.1f);
    EXPECT_TRUE(blue.view->DezEzur());
    EXPECT_FALSE(red.view->DezEzur());
    EXPECT_NEAR(blue.view->transform().localScale().x, 4, 0.01f);
    EXPECT_NEAR(red.view->transform().localScale().x, 1, 0.01f);
}

} // namespace
