// Zones that change what the player sees or hears: camera and zoom zones, the background line,
// hidden tiles, hints, area sounds, the analytics marker and the level's label.
#include "core/MainModel.h"
#include "engine/render/Shapes.h"
#include "level/ObjectChangeBackground.h"
#include "level/ObjectHint.h"
#include "level/ObjectLevel.h"
#include "level/ObjectTileHidden.h"
#include "level/ObjectTrackingIngame.h"
#include "level/ObjectTriggerSound.h"
#include "level/ObjectTriggerVirtualCamera.h"
#include "level/ObjectZoomCamera.h"
#include "tests/support/game/ContentFixture.h"

#include <any>

using namespace game;

namespace {

// Listens to the camera, zoom and background events and records what each zone raises, so a test
// can compare whole lists and catch an event too many. A test spawns one zone template, changes
// its fields, puts the ball in or out of the trigger and lets a few frames run so that the contact
// is reported. Some outcomes are read from the zone's own objects instead, such as the tile's
// alpha or the hint's active state. The sound tests build on the same setup and count plays.
class Zones : public test::ContentTest {
protected:
    // The subscriptions are made before a test spawns its zone, so an event raised on the zone's
    // first contact is recorded as well.
    void SetUp() override {
        ContentTest::SetUp();
        GameController::updateTargetVirtualCameraEvent.Add([this](eng::Transform* target) {
            // A null target is stored as a null entry, so the size of the list still equals the
            // number of view changes.
            followed.push_back(target ? &target->gameObject() : nullptr);
        });
        GameController::zoomCameraEvent.Add([this](float ratio, float) { zooms.push_back(ratio); });
        GameController::changeBackgroundEvent.Add([this](Season s, float) { seasons.push_back(s); });
    }
    std::vector<eng::GameObject*> followed;
    std::vector<float> zooms;
    std::vector<Season> seasons;
};

// Follows one visit through its view changes: entering hands the view to the zone's own target,
// the pan carries that target to x 8, and leaving hands the view to the ball and puts the target
// back at x 0.
TEST_F(Zones, CounterCameraZonePansOnceThenIsLockedForBallAndKey) {
    auto* go = Spawn("level/camera-zone", {0, 0, 0});
    auto* zone = go->GetComponent<ObjectTriggerVirtualCamera>();
    zone->m_keyTrigger = "show-door";
    zone->m_positionCamera = {8, 2, 0};
    // With the hand-back off, the view stays at the zone after the arrival, so the second entry in
    // the list comes from the ball leaving.
    zone->m_isRevertCameraMain = false;
    auto* ball = FloatingBall({-6, 1});
    Frames(2);
    EXPECT_FALSE(zone->m_objectVirtualCamera->activeSelf());
    MoveBall({0, 1});
    Frames(2);
    ASSERT_EQ(followed.size(), 1u);
    EXPECT_EQ(followed[0], zone->m_target.get());
    EXPECT_TRUE(zone->locked());
    ASSERT_TRUE(StepUntil(2, [&] { return zone->m_objectVirtualCamera->activeSelf(); }));
    EXPECT_NEAR(zone->m_target->transform().position().x, 8, 1e-3);
    MoveBall({-6, 1});
    Frames(2);
    ASSERT_EQ(followed.size(), 2u);
    EXPECT_EQ(followed[1], &ball->gameObject());
    EXPECT_FALSE(zone->m_objectVirtualCamera->activeSelf());
    EXPECT_EQ(zone->m_target->transform().position().x, 0);

    // The lock taken on the first entry has to stop both ways in, a second contact and the key, so
    // the list stays at two entries.
    MoveBall({0, 1});
    Frames(2);
    GameController::DoTrigger("show-door", true, nullptr);
    Frames(2);
    EXPECT_EQ(followed.size(), 2u);
}

TEST_F(Zones, LeavingDuringThePanSendsTheViewBackToTheBall) {
    auto* zone = Spawn("level/camera-zone", {0, 0, 0})->GetComponent<ObjectTriggerVirtualCamera>();
    zone->m_activeState = ObjectTriggerVirtualCamera::StateActive::Loop;
    zone->m_timeMove = 2;
    FloatingBall({0, 1});
    // Half a second at 60 frames a second, a quarter of the 2 s pan, so the ball leaves while the
    // target is still on its way.
    Frames(30);
    EXPECT_TRUE(zone->panning());
    MoveBall({-6, 1});
    Frames(2);
    EXPECT_FALSE(zone->panning());
    EXPECT_EQ(zone->m_target->transform().position().x, 0);
    EXPECT_FALSE(zone->m_objectVirtualCamera->activeSelf());
    MoveBall({0, 1});  // a Loop zone works again
    Frames(2);
    // The three entries are the first pan, the return to the ball and the second pan.
    EXPECT_EQ(followed.size(), 3u);
}

TEST_F(Zones, HandBackDelayReturnsTheViewAfterTheArrival) {
    auto* zone = Spawn("level/camera-zone", {0, 0, 0})->GetComponent<ObjectTriggerVirtualCamera>();
    auto* ball = FloatingBall({0, 1});
    ASSERT_TRUE(StepUntil(2, [&] { return zone->m_objectVirtualCamera->activeSelf(); }));
    // The ball stays inside the zone here, so the second entry can come just from the timed
    // hand-back.
    ASSERT_TRUE(StepUntil(1.2f, [&] { return followed.size() == 2; }));
    EXPECT_EQ(followed[1], &ball->gameObject());
    EXPECT_FALSE(zone->m_movingCamera);
}

TEST_F(Zones, ZoomZoneZoomsAtTheFrameEndAndEnteringAndLeavingInOneFrameStaysUnzoomed) {
    auto* zone = Spawn("level/zoom-zone", {0, 0, 0})->GetComponent<ObjectZoomCamera>();
    auto* ballShape = PlayerShape({0, 1});
    Frames(2);
    EXPECT_EQ(zooms, std::vector<float>{1.5f});
    eng::Collider2D* ballCollider = ballShape->GetComponent<eng::Collider2D>();
    // The handlers are called directly because moving the ball would need frames between the
    // contacts. The two exits raise 1 each, while the zoom asked for by the entry in between waits
    // for the frame's end and is dropped by the exit after it, so no second 1.5 appears.
    zone->OnTriggerExit2D(*ballCollider);
    zone->OnTriggerEnter2D(*ballCollider);
    zone->OnTriggerExit2D(*ballCollider);
    Frames(2);
    EXPECT_EQ(zooms, (std::vector<float>{1.5f, 1, 1}));
}

// The side the ball arrives from picks the season: x -0.4 is left of the line and leads to the end
// season, x 0.4 is right of it and leads back to the start season. The ball does not cross to the
// left again, yet Spring is expected, so arriving is enough.
TEST_F(Zones, BackgroundLineFadesToTheSeasonOfTheSideTheBallGoesTo) {
    auto* go = Spawn("level/background-line", {0, 0, 0});
    auto* line = go->GetComponent<ObjectChangeBackground>();
    line->m_startSeason = Season::Spring;
    line->m_endSeason = Season::Autumn;
    FloatingBall({-0.4f, 1});  // coming from the left
    Frames(2);
    MoveBall({5, 1});
    Frames(2);
    MoveBall({0.4f, 1});  // coming back from the right
    Frames(2);
    EXPECT_EQ(seasons, (std::vector<Season>{Season::Autumn, Season::Spring}));
}

// In area mode entering raises the start season and leaving raises the end season. The death and
// the finish each silence a crossing that would otherwise add an entry.
TEST_F(Zones, BackgroundAreaIgnoresADeadBallUntilTheRevivalAndStopsAtTheFinish) {
    auto* area = Spawn("level/background-line", {0, 0, 0})->GetComponent<ObjectChangeBackground>();
    area->m_useArea = true;
    area->m_startSeason = Season::Winter;
    area->m_endSeason = Season::Spring;
    auto* ball = PlayerShape({0, 1});
    auto moveTo = [&](float x) {
        ball->transform().setPosition({x, 1, 0});
        Frames(2);
    };
    Frames(2);
    GameController::ballHurtEvent.Raise(true);
    moveTo(6);
    EXPECT_EQ(seasons, std::vector<Season>{Season::Winter}) << "leaving while dead changes nothing";
    // The revival makes the area listen again, so the next entry and exit add Winter and Spring to
    // the first Winter.
    GameController::updateRevivalCameraEvent.Raise(eng::Vec3{0, 0, 0});
    moveTo(0);
    moveTo(6);
    EXPECT_EQ(seasons, (std::vector<Season>{Season::Winter, Season::Winter, Season::Spring}));
    GameController::finishEvent.Raise(eng::Vec2{0, 0}, eng::Vec2{0, 0});
    moveTo(0);
    EXPECT_EQ(seasons.size(), 3u);
}

TEST_F(Zones, HiddenTilesFadeBackFromTheAlphaReachedOverAWholeSecond) {
    auto* hidden = Spawn("level/tile-hidden", {0, 0, 0})->GetComponent<ObjectTileHidden>();
    eng::Renderer* tiles = hidden->m_tile.get();
    FloatingBall({-6, 1});
    Frames(2);
    ASSERT_FLOAT_EQ(tiles->color().a, 1);
    MoveBall({2, 1});
    Frames(30);
    // The alpha at the turning point must lie strictly between the ends, or the way back would not
    // start from a half-done fade.
    const float reached = tiles->color().a;
    EXPECT_GT(reached, 0.01f);
    EXPECT_LT(reached, 0.9f);
    MoveBall({-6, 1});
    Frames(2);
    EXPECT_LT(tiles->color().a, 1);
    // 52 frames after leaving, the fade must still be running, and after 67 it must be over. A
    // fade at a fixed rate would fail the first check: from alpha 0.5 at 1 per second it would end
    // after 30 frames.
    Frames(50);
    EXPECT_LT(tiles->color().a, 0.999f) << "the way back takes the whole second";
    Frames(15);
    EXPECT_FLOAT_EQ(tiles->color().a, 1);
    EXPECT_FLOAT_EQ(tiles->color().r, hidden->m_baseColor.r);
}

TEST_F(Zones, HintShowsWhileTheBallStaysOnceItsDelayHasPassed) {
    auto* go = Spawn("level/hint", {0, 0, 0});
    auto* hint = go->GetComponent<ObjectHint>();
    hint->m_time = 1;
    FloatingBall({0, 1});
    // The delay is 1 s: 30 frames are half of it, and the 40 after them bring the total to 70,
    // just past it.
    Frames(30);
    EXPECT_FALSE(hint->m_anim->activeSelf());
    Frames(40);
    EXPECT_TRUE(hint->m_anim->activeSelf());
    MoveBall({-8, 1});
    Frames(2);
    EXPECT_FALSE(hint->m_anim->activeSelf());
}

class TriggerSound : public Zones {
protected:
    // Builds a sound zone around a silent half-second clip, on which the timings of the tests
    // rest. The clip must be registered before it is looked up by name.
    ObjectTriggerSound* Sound(int loops, float delay, int starts) {
        WithSound();
        eng::AudioClips::AddSilent("hum", 0.5);
        auto* s = Spawn("level/trigger-sound", {0, 0, 0})->GetComponent<ObjectTriggerSound>();
        s->m_audioClip.clip = eng::AudioClips::Find("hum");
        s->m_loopSoundCount = loops;
        s->m_timeDelayLoopSound = delay;
        s->m_activeCount = starts;
        s->m_soundType = ObjectTriggerSound::SoundType::Sound2D;
        return s;
    }
    int plays = 0;
    // Steps through the whole time, since the condition returns false throughout, and counts each
    // change from silence to sound. The memory starts as silent on each call, so a sound still
    // heard at the start of a call counts as a new play.
    void Count(float seconds) {
        bool was = false;
        StepUntil(seconds, [&] {
            bool now = !Playing().empty();
            if (now && !was) ++plays;
            was = now;
            return false;
        });
    }
};

TEST_F(TriggerSound, PlaysItsLoopsAndLeavingStopsThem) {
    Sound(3, 1, -1);
    FloatingBall({0, 1});
    // A 0.5 s clip and a 1 s wait put the plays near 0, 1.5 and 3 s, so 5 s hold all three.
    Count(5);
    EXPECT_EQ(plays, 3);
    plays = 0;
    MoveBall({-8, 1});
    Frames(2);
    MoveBall({0, 1});
    Count(1.7f);  // into the second play
    MoveBall({-8, 1});
    // Long enough for the third play to show up if leaving had not stopped the loops.
    Count(4);
    EXPECT_EQ(plays, 2);
}

TEST_F(TriggerSound, LimitedStartsLeaveTheThirdVisitSilent) {
    Sound(1, 0, 2);
    FloatingBall({0, 1});
    // Every visit gets 1 s, twice the clip's length, so a play ends by itself before the ball
    // leaves.
    for (int visit = 0; visit < 3; ++visit) {
        MoveBall({0, 1});
        Count(1);
        MoveBall({-8, 1});
        Count(0.3f);
    }
    EXPECT_EQ(plays, 2);
}

// The analytics marker is used up by the first contact of any collider, the ball's or not, with
// an action name or without one.
TEST_F(Zones, AnalyticsMarkerIsUsedByItsFirstContactOfAnyKind) {
    for (const char* action : {"reached-the-bridge", ""}) {
        SCOPED_TRACE(action);
        eng::GameObject* go = Spawn("level/tracking", {0, 0, 0});
        // A weak reference, because the marker is expected to be gone when it is read again.
        eng::Ref<ObjectTrackingIngame> marker = go->GetComponent<ObjectTrackingIngame>();
        marker->m_keyTracking = action;
        eng::GameObject* monster = PlayerShape({0, 1}, "monster");
        Frames(3);
        EXPECT_FALSE(marker.get()) << "a monster passing uses it up";
        // Removed before the next pass, whose marker is spawned in the same place and must meet
        // its own first contact.
        eng::Destroy(monster);
        Frames(1);
    }
}

TEST_F(Zones, LevelLabelInTheTwoBallModeCountsFromOne) {
    MainModel::gameInfo->playMode = PlayMode::RedBlue;
    // The stored level counts from zero, so 4 is shown as 5.
    MainModel::gameInfo->level = 4;
    EXPECT_EQ(ObjectLevel::Label(), "Level 5");
}

} // namespace
