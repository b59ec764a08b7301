/*
 * Parses a small JSON skeleton and steps an AnimationState by hand, with no engine frames
 * involved. The state's callbacks write to a string log, which the tests compare with the expected
 * order of starts, events, completions and ends. Tests of pose and skins build a separate Skeleton
 * from the same data, and the state changes its bones only when Apply is called.
 */
#include "engine/anim/Skeleton.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace eng;

namespace {

// The event table gives "attack" the int 7, which applies wherever an animation's event has no int
// of its own. In "2_hurt" the first event therefore reports 7 and the second its own 3.
const char* kBall = R"({
  "bones": [{"name": "root"}, {"name": "eye", "parent": "root", "x": 0.2, "y": 0.3}],
  "events": {"attack": {"int": 7}},
  "skins": [
    {"name": "default", "attachments": [{"name": "body", "bone": "root", "shape": "circle", "color": "#FFCC00"}]},
    {"name": "red", "attachments": [{"name": "body", "bone": "root", "shape": "circle", "color": "#FF0000"}]},
    {"name": "hat", "attachments": [{"name": "hat", "bone": "eye", "shape": "box", "color": "#000000"}]}
  ],
  "animations": {
    "1_idle_ingame": {"duration": 1.0, "events": [{"name": "attack", "time": 0.5}],
                      "bones": {"eye": [{"time": 0, "y": 0}, {"time": 1, "y": 1}]}},
    "2_hurt": {"duration": 0.5, "events": [{"name": "attack", "time": 0.1}, {"name": "attack", "time": 0.4, "int": 3}]},
    "3_laugh": {"duration": 0.25}
  }
})";

class SkeletonTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data = SkeletonData::ParseText(kBall, "ball");
        state = std::make_unique<AnimationState>(data);
        // These handlers sit on the state and hear the entries of every track. A handler on a
        // single TrackEntry hears that entry only.
        state->Complete.Add([this](TrackEntry& e) { log.push_back("complete:" + e.animationName()); });
        state->Start.Add([this](TrackEntry& e) { log.push_back("start:" + e.animationName()); });
        state->End.Add([this](TrackEntry& e) { log.push_back("end:" + e.animationName()); });
        state->EventFired.Add([this](TrackEntry&, const SkeletonEvent& ev) {
            // Time is written in rounded hundredths of a second to keep float noise out of the
            // comparison: 0.1 s with the value 7 becomes "event:attack@10=7".
            log.push_back("event:" + ev.name() + "@" + std::to_string(static_cast<int>(ev.time * 100 + 0.5f)) +
                          "=" + std::to_string(ev.intValue));
        });
    }
    void Run(float seconds, float dt = 0.05f) {
        // The small margin stops rounding in the summed t from adding a step. Run(0.3f) makes six
        // updates of 0.05 s, not seven.
        for (float t = 0; t < seconds - 1e-4f; t += dt) state->Update(dt);
    }
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<AnimationState> state;
    // Hides the engine log of the same name in the base class, which tests reach as
    // EngineTest::log.
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, ParsesBonesSkinsAnimationsAndEvents) {
    ASSERT_EQ(data->bones().size(), 2u);
    EXPECT_EQ(data->FindBoneIndex("eye"), 1);
    ASSERT_NE(data->FindAnimation("2_hurt"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("2_hurt")->Duration(), 0.5f);
    EXPECT_EQ(data->FindAnimation("1_idle_ingame")->events.size(), 1u);
    EXPECT_EQ(data->FindAnimation("1_idle_ingame")->events[0].intValue, 7);  // default from the event table
    Skeleton sk(data);
    // A new Skeleton already wears the skin named "default", without a call to SetSkin.
    EXPECT_EQ(sk.skin().name(), "default");
    ASSERT_NE(sk.FindBone("eye"), nullptr);
    EXPECT_FLOAT_EQ(sk.FindBone("eye")->position().x, 0.2f);
}

TEST_F(SkeletonTest, BadDataFallsBackWithALogLine) {
    auto bad = SkeletonData::ParseText("{not json", "broken");
    // Unreadable text still yields a usable object with a single bone, so callers get no null
    // here.
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->bones().size(), 1u);
    EXPECT_TRUE(log.empty());
    // The events value is a number instead of a list and the duration is absent. The animation is
    // kept all the same, with duration 0.
    auto noDur = SkeletonData::ParseText(R"({"animations": {"x": {"events": 3}}})", "nodur");
    ASSERT_NE(noDur->FindAnimation("x"), nullptr);
    EXPECT_FLOAT_EQ(noDur->FindAnimation("x")->duration, 0);
    EXPECT_EQ(state->SetAnimation(0, "missing", false), nullptr);
    EXPECT_TRUE(this->EngineTest::log.Contains("no animation 'missing'"));
}

// A skeleton is named by content: a name that leaves the skeletons folder is refused.
TEST_F(SkeletonTest, ANameOutsideTheSkeletonsFolderIsRefused) {
    for (const char* name : {"../../../../../../etc/passwd", "/etc/passwd"}) {
        EXPECT_EQ(SkeletonData::Find(name), nullptr) << name;
    }
    // One line for each of the two names, the relative and the absolute one.
    EXPECT_EQ(this->EngineTest::log.Count("is not a path inside the content; refused"), 2u);
}

TEST_F(SkeletonTest, CompletionFiresAfterDurationAndEventsAtTheirTimes) {
    auto e = state->SetAnimation(0, "2_hurt", false);
    ASSERT_NE(e, nullptr);
    Run(0.05f);
    // At 0.05 s the first event, at 0.1 s, is not due yet.
    EXPECT_EQ(log, (std::vector<std::string>{"start:2_hurt"}));
    Run(0.1f);  // t = 0.15: the event at 0.1
    EXPECT_EQ(log.back(), "event:attack@10=7");
    Run(0.3f);  // t = 0.45
    EXPECT_EQ(log.back(), "event:attack@40=3");
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete:2_hurt"), 0);
    Run(0.05f);  // t = 0.5
    EXPECT_EQ(log.back(), "complete:2_hurt");
    Run(1.0f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete:2_hurt"), 1);  // once when not looping
}

TEST_F(SkeletonTest, LoopingCompletesEachLoopAndQueuedFollows) {
    state->SetAnimation(0, "3_laugh", true);
    Run(1.0f);
    // 1.0 s holds four loops of 0.25 s, and each one reports its completion.
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete:3_laugh"), 4);
    log.clear();
    // Queued with delay 0: starts when the current loop completes.
    state->AddAnimation(0, "2_hurt", false, 0);
    // The track stands at a loop boundary after 1.0 s, so the next completion is 0.25 s away. The
    // old entry completes and ends before the queued one starts.
    Run(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"complete:3_laugh", "end:3_laugh", "start:2_hurt"}));
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "2_hurt");
}

TEST_F(SkeletonTest, AddWithDelayAndReactionThenIdle) {
    // The ball's pattern: a reaction once, then idle looping when it completes.
    auto hurt = state->SetAnimation(0, "2_hurt", false);
    // The handler replaces the current entry of its own track from inside Update, so the state has
    // to cope with that change while it is firing callbacks.
    hurt->Complete.Add([this](TrackEntry&) { state->SetAnimation(0, "1_idle_ingame", true); });
    Run(0.55f);
    EXPECT_EQ(state->GetCurrent(0)->animationName(), "1_idle_ingame");
    EXPECT_TRUE(state->GetCurrent(0)->loop);

    state->ClearTracks();
    state->SetAnimation(1, "3_laugh", false);
    // A delay above 0 counts from the start of the previous entry, not from its completion.
    // "3_laugh" is over at 0.25 s but stays current until 0.5 s.
    state->AddAnimation(1, "2_hurt", false, 0.5f);
    Run(0.45f);
    EXPECT_EQ(state->GetCurrent(1)->animationName(), "3_laugh");
    Run(0.1f);
    EXPECT_EQ(state->GetCurrent(1)->animationName(), "2_hurt");
}

TEST_F(SkeletonTest, EmptyAnimationMixesOutThenClearsTrack) {
    state->SetAnimation(0, "1_idle_ingame", true);
    Run(0.1f);
    state->SetEmptyAnimation(0, 0.2f);
    ASSERT_NE(state->GetCurrent(0), nullptr);
    EXPECT_TRUE(state->GetCurrent(0)->isEmpty());
    // During the 0.2 s mix the empty entry is current and the idle entry hangs on behind it as the
    // one being mixed from.
    EXPECT_NE(state->GetCurrent(0)->mixingFrom(), nullptr);
    Run(0.3f);
    // Once the mix is over the track has no entry at all, and the idle entry has reported its end
    // once.
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end:1_idle_ingame"), 1);
    // Clearing ends the current entry at once.
    state->SetAnimation(2, "3_laugh", true);
    state->ClearTrack(2);
    EXPECT_EQ(state->GetCurrent(2), nullptr);
    // The end is reported inside ClearTrack, with no Update needed.
    EXPECT_EQ(log.back(), "end:3_laugh");
}

TEST_F(SkeletonTest, TimeScaleAndBonePose) {
    state->timeScale = 2;
    state->SetAnimation(0, "1_idle_ingame", true);
    Run(0.25f);  // 0.5 s of animation
    Skeleton sk(data);
    state->Apply(sk);
    // Bone keys are offsets from the setup pose: the setup y of 0.3 plus 0.5, halfway between the
    // keys 0 and 1.
    EXPECT_NEAR(sk.FindBone("eye")->position().y, 0.3f + 0.5f, 1e-3f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "event:attack@50=7"), 1);
}

TEST_F(SkeletonTest, CombinedSkinsAndColour) {
    Skeleton sk(data);
    Skin combined("character-base");
    // AddSkin gathers attachments in call order, so the red body comes first and the hat second.
    combined.AddSkin(data->FindSkin("red"));
    combined.AddSkin(data->FindSkin("hat"));
    sk.SetSkin(combined);
    sk.SetSlotsToSetupPose();
    ASSERT_EQ(sk.skin().attachments().size(), 2u);
    EXPECT_EQ(sk.skin().attachments()[0].color, Color(1, 0, 0, 1));
    // An unknown name returns false and leaves the combined skin in place.
    EXPECT_FALSE(sk.SetSkin("nope"));
    EXPECT_EQ(sk.skin().name(), "character-base");
    sk.color = Color(1, 1, 1, 0.5f);
    EXPECT_FLOAT_EQ(sk.finalColor().a, 0.5f);
}

} // namespace
