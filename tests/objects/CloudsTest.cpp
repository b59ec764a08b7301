// Clouds and flowers: the vanishing platform, the rain that slows the ball, the rainbow flowers
// and the dancing flower's key.
#include "objects/base/ObjectCloud.h"
#include "objects/ObjectCloudFan.h"
#include "objects/ObjectCloudRain.h"
#include "engine/time/Time.h"
#include "objects/ObjectBlockMusic.h"
#include "objects/ObjectFlowerDance.h"
#include "objects/ObjectFlowerRainbow.h"
#include "tests/support/game/ContentFixture.h"

#include <algorithm>

using namespace game;

namespace {

// Brings a ball, another shape or a game event to each cloud and flower, and follows the state
// changes through their accessors. StepUntil waits for a condition up to a limit, while Seconds
// lets a fixed time pass when the test must show that something did or did not happen by then.
// Many waits are built from the objects' own timing fields, so they follow the spawned content.
// The rain cloud and the flowers are reached through static GameController calls, and the keys
// they send are read from the hub's trigger list.
class Clouds : public test::ContentTest {};

TEST_F(Clouds, ACloudHoldsThenVanishesUnderTheBallAndComesBackToStayWhenLeft) {
    auto* go = Spawn("force/cloud", {0, 0, 0});
    auto* cloud = go->GetComponent<ObjectCloud>();
    ShippedBall({0, 1.5f});
    ASSERT_TRUE(StepUntil(1, [&] { return cloud->state() == ObjectCloud::State::Awake; })) << "landing did not wake it";
    EXPECT_TRUE(cloud->solid());
    ASSERT_TRUE(StepUntil(cloud->m_timeShow + 0.2f, [&] { return cloud->state() == ObjectCloud::State::Hide; }));
    EXPECT_FALSE(cloud->solid());
    Seconds(1);
    EXPECT_LT(body->position().y, -1) << "the ball did not fall through";
    // The ball is parked far away without gravity, so it cannot fall back onto the cloud while it
    // returns.
    MoveBall({30, 30});
    body->setGravityScale(0);
    ASSERT_TRUE(StepUntil(cloud->m_timeHide + 1, [&] { return cloud->state() == ObjectCloud::State::Idle; }));
    EXPECT_TRUE(cloud->solid());
    // Waits past the full show time: a countdown restarted by the return itself would have hidden
    // the cloud again by now.
    Seconds(cloud->m_timeShow + 1);
    EXPECT_EQ(cloud->state(), ObjectCloud::State::Idle) << "nothing on it: it stays";
}

TEST_F(Clouds, TheFanWakesOnlyForTheBallAndItsColumnGrowsToFullHeight) {
    auto* fan = Spawn("force/cloud-fan", {0, 0, 0})->GetComponent<ObjectCloudFan>();
    // The box takes the very spot the ball will use, so only the kind of visitor differs between
    // the two halves.
    auto* box = PlayerShape({0, 0.5f}, "object-box");
    Frames(3);
    EXPECT_FALSE(fan->active());
    eng::Destroy(box);
    FloatingBall({0, 0.5f});
    Frames(3);
    ASSERT_TRUE(fan->active());
    Seconds(fan->m_timeMove + 0.2f);
    // Collider and effector are separate values and must both reach m_height, or the area that
    // catches the ball and the level it is lifted to would disagree.
    EXPECT_NEAR(fan->boxColidder->size->y, fan->m_height, 1e-3);
    EXPECT_NEAR(fan->m_effector->surfaceLevel, fan->m_height, 1e-3);
}

TEST_F(Clouds, RainSlowsTheBallOnceAndItsOwnSpeedsComeBackWhenItLeaves) {
    auto* rain = Spawn("force/cloud-rain", {0, 4, 0})->GetComponent<ObjectCloudRain>();
    auto* pm = FloatingBall({0, 0.5f});
    // Read before the rain touches the ball, as the reference for both the halving and the
    // restoring.
    float move = pm->moveSpeed(), jump = pm->jumpSpeed();
    eng::GameObject& me = pm->gameObject();
    auto* col = me.GetComponent<eng::CircleCollider2D>();
    rain->SlowRainDrops(col);
    rain->SlowRainDrops(col);  // rain reaching it twice
    // Half and not a quarter: the second call must not halve a speed that is already halved.
    EXPECT_FLOAT_EQ(pm->moveSpeed(), move * 0.5f);
    EXPECT_FLOAT_EQ(pm->jumpSpeed(), jump * 0.5f);
    rain->NomralMovementBall(col);
    EXPECT_FLOAT_EQ(pm->moveSpeed(), move);
    EXPECT_FLOAT_EQ(pm->jumpSpeed(), jump);
}

TEST_F(Clouds, TheBallAngersTheCloudWhichFollowsAndRainsAndLeavesOnceTheRainStops) {
    auto* rain = Spawn("force/cloud-rain", {0, 1.4f, 0})->GetComponent<ObjectCloudRain>();
    rain->m_keyCloudAngry = "angry";
    FloatingBall({0, 0.5f});
    Frames(3);
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_EQ(hub.triggers[0].key, "angry");
    ASSERT_TRUE(StepUntil(3, [&] { return rain->raining(); })) << "no shower began";
    EXPECT_TRUE(rain->following());
    // Following and raining end at once, but leaving begins only later, so it gets its own wait
    // below.
    GameController::StopRain();
    EXPECT_FALSE(rain->following());
    EXPECT_FALSE(rain->raining());
    ASSERT_TRUE(StepUntil(rain->m_timeRains + 1.5f, [&] { return rain->leaving(); }));
    // The scene is searched instead of asking the rain pointer, which is no longer usable once the
    // cloud is destroyed.
    ASSERT_TRUE(StepUntil(30, [&] { return eng::Scene::FindObjectsOfType<ObjectCloudRain>().empty(); }))
        << "the cloud never reached its finish point";
}

TEST_F(Clouds, RainOnOneRainbowFlowerBlossomsEveryOneEachSendingItsKeysAndStoppingTheRain) {
    auto* a = Spawn("force/flower-rainbow", {0, 0, 0})->GetComponent<ObjectFlowerRainbow>();
    auto* b = Spawn("force/flower-rainbow", {20, 0, 0})->GetComponent<ObjectFlowerRainbow>();
    a->m_trigger = {"bridge-a"};
    b->m_trigger = {"bridge-b", "door-b"};
    int stops = 0;
    GameController::onStopRainEvent.Add([&] { ++stops; });
    Frames(2);
    GameController::BlossomRainbow();
    GameController::BlossomRainbow();  // a second blossom does nothing
    EXPECT_TRUE(a->isBlossom());
    EXPECT_TRUE(b->isBlossom());
    // Covers the delay and the whole blossom, so the fill must have reached its end value of 1.
    Seconds(a->m_delayBlossom + a->m_timeBlossom + 0.2f);
    EXPECT_FLOAT_EQ(a->fill(), 1);
    std::vector<std::string> keys;
    for (auto& t : hub.triggers) keys.push_back(t.key);
    // Three keys in all, one flower's after the other's. A second blossom that took effect would
    // list them again.
    EXPECT_EQ(keys, (std::vector<std::string>{"bridge-a", "bridge-b", "door-b"}));
    // One stop from each of the two flowers. It would be 4 if the repeated call counted.
    EXPECT_EQ(stops, 2);
}

TEST_F(Clouds, TheDancingFlowerStartsOnlyOnItsKeyTrueAndOnlyOnce) {
    auto* f = Spawn("force/flower-dance", {0, 0, 0})->GetComponent<ObjectFlowerDance>();
    Frames(2);
    GameController::DoTrigger("flower-dance", false, nullptr);
    EXPECT_FALSE(f->isActive());
    GameController::DoTrigger("flower-dance", true, nullptr);
    GameController::DoTrigger("flower-dance", true, nullptr);
    EXPECT_TRUE(f->isActive());
    // First shot after the first delay and the shoot animation's "attack"; one cycle, not two.
    Seconds(f->m_firstDelay + 0.2f);
    EXPECT_EQ(f->shots(), 0);
    Seconds(0.2f);
    EXPECT_EQ(f->shots(), 1);
    // Together with the 0.4 seconds above this leaves room for one more shot. If the repeated
    // trigger had started a second cycle, the count would be higher than 2.
    Seconds(f->m_delayAttack + 0.5f);
    EXPECT_EQ(f->shots(), 2);
}

// Each note is a music block: it flies to its point, sounds and presses under the ball like any
// block, stays its time from its birth, then fades (the whole look) and is gone.
TEST_F(Clouds, TheDancingFlowersNotesAreMusicBlocksThatFadeAfterTheirTime) {
    // Needed before the note is pressed, because the test later looks for its clip among the
    // playing sounds.
    WithSound();
    auto* f = Spawn("force/flower-dance", {0, 0, 0})->GetComponent<ObjectFlowerDance>();
    Frames(2);
    GameController::DoTrigger("flower-dance", true, nullptr);
    ASSERT_TRUE(StepUntil(3, [&] { return f->shots() == 1; }));
    auto notes = eng::Scene::FindObjectsOfType<ObjectBlockMusic>();
    ASSERT_EQ(notes.size(), 1u) << "the note is not a music block";
    eng::Ref<ObjectBlockMusic> note = notes[0];
    // The later deadlines are all counted from this moment, so the time spent on the flight and
    // the press does not push them back.
    const double born = eng::Time::time();
    Seconds(f->m_bulletFlyTime + 0.1f);
    const eng::Vec3 to = f->m_bulletPos->position();
    EXPECT_NEAR(note->transform().position().x, to.x, 1e-3);
    EXPECT_NEAR(note->transform().position().y, to.y, 1e-3);
    // Placed just above the note only after it has arrived, so the press happens at the final
    // point.
    FloatingBall({to.x, to.y + 0.6f});
    Frames(2);
    EXPECT_EQ(note->presses(), 1) << "the ball on the note presses it";
    auto now = Playing();
    EXPECT_NE(std::find(now.begin(), now.end(), note->m_audio.name), now.end()) << "its note sounds";
    StepUntilTime(born + f->m_bulleExistTime - 0.05);
    // The note must be checked before its skeleton is read, as it may already be gone if its time
    // ran out early.
    ASSERT_TRUE(note.get());
    eng::SkeletonAnimation* look = note->m_skeleton.get();
    ASSERT_TRUE(look && look->valid());
    EXPECT_FLOAT_EQ(look->skeleton().color.a, 1) << "whole until its time is up";
    // Halfway through the fade. The bounds of 0.1 and 0.9 show that it is partly transparent
    // without fixing the curve of the fade.
    StepUntilTime(born + f->m_bulleExistTime + f->m_bulletFadedTime / 2);
    ASSERT_TRUE(note.get());
    EXPECT_GT(look->skeleton().color.a, 0.1f);
    EXPECT_LT(look->skeleton().color.a, 0.9f) << "fading";
    StepUntilTime(born + f->m_bulleExistTime + f->m_bulletFadedTime + 0.1);
    // A note that is marked for destruction but not yet removed passes as well.
    EXPECT_FALSE(note.get() && !note->gameObject().destroyMarked()) << "the faded note stays";
}

} // namespace
