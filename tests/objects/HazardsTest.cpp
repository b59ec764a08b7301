// The traps and pools with their shipped templates: what each costs the ball, when, and the
// faults they must not have (a lost kill leaving the ball stuck, a mace without ground, broken
// templates).
#include "core/MainModel.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "monsters/base/MonsterWeakPoint.h"
#include "monsters/base/ObjectBase.h"
#include "objects/ObjectBallBullet.h"
#include "objects/ObjectChocolate.h"
#include "objects/ObjectDealDamage.h"
#include "objects/ObjectDonut.h"
#include "objects/ObjectFireStick.h"
#include "objects/ObjectFlax.h"
#include "objects/ObjectFlaxFall.h"
#include "objects/ObjectGumBall.h"
#include "objects/ObjectLaser.h"
#include "objects/ObjectLava.h"
#include "objects/ObjectMace.h"
#include "objects/ObjectSaw.h"
#include "objects/ObjectWater.h"
#include "objects/ObjectWaterGreen.h"
#include "tests/support/game/ContentFixture.h"

#include <functional>

using namespace game;

namespace {

// Puts a ball, and in one test a monster, into the traps and liquids and checks health, control,
// mass and the trap's own state at chosen times. Most tests pin the ball so that physics cannot
// push it out, then teleport it in and out by hand. The fixture records control changes and deaths
// from the game's events. Timing matters throughout: a hurt opens a short immortal window in which
// further damage is ignored, so tests let it run out first or open it on purpose. Trap fields are
// set after the spawn but before the frames that use them.
class Hazards : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::activeInputEvent.Add([this](bool on) { inputOn = on; ++inputCalls; });
        // Hurts that leave the ball alive also raise this event, so only those flagged as deadly
        // are counted.
        GameController::ballHurtEvent.Add([this](bool dead) { deaths += dead ? 1 : 0; });
        Seconds(1);  // past the immortal window a new run starts in
    }
    int health() const { return MainModel::gameInfo->health; }
    // A still ball the physics cannot move (it still touches what overlaps it).
    void PinnedBall(eng::Vec2 at) {
        FloatingBall(at, false);
        // Frozen against forces and collisions, but MoveBall can still place it elsewhere, which
        // the in-and-out tests depend on.
        body->setConstraints(eng::kFreezeAll);
    }
    // Ends the contact by distance and keeps the ball alive, so effects that outlast the contact
    // can still be seen on it.
    void Away() { MoveBall({-500, 500}); }
    bool inputOn = true;
    int inputCalls = 0;
    int deaths = 0;
};

// ---- The damage table: each trap once, on a still ball with three health.

TEST_F(Hazards, EveryTrapCostsWhatTheDamageTableSays) {
    struct Case {
        const char* what;
        const char* key;
        eng::Vec3 at;
        // Runs after the spawn and before the first frame, so the trap acts with the changed
        // fields from the start.
        std::function<void(eng::GameObject&)> set;
        int health;  // after the touch
    };
    auto none = [](eng::GameObject&) {};
    // Health starts at 3 and is not held at zero: the instant-kill strip takes 10 and leaves -7,
    // the saw takes 20 and leaves -17.
    const Case cases[] = {
        {"pillar", "hazards/pillar", {0, -1, 0}, none, 2},
        {"damage zone", "hazards/damage-zone", {0, -0.5f, 0}, [](eng::GameObject& g) { g.GetComponent<ObjectDealDamage>()->m_damage = 2; }, 1},
        {"fire bar", "hazards/fire-bar", {-1, 0, 0}, none, 2},
        {"spike strip", "hazards/spike-strip", {0, -0.4f, 0}, none, 2},
        {"instant-kill spike strip", "hazards/spike-strip", {0, -0.4f, 0}, [](eng::GameObject& g) { g.GetComponent<ObjectFlax>()->m_instantKill = true; }, -7},
        {"saw", "hazards/saw", {0, 0, 0}, none, -17},
        {"mace head", "hazards/mace", {0, 2.5f, 0}, none, 2},
        {"laser", "hazards/laser", {-4, 0, 0}, [](eng::GameObject& g) { g.GetComponent<ObjectLaser>()->m_lockRotate = true; }, 0},
        {"gumball burst", "hazards/gumball-burst", {0.3f, 0, 0}, none, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the old trap has to be gone before health is reset to 3, and the
        // second that follows must pass before the new trap appears, or its hit could fall in an
        // immortal window.
        eng::Scene::Clear();
        Frames(1);
        MainModel::InitGameInfo(0, 0, PlayMode::Normal);
        Seconds(1);  // clear of any earlier immortal window
        PinnedBall({0, 0});
        eng::GameObject* trap = Spawn(c.key, c.at);
        ASSERT_NE(trap, nullptr);
        c.set(*trap);
        // Enough frames for the first hit, and too few for the immortal window to close and let a
        // lasting contact hurt again.
        Frames(4);
        EXPECT_EQ(health(), c.health);
    }
}

// ---- Monsters: killed through their weak point, or hit by the damage zone and the donut.

// Counts the messages a monster is sent.
class MessageCounter : public eng::Behaviour {
public:
    int killed = 0, hit = 0;
    void OnKilled() { ++killed; }
    void OnHit(eng::Collider2D*) { ++hit; }
    const eng::MessageTable* Messages() const override {
        // Static because its address is returned: the table has to outlive the call, and one copy
        // serves every counter.
        static const eng::MessageTable t = eng::MessageTable::Of<MessageCounter>(
            {{"OnKilled", &MessageCounter::OnKilled}, {"OnHit", &MessageCounter::OnHit}});
        return &t;
    }
};

TEST_F(Hazards, TrapsKillMonstersThroughTheirWeakPointAndTheDamageZoneHitsThem) {
    struct Case {
        const char* key;
        eng::Vec3 at;
        // Tells which of the two messages must arrive; the other one must not arrive at all.
        bool throughWeakPoint;
    };
    for (const Case& c : {Case{"hazards/saw", {0, 0, 0}, true}, Case{"hazards/spike-strip", {0, -0.4f, 0}, true},
                          Case{"hazards/mace", {0, 2.5f, 0}, true}, Case{"hazards/damage-zone", {0, -0.5f, 0}, false}}) {
        SCOPED_TRACE(c.key);
        eng::Scene::Clear();
        auto* monster = eng::GameObject::Create("monster");
        monster->transform().setPosition({0, 0});
        monster->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
        // Held at the origin, so the trap's position alone decides what it touches.
        monster->GetComponent<eng::Rigidbody2D>()->setConstraints(eng::kFreezeAll);
        monster->AddComponent<ObjectBase>();
        auto* counter = monster->AddComponent<MessageCounter>();
        monster->AddComponent<eng::BoxCollider2D>()->size = {0.8f, 0.8f};
        // The weak point is a child with its own trigger, while the counter sits on the parent: a
        // kill counts only if it is passed up from child to monster.
        auto* weak = eng::GameObject::Create("weak-point", &monster->transform());
        weak->AddComponent<eng::CircleCollider2D>()->radius = 0.3f;
        weak->GetComponent<eng::CircleCollider2D>()->isTrigger = true;
        weak->AddComponent<MonsterWeakPoint>();
        Spawn(c.key, c.at);
        Frames(3);
        // A lasting contact may send its message more than once, so the check is for some or none.
        EXPECT_EQ(counter->killed > 0, c.throughWeakPoint);
        EXPECT_EQ(counter->hit > 0, !c.throughWeakPoint);
        EXPECT_EQ(health(), 3);
    }
}

// ---- Contact hazards.

TEST_F(Hazards, FireBarTouchedTwiceWithinHalfASecondCostsOne) {
    auto* bar = Spawn("hazards/fire-bar", {0, 0, 0})->GetComponent<ObjectFireStick>();
    ASSERT_NE(bar, nullptr);
    Frames(1);
    bar->m_turnTween.Kill();  // held still: the ball goes in and out by hand
    // The collider's centre lies half a length from the pivot, so the bar reaches from the pivot
    // outward and covers the ball at x = 2.
    EXPECT_FLOAT_EQ(bar->m_collider->offset->x, bar->m_lenght / 2);
    PinnedBall({2, 0});
    Frames(2);
    EXPECT_EQ(health(), 2);
    Away();
    Frames(6);
    MoveBall({2, 0});
    Frames(2);
    EXPECT_EQ(health(), 2);  // 0.15 s after the first touch
    Away();
    // By now the window opened by the first touch has closed, so the third touch costs a health
    // again.
    Seconds(0.5f);
    MoveBall({2, 0});
    Frames(2);
    EXPECT_EQ(health(), 1);
}

TEST_F(Hazards, FireBarTurnsOnceEveryDuration) {
    auto* bar = Spawn("hazards/fire-bar", {0, 0, 0})->GetComponent<ObjectFireStick>();
    bar->m_clockwise = true;
    Frames(1);
    // A quarter of the duration is a quarter turn, and clockwise counts down, hence -90.
    Seconds(bar->m_duration / 4);
    EXPECT_NEAR(bar->transform().localRotation(), -90, 2);
}

TEST_F(Hazards, SawOnAThreeHealthBallLeavesMinusSeventeenAndTheBallDead) {
    Spawn("hazards/saw", {0, 0, 0});
    PinnedBall({0, 0});
    Frames(3);
    EXPECT_EQ(health(), -17);
    // Losing 20 health in one blow is still one death.
    EXPECT_EQ(deaths, 1);
}

TEST_F(Hazards, SawBladeRunsItsTrackBackAndForth) {
    auto* saw = Spawn("hazards/saw", {0, 0, 0})->GetComponent<ObjectSaw>();
    saw->m_path = {{0, 5, 0}, {6, 5, 0}};
    saw->m_moveTime = 2;
    Frames(1);
    Seconds(1);
    // Six units in 2 s is 3 a second, so the blade is at 3 after one second. By 2.5 s it has
    // turned at 6 and come back 1.5, to 4.5.
    EXPECT_NEAR(saw->m_saw->transform().position().x, 3, 0.2f);
    Seconds(1.5f);
    EXPECT_NEAR(saw->m_saw->transform().position().x, 4.5f, 0.2f);  // on its way back
}

TEST_F(Hazards, FallingSpikeDropsAfterTheBallPassedAndBreaksOnTheGround) {
    Ground();
    auto* spike = Spawn("hazards/falling-spike", {0, 6, 0})->GetComponent<ObjectFlaxFall>();
    Frames(1);
    EXPECT_NEAR(spike->m_bodyBox->size->y, 6, 1e-3);  // reaches down to the ground
    PinnedBall({0, 1});
    Frames(2);
    Away();  // gone again before the drop: it still drops
    // The ball's pass alone has set the fall going; it does not have to stay underneath.
    EXPECT_TRUE(spike->m_fall);
    Seconds(2);
    // Breaking removes the spike from the scene.
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectFlaxFall>().empty());
    EXPECT_EQ(health(), 3);  // it hit the ground, not the ball
}

TEST_F(Hazards, MaceWithoutGroundStaysUpAndSaysSo) {
    // No Ground() call here: with nothing below its head the mace has no end position to drop to.
    auto* mace = Spawn("hazards/mace", {0, 5, 0})->GetComponent<ObjectMace>();
    Frames(1);
    EXPECT_TRUE(mace->broken());
    EXPECT_TRUE(log.Contains("finds no ground below its head"));
    PinnedBall({0, 1});
    Seconds(3);
    // The head hangs 2.2 below the mace's own position, so 2.8 means three seconds with the ball
    // underneath did not move it.
    EXPECT_NEAR(mace->m_body->transform().position().y, 5 - 2.2f, 1e-3);  // never flew anywhere
}

TEST_F(Hazards, MaceDropsWhileTheBallStaysInItsZoneAndRestsAfterItLeft) {
    Ground();
    auto* mace = Spawn("hazards/mace", {0, 6, 0})->GetComponent<ObjectMace>();
    Frames(1);
    ASSERT_FALSE(mace->broken());
    EXPECT_NEAR(mace->m_endPos.y, 0, 1e-3);
    PinnedBall({0.9f, 3});  // in the zone, clear of the head's way down
    // The wait plus the way down, with a small margin: the head is looked at while it rests on the
    // ground, before it rises again.
    Seconds(mace->m_timeWaitStart + mace->m_timeMove + 0.1f);
    EXPECT_NEAR(mace->m_body->transform().position().y, 0, 0.05f);
    Away();
    // Leaving does not cut the cycle short: the head waits out its time below, rises to 6 - 2.2 =
    // 3.8 and only then stops.
    Seconds(mace->m_timeWaitEnd + mace->m_timeMove + 0.2f);
    EXPECT_TRUE(mace->m_stop);
    EXPECT_NEAR(mace->m_body->transform().position().y, 6 - 2.2f, 0.05f);
}

TEST_F(Hazards, KeyStartedMaceDropsOnceForTwoKeysAndNeverForAFalseOne) {
    Ground();
    eng::InstantiateOptions opt;
    opt.position = eng::Vec3{0, 6, 0};
    auto* go = eng::Templates::Instantiate("hazards/mace", opt);
    auto* mace = go->GetComponent<ObjectMace>();
    // Set before the first frame, so the mace starts out resting until its key comes.
    mace->m_triggerKey = "drop";
    Frames(1);
    // The key matches but its state is false, so five frames later the mace must still be at rest.
    GameController::DoTrigger("drop", false, nullptr);
    Frames(5);
    EXPECT_TRUE(mace->m_stop);
    GameController::DoTrigger("drop", true, nullptr);
    // The second key finds the mace already on its way and must not start the drop over.
    GameController::DoTrigger("drop", true, nullptr);
    EXPECT_FALSE(mace->m_stop);
    // The starting wait is not part of this sum: a key sends the head down at once.
    Seconds(mace->m_timeMove + 0.1f);
    EXPECT_NEAR(mace->m_body->transform().position().y, 0, 0.05f);
}

// ---- Deadly liquids.

TEST_F(Hazards, WaterTakesOneHealthASecondWithTheControlOffFromTheFirstLoss) {
    Spawn("hazards/water", {0, 0, 0});
    PinnedBall({0, -0.3f});
    struct Check {
        float at;
        int health;
        bool input;
    };
    // Times count from the moment the ball is placed and lie 0.05 s before the first full second
    // and 0.05 s after each one. Control goes with the first loss and stays off.
    const Check checks[] = {{0.95f, 3, true}, {1.05f, 2, false}, {2.05f, 1, false}, {3.05f, 0, false}};
    float t = 0;
    for (const Check& c : checks) {
        // Steps only the difference to the last check, so 0.95 is followed by 0.1 and then by a
        // whole second.
        Seconds(c.at - t);
        t = c.at;
        EXPECT_EQ(health(), c.health) << "at " << c.at;
        EXPECT_EQ(inputOn, c.input) << "at " << c.at;
    }
    // Three losses, but only the one that reaches zero is a death.
    EXPECT_EQ(deaths, 1);
}

TEST_F(Hazards, ShortDipInWaterCostsNothingAndGivesTheMassBack) {
    auto* water = Spawn("hazards/water", {0, 0, 0})->GetComponent<ObjectWater>();
    PinnedBall({0, -0.3f});
    // Just short of the full second at which the first health would go.
    Seconds(0.8f);
    EXPECT_GT(body->mass(), 1.5f);  // it was sinking
    EXPECT_TRUE(water->m_bubble->activeSelf());
    Away();
    // Long enough for a loss to show if the water kept counting after the ball had left.
    Seconds(2);
    EXPECT_EQ(health(), 3);
    EXPECT_TRUE(inputOn);
    EXPECT_FLOAT_EQ(body->mass(), 1);
    EXPECT_FALSE(water->m_bubble->activeSelf());
}

// Chocolate slows the ball at once but drowns it only once it is wholly in; leaving gives both back.
TEST_F(Hazards, ChocolateDrownsOnlyABallWhollyInside) {
    struct Case {
        const char* what;
        eng::Vec2 size;  // of the pool at the origin
        bool drowns;
    };
    for (const Case& c : {Case{"half sunk", {6, 0.9f}, false}, Case{"wholly in", {6, 3}, true}}) {
        SCOPED_TRACE(c.what);
        eng::Scene::Clear();
        MainModel::InitGameInfo(0, 0, PlayMode::Normal);
        Seconds(1);
        // The flag belongs to the fixture and would otherwise carry over from the previous case.
        inputOn = true;
        eng::InstantiateOptions opt;
        opt.position = eng::Vec3{0, 0, 0};
        // A copy, so the new size stays out of the catalogue's template.
        eng::Json tpl = *eng::Catalogue::LoadNow("hazards/chocolate");
        // The component is reached by its place in the template: reordering the chocolate
        // template's components would make this change the wrong one.
        tpl["components"][2]["m_size"] = {c.size.x, c.size.y};
        auto* pool = eng::Templates::Instantiate(tpl, "chocolate", opt)->GetComponent<ObjectChocolate>();
        // The shallow pool's surface is at 0.45, only 0.15 above the ball's centre, so the ball
        // sticks out. The deep pool's is at 1.5, which is 2.1 above the centre.
        PinnedBall({0, c.drowns ? -0.6f : 0.3f});
        Frames(2);
        // Being slowed does not depend on depth, so this holds in both cases.
        EXPECT_FLOAT_EQ(ball->moveSpeed(), ball->baseMoveSpeed() * pool->m_speed);
        Seconds(0.3f);
        // Unlike in water, control is already gone before the first health is lost.
        EXPECT_EQ(inputOn, !c.drowns);
        Seconds(1.0f);
        EXPECT_EQ(health(), c.drowns ? 2 : 3);
        Away();
        Frames(2);
        EXPECT_TRUE(inputOn);
        EXPECT_FLOAT_EQ(ball->moveSpeed(), ball->baseMoveSpeed());
        EXPECT_FLOAT_EQ(body->mass(), 1);
    }
}

// The ball grows as heavy in the same game time whatever the frame length.
TEST_F(Hazards, SinkingFollowsTheFrameTime) {
    float grown[2];
    const float steps[2] = {1.0f / 60, 1.0f / 30};
    for (int i = 0; i < 2; ++i) {
        eng::Scene::Clear();
        MainModel::InitGameInfo(0, 0, PlayMode::Normal);
        Spawn("hazards/water", {0, 0, 0});
        PinnedBall({0, -0.3f});
        // The same 1.5 s of game time in 90 frames or in 45.
        Seconds(1.5f, steps[i]);
        grown[i] = body->mass();
    }
    EXPECT_NEAR(grown[0], grown[1], 1.5f);
    // The ball starts at mass 1 and is expected to gain about one second's worth of growth out of
    // the 1.5 s, so it does not grow for the whole time.
    EXPECT_NEAR(grown[0], 1 + LiquidBall::kMassPerSecond * 1.0f, 2);
}

TEST_F(Hazards, OneFrameInLavaKillsTwoSecondsLaterEvenOutside) {
    auto* lava = Spawn("hazards/lava", {0, 0, 0})->GetComponent<ObjectLava>();
    PinnedBall({0, 0});
    Frames(2);
    Away();
    EXPECT_TRUE(lava->killing());
    EXPECT_FALSE(inputOn);
    // With the two frames before it this is about 1.93 s after the touch, just before the kill;
    // the next 0.2 s carry it past 2 s.
    Seconds(1.9f);
    EXPECT_EQ(health(), 3);
    Seconds(0.2f);
    EXPECT_EQ(health(), 0);
    EXPECT_EQ(deaths, 1);
}

TEST_F(Hazards, GreenWaterKillsThreeSecondsAfterEntryWithTheControlOffAfterOne) {
    Spawn("hazards/green-water", {0, 0, 0});
    PinnedBall({0, -0.4f});
    // The samples fall at 0.9, 1.1, 2.9 and 3.1 s, on either side of the control loss at 1 s and
    // of the kill at 3 s. Health stays whole until the kill.
    Seconds(0.9f);
    EXPECT_TRUE(inputOn);
    Seconds(0.2f);
    EXPECT_FALSE(inputOn);
    Seconds(1.8f);
    EXPECT_EQ(health(), 3);
    Seconds(0.2f);
    EXPECT_EQ(health(), 0);
}

// A kill that lands in the immortal window of an earlier hurt is tried again while the ball is in
// the pool; a ball already out gets its control back instead of staying frozen.
TEST_F(Hazards, LavaKillInTheImmortalWindowIsRetriedAndALostOneGivesTheControlBack) {
    auto* lava = Spawn("hazards/lava", {0, 0, 0})->GetComponent<ObjectLava>();
    PinnedBall({0, 0});
    Seconds(1.9f);
    GameController::UpdateHealth(-1);  // an earlier hurt: the kill at 2 s lands in its window
    Seconds(0.2f);
    EXPECT_EQ(health(), 2);
    // The ball is still in the pool, so the kill that failed at 2 s gets another try.
    Seconds(0.5f);
    EXPECT_EQ(health(), 0);  // retried once the window closed

    MainModel::InitGameInfo(0, 0, PlayMode::Normal);
    Seconds(1);
    eng::Scene::Clear();
    // The earlier lava went with the cleared scene, so the pointer has to be taken again.
    lava = Spawn("hazards/lava", {0, 0, 0})->GetComponent<ObjectLava>();
    PinnedBall({0, 0});
    Frames(2);
    Away();
    // Set after the touch, so the kill is already under way when it becomes impossible.
    MainModel::gameInfo->activeGhost = true;  // nothing can hurt it
    // Past the 2 s mark: the kill fails with the ball outside, so there is no retry and the lava
    // has to undo its hold.
    Seconds(2.2f);
    EXPECT_EQ(health(), 3);
    EXPECT_TRUE(inputOn);
    EXPECT_FLOAT_EQ(body->mass(), 1);
    EXPECT_FALSE(lava->killing());
}

// ---- Laser.

TEST_F(Hazards, LaserBeamWithoutAHitIsAHundredLongWithoutSpark) {
    auto* laser = Spawn("hazards/laser", {0, 0, 0})->GetComponent<ObjectLaser>();
    laser->m_lockRotate = true;
    Frames(2);
    EXPECT_FLOAT_EQ(laser->m_lines[0]->m_size->x, ObjectLaser::kNoHitLength);
    // The spark exists from the start and is merely not playing while the beam hits nothing.
    ASSERT_EQ(laser->m_listEff.size(), 1u);
    EXPECT_FALSE(laser->m_listEff[0]->isPlaying());
    Box({5, 0}, {1, 4});
    Frames(2);
    // The box's near face is at 4.5 and the beam is drawn 0.6 short of it, which gives 3.9.
    EXPECT_NEAR(laser->m_lines[0]->m_size->x, 5 - 0.5f - 0.6f, 1e-3);
    EXPECT_TRUE(laser->m_listEff[0]->isPlaying());
    laser->Active(false);
    // Switching off empties the beam without waiting for a frame; after switching on, a frame has
    // to pass before the length is measured again.
    EXPECT_FLOAT_EQ(laser->m_lines[0]->m_size->x, 0);
    laser->Active(true);
    Frames(1);
    EXPECT_NEAR(laser->m_lines[0]->m_size->x, 3.9f, 1e-3);
}

TEST_F(Hazards, LaserKillsTheBallInItsBeamOnceItsWindowEnds) {
    auto* laser = Spawn("hazards/laser", {-5, 0, 0})->GetComponent<ObjectLaser>();
    laser->m_lockRotate = true;
    // Opens the immortal window before the ball enters the beam, so the first frames of contact
    // cost nothing.
    GameController::UpdateHealth(-1);
    PinnedBall({0, 0});
    Frames(3);
    EXPECT_EQ(health(), 2);
    // The ball has not moved: the beam keeps trying and kills it once the window has closed.
    Seconds(0.5f);
    EXPECT_EQ(health(), 0);
}

TEST_F(Hazards, LaserSweepsBetweenItsAimPoints) {
    auto* laser = Spawn("hazards/laser", {0, 0, 0})->GetComponent<ObjectLaser>();
    // Despite their names these are points to aim at, not angles: ten below the laser gives -90
    // degrees, ten to its right gives 0.
    laser->m_minAngle = {0, -10};   // straight down
    laser->m_maxAngle = {10, 0};    // to the right
    laser->m_timeRotate = 1;
    Frames(1);
    EXPECT_NEAR(laser->transform().rotation(), -90, 2);
    // One m_timeRotate is a single sweep from the first aim point to the second.
    Seconds(1);
    EXPECT_NEAR(laser->transform().rotation(), 0, 3);
}

TEST_F(Hazards, LaserWhoseListsDoNotPairUpIsRefused) {
    eng::Json tpl = *eng::Catalogue::LoadNow("hazards/laser");
    // Emptying one list leaves the start points without partners.
    tpl["components"][0]["m_endPoints"] = eng::Json::array();
    auto* go = eng::Templates::Instantiate(tpl, "broken-laser");
    auto* laser = go->GetComponent<ObjectLaser>();
    Frames(3);
    EXPECT_TRUE(laser->refused());
    EXPECT_TRUE(log.Contains("laser 'Laser' refused"));
    // A refused laser does not get as far as making its sparks.
    EXPECT_TRUE(laser->m_listEff.empty());
}

// ---- Donut.

TEST_F(Hazards, DonutWaitsForTheBallThenRollsToItsStopAndRests) {
    Ground();
    auto* go = Spawn("hazards/donut", {0, 1.2f, 0});
    auto* donut = go->GetComponent<ObjectDonut>();
    donut->m_targetPos = {20, 0, 0};
    auto* monster = Box({12, 0.5f}, {1, 1}, "monster", "monster");
    monster->setLayer(0);
    monster->AddComponent<ObjectBase>();
    PinnedBall({-30, 0.5f});
    Seconds(1);
    EXPECT_FALSE(donut->released());
    // The target at 20 lies to the right of the start, and the direction is known before the donut
    // is released.
    EXPECT_EQ(donut->direction(), 1);
    // A second player shape releases the donut while the ball itself stays at -30, so the donut's
    // speed is not cut by a ball close by.
    PlayerShape({6, 0.5f});  // into its start zone
    Frames(2);
    EXPECT_TRUE(donut->released());
    Frames(2);
    EXPECT_FLOAT_EQ(donut->baseVelocity(), donut->m_maxVelocityX);  // the ball is far off
    Seconds(6);
    EXPECT_TRUE(donut->stopped());
    EXPECT_NEAR(go->transform().position().x, 20, 0.7f);
    // A disabled collider is the sign that the monster was knocked out; it also no longer blocks
    // the donut's way to 20.
    EXPECT_FALSE(monster->GetComponent<eng::BoxCollider2D>()->enabled());  // knocked out on the way
    EXPECT_EQ(health(), 3);
}

TEST_F(Hazards, RollingDonutKillsTheBall) {
    Ground();
    auto* donut = Spawn("hazards/donut", {0, 1.2f, 0})->GetComponent<ObjectDonut>();
    donut->m_targetPos = {40, 0, 0};
    Ball({6, 0.5f});
    Frames(2);
    EXPECT_TRUE(donut->released());
    Frames(1);
    // The ball itself opened the start zone this time and is close, so the top speed is cut by the
    // reduce factor.
    EXPECT_NEAR(donut->baseVelocity(), donut->m_maxVelocityX * donut->m_percentReduceSpeed, 1e-4);  // near the ball
    Seconds(3);
    EXPECT_EQ(health(), 0);
}

// ---- Gumball machine.

TEST_F(Hazards, GumballThrowTopsOutAtItsHeightAboveTheTarget) {
    const float g = -9.81f;
    struct Case {
        eng::Vec2 from, to;
        float h;
    };
    // A level throw, a throw to the left and down, and a start that is already higher than the
    // wanted peak.
    for (const Case& c : {Case{{0, 0}, {8, 0}, 4}, Case{{0, 2}, {-5, -1}, 3}, Case{{0, 10}, {4, 0}, 2}}) {
        eng::Vec2 v = ObjectGumBall::LaunchVelocity(c.from, c.to, c.h, g);
        // Height gained is v.y squared over twice the gravity; g is negative, hence -2 * g.
        float apex = c.from.y + (v.y > 0 ? v.y * v.y / (-2 * g) : 0);
        // The peak is h above the target unless the throw starts higher: in the third case 0 + 2
        // is below 10, so the top is the start itself.
        float top = std::max(c.to.y + c.h, c.from.y);
        EXPECT_NEAR(apex, top, 1e-3);
        // and it is at the target when it comes down to the target's height
        float t = (v.y + std::sqrt(v.y * v.y + 2 * g * (c.to.y - c.from.y))) / -g;
        EXPECT_NEAR(c.from.x + v.x * t, c.to.x, 1e-3);
    }
    EXPECT_EQ(ObjectGumBall::LaunchVelocity({0, 10}, {4, 0}, 2, g).y, 0);  // from above the apex: no rise
}

TEST_F(Hazards, GumballMachineShootsFiveThenFiresItsKeyAndRecallsThem) {
    Ground();
    WithSound();
    auto* machine = Spawn("hazards/gumball-machine", {0, 0, 0})->GetComponent<ObjectGumBall>();
    machine->m_keyExcuse = "volley-done";
    Frames(4);
    PinnedBall({4, 0.5f});
    Frames(2);
    EXPECT_EQ(machine->m_currentState, ObjectGumBall::State::Attack);
    EXPECT_NE(std::find(Playing().begin(), Playing().end(), std::string("gumball-loop")), Playing().end());
    Away();
    int shot = 0;
    // At most 20 s of game time, ending as soon as a trigger arrives.
    for (int i = 0; i < 60 * 20 && hub.triggers.empty(); ++i) {
        Frames(1);
        // Counted afresh each frame, so the value left is the number of armed balls at the moment
        // the key went out.
        shot = 0;
        for (auto* b : eng::Scene::FindObjectsOfType<ObjectBallBullet>()) shot += b->armed() ? 1 : 0;
    }
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_EQ(hub.triggers[0].key, "volley-done");
    EXPECT_TRUE(hub.triggers[0].state);
    EXPECT_EQ(shot, 5);
    EXPECT_EQ(machine->m_ballColor, ObjectGumBall::BallColor::Green);
    EXPECT_EQ(machine->m_currentState, ObjectGumBall::State::Finish);
    // Open, recall after 2 s, the flights home, close 3 s after the longest one: the next volley.
    for (int i = 0; i < 60 * 20 && machine->m_currentState == ObjectGumBall::State::Finish; ++i) Frames(1);
    EXPECT_TRUE(eng::Scene::FindObjectsOfType<ObjectBallBullet>().size() <= 1u);  // back in their slots, the next volley on
    EXPECT_EQ(machine->m_currentState, ObjectGumBall::State::Attack);
}

// The recalled balls fly home on tweens of their own; a machine torn down while they are in the air
// (the level left mid-recall) is not called when they land.
TEST_F(Hazards, GumballMachineDestroyedWhileItsBallsFlyHomeIsNotCalledWhenTheyLand) {
    Ground();
    WithSound();
    eng::GameObject* go = Spawn("hazards/gumball-machine", {0, 0, 0});
    auto* machine = go->GetComponent<ObjectGumBall>();
    Frames(4);
    PinnedBall({4, 0.5f});
    Frames(2);
    Away();
    auto playing = [&](const char* clip) {
        auto now = Playing();
        return std::find(now.begin(), now.end(), std::string(clip)) != now.end();
    };
    ASSERT_TRUE(StepUntil(30, [&] { return machine->m_currentState == ObjectGumBall::State::Finish; }));
    // The fly-in sound marks the moment the balls are on their way home, which is when the machine
    // has to disappear.
    ASSERT_TRUE(StepUntil(10, [&] { return playing(machine->m_audioGumBallFlyingIn.name.c_str()); })) << "no recall";
    // Copied out now, because the machine may not be read once it is destroyed.
    const std::string impact = machine->m_audioGumBallFlyingInImpact.name;
    const std::size_t balls = eng::Scene::FindObjectsOfType<ObjectBallBullet>().size();
    // With no ball in the air, the silence checked below would prove nothing.
    ASSERT_GE(balls, 1u);
    eng::Destroy(go);
    bool landed = false;
    // Listens on every frame for four seconds, since a short clip could come and go between wider
    // checks.
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        landed = landed || playing(impact.c_str());
    }
    EXPECT_FALSE(landed) << "the landing sound of a machine that is gone";
    EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectBallBullet>().size(), balls) << "the balls stay where they came down";
}

TEST_F(Hazards, GumballMachineMissingItsPartsIsRefused) {
    eng::Json tpl = *eng::Catalogue::LoadNow("hazards/gumball-machine");
    // Removes the last of the five slot balls, and the next line leaves a single ready point, so
    // both lists are too short.
    tpl["components"][1]["m_rendererBalls"].erase(4);
    tpl["components"][1]["m_readyPoints"] = eng::Json::array({eng::Json{{"ref", "ready0"}}});
    auto* go = eng::Templates::Instantiate(tpl, "broken-machine");
    auto* machine = go->GetComponent<ObjectGumBall>();
    // Refusal is settled while the machine is being built, before any frame has run.
    EXPECT_TRUE(machine->refused());
    EXPECT_TRUE(log.Contains("gumball machine 'GumballMachine' refused: it needs five slot balls, two ready points"));
    PinnedBall({3, 0.5f});
    Seconds(2);
    // A ball this close sets a complete machine attacking; a refused one has to stay idle.
    EXPECT_EQ(machine->m_currentState, ObjectGumBall::State::Idle);
}

} // namespace
