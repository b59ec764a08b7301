// The level goal: the door that opens near the ball and ends the level once, and the locked home.
#include "level/ObjectHome.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Checks the two kinds of level goal: a home whose door opens as the ball comes near and which
// finishes when the ball reaches it, and a locked home that wants a key and no missing stars.
// Tests place the ball or raise hub events, run some frames, then read the result from the
// animation on the door's track 0, the sounds still playing and the finishes recorded by the hub.
// A finish must be recorded once only, however long the ball stays or however often it returns.
class Home : public test::ContentTest {
protected:
    // Registers the silent clips before looking them up by name, and gives the wheel a clip name
    // of its own so that Wheels() can pick it out.
    ObjectHome* MakeHome() {
        WithSound();
        eng::AudioClips::AddSilent("switch", 0.2);
        eng::AudioClips::AddSilent("click", 0.5);
        auto* go = Spawn("level/home", {10, 0, 0});
        auto* h = go->GetComponent<ObjectHome>();
        h->m_audioOpen.clip = eng::AudioClips::Find("switch");
        h->m_audioWheel.clip = eng::AudioClips::Find("click");
        return h;
    }
    // Gives the name of the animation on track 0, or an empty string when the track has no entry
    // or the entry no animation.
    std::string Door(ObjectHome* h) {
        auto e = h->m_skeleton.get()->state().GetCurrent(0);
        return e && e->animation() ? e->animation()->name : std::string();
    }
    // Counts the wheel sounds playing now. A result of 2 would mean that an old one was left
    // running when a new one began.
    int Wheels() const {
        int n = 0;
        for (auto& s : Playing()) n += s == "click";
        return n;
    }
};

TEST_F(Home, ProximityOpensTheDoorAndLeavingEarlyClosesItWithoutTheWheel) {
    auto* home = MakeHome();
    FloatingBall({0, 0.5f});
    Frames(2);
    EXPECT_EQ(Door(home), "idle");
    MoveBall({7, 0.5f});  // inside the area, well short of the door
    // Three frames are too few for the opening to complete. The ball leaves during "open", so the
    // wheel must not start, not even in the second waited below.
    Frames(3);
    EXPECT_EQ(Door(home), "open");
    MoveBall({0, 0.5f});
    Frames(3);
    EXPECT_EQ(Door(home), "close");
    Seconds(1);
    EXPECT_EQ(Door(home), "close");
    EXPECT_EQ(Wheels(), 0);
    EXPECT_TRUE(hub.finishes.empty());
}

TEST_F(Home, OpenDoorTurnsItsWheelUntilTheBallRollsIn) {
    auto* home = MakeHome();
    FloatingBall({7, 0.5f});
    // Time enough for "open" to give way to "open2", which is when the wheel is heard.
    Seconds(0.6f);
    EXPECT_EQ(Door(home), "open2");
    EXPECT_EQ(Wheels(), 1);
    MoveBall({0, 0.5f});
    Frames(3);
    EXPECT_EQ(Door(home), "close");
    EXPECT_EQ(Wheels(), 1);  // closing leaves the wheel turning
    MoveBall({7, 0.5f});
    Seconds(0.6f);
    EXPECT_EQ(Wheels(), 1);  // opened again: the old sound gives way to the new one

    MoveBall({10, 0.5f});
    Frames(3);
    ASSERT_EQ(hub.finishes.size(), 1u);
    // The ball was put at x 10, the home's own place, yet the run-in starts at 9.2, which is 0.8
    // to its left, and ends at 10. The start is therefore not simply where the ball stood.
    EXPECT_EQ(hub.finishes[0].start, (eng::Vec2{9.2f, 0.5f}));
    EXPECT_EQ(hub.finishes[0].end, (eng::Vec2{10, 0.5f}));
    EXPECT_EQ(Wheels(), 0);
    EXPECT_TRUE(home->m_stop);

    std::string door = Door(home);
    MoveBall({0, 0.5f});
    Frames(3);
    MoveBall({10, 0.5f});
    Frames(3);
    EXPECT_EQ(hub.finishes.size(), 1u);
    EXPECT_EQ(Door(home), door);  // reached: the area no longer opens or closes it
}

TEST_F(Home, DestroyingTheHomeStopsItsWheel) {
    auto* home = MakeHome();
    FloatingBall({7, 0.5f});
    Seconds(0.6f);
    // The wheel has to be heard first, or the zero at the end would prove nothing.
    ASSERT_EQ(Wheels(), 1);
    eng::Destroy(&home->gameObject());
    Frames(2);
    EXPECT_EQ(Wheels(), 0);
}

// Gives each test a locked home at x 5 and no ball, so the test itself decides which of key, stars
// and ball is missing.
class HomeKey : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        home = Spawn("level/home-key", {5, 0, 0})->GetComponent<ObjectHome2>();
    }
    std::string Door() {
        auto e = home->m_door.get()->state().GetCurrent(0);
        return e && e->animation() ? e->animation()->name : std::string();
    }
    ObjectHome2* home = nullptr;
};

TEST_F(HomeKey, NeedsTheKeyAndEveryStar) {
    // The first argument is the number of stars still missing: 2 holds the finish back, and the
    // later 0 releases it.
    GameController::updatePointEvent.Raise(2, OptVec3{}, 0);
    FloatingBall({5, 0.5f});
    Seconds(0.5f);
    EXPECT_TRUE(hub.finishes.empty());
    // The ball already stands in the goal. The finish has to come when the last condition is met,
    // without the ball entering again.
    game::MainModel::gameInfo->AddKey("key-home");
    Seconds(0.5f);
    EXPECT_TRUE(hub.finishes.empty());  // stars still missing
    GameController::updatePointEvent.Raise(0, OptVec3{}, 1);
    Frames(2);
    ASSERT_EQ(hub.finishes.size(), 1u);
    EXPECT_EQ(hub.finishes[0].start, (eng::Vec2{5, 0.5f}));
    Seconds(0.5f);
    EXPECT_EQ(hub.finishes.size(), 1u);
    EXPECT_TRUE(game::MainModel::gameInfo->HasKey("key-home"));  // the goal does not use the key up
}

TEST_F(HomeKey, AllStarsWithoutTheKeyNeverFinishes) {
    GameController::LevelReady();  // no stars and no boss: nothing is missing from the start
    EXPECT_TRUE(home->m_complete);
    FloatingBall({5, 0.5f});
    Seconds(2);
    EXPECT_TRUE(hub.finishes.empty());
    EXPECT_FALSE(home->m_state);  // finishing and opening are separate
}

TEST_F(HomeKey, OnlyATrueKeyOpensTheDoorAndOnlyOnce) {
    Frames(1);
    EXPECT_EQ(Door(), "idle");
    // The figure wears skin "1" of its data (dressed as one combined skin).
    auto* figureLook = home->m_skinSkeleton.get();
    // The worn skin is a combined one and not the data's own object, so it is compared by the
    // number of its attachments and the colour of the first.
    ASSERT_EQ(figureLook->skeleton().skin().attachments().size(), figureLook->skeletonData()->FindSkin("1")->attachments().size());
    EXPECT_EQ(figureLook->skeleton().skin().attachments()[0].color, figureLook->skeletonData()->FindSkin("1")->attachments()[0].color);
    EXPECT_EQ(figureLook->m_initialSkinName, "1");
    // Each of these two calls gets one thing wrong, first the state and then the key, so both must
    // match before the door opens.
    GameController::DoTrigger("key-home", false, nullptr);
    GameController::DoTrigger("other", true, nullptr);
    EXPECT_FALSE(home->m_state);
    EXPECT_EQ(Door(), "idle");
    GameController::DoTrigger("key-home", true, nullptr);
    EXPECT_TRUE(home->m_state);
    EXPECT_EQ(Door(), "dead");
    Seconds(1);
    EXPECT_EQ(Door(), "dead_idle");
    auto figure = home->m_skinSkeleton.get()->state().GetCurrent(0);
    ASSERT_TRUE(figure && figure->animation());
    EXPECT_EQ(figure->animation()->name, "");
    // A second opening would show "dead" again; the door staying in "dead_idle" proves that the
    // repeat was ignored.
    GameController::DoTrigger("key-home", true, nullptr);
    EXPECT_EQ(Door(), "dead_idle");
}

TEST_F(HomeKey, AnEmptyKeyFromATriggerZoneOpensAHomeWithAnEmptyKey) {
    home->m_key = "";
    // The zone and the ball are at the origin, five units from the home, so the door can only have
    // been opened by the trigger's message.
    Spawn("level/trigger", {0, 0.5f, 0});
    FloatingBall({0, 0.5f});
    Frames(3);
    EXPECT_TRUE(home->m_state);
    EXPECT_EQ(Door(), "dead");
}

TEST_F(HomeKey, ABareShapeTaggedPlayerIsNotTheBall) {
    // Key and stars are both in order here, so the missing finish can only be due to the shape not
    // being a ball.
    game::MainModel::gameInfo->AddKey("key-home");
    GameController::updatePointEvent.Raise(0, OptVec3{}, 0);
    PlayerShape({5, 0.5f});
    Seconds(0.5f);
    EXPECT_TRUE(hub.finishes.empty());
}

} // namespace
