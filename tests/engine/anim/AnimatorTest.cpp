/*
 * Runs animator, clip and cutscene components through simulated frames and checks the transforms,
 * active flags and messages they produce. The animator tests share one controller parsed from
 * JSON, while the clip and cutscene tests build their data in code. A component plays its data as
 * Frames or Seconds advances time, and a listener on the target object records the calls made to
 * it by name. The listener has to be added before the controller is set, because the default state
 * is entered at once.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Cutscene.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/anim/AnimFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// Records the messages an animator or clip sends to its object.
class Listener : public Behaviour {
public:
    // Each call adds one tagged string, so a single vector comparison checks which calls came,
    // their arguments and their order.
    std::vector<std::string> seen;
    void OnStateEnter(std::string s) { seen.push_back("enter:" + s); }
    void OnStateExit(std::string s) { seen.push_back("exit:" + s); }
    void MaskCloseComplete() { seen.push_back("MaskCloseComplete"); }
    void Hit(int v) { seen.push_back("Hit:" + std::to_string(v)); }
    // Clip events and cutscene bindings give a method as text, and this table maps that text to a
    // member function. The table is static, so the returned pointer stays valid and all listeners
    // share it.
    const MessageTable* Messages() const override {
        static const MessageTable t = MessageTable::Of<Listener>({{"OnStateEnter", &Listener::OnStateEnter},
                                                                  {"OnStateExit", &Listener::OnStateExit},
                                                                  {"MaskCloseComplete", &Listener::MaskCloseComplete},
                                                                  {"Hit", &Listener::Hit}});
        return &t;
    }
};

// Counts into ints owned by the test, because the behaviour itself is handed to the animator in a
// unique_ptr. The ints must outlive the last callback.
class Counter : public StateMachineBehaviour {
public:
    int* enters;
    int* exits;
    Counter(int* a, int* b) : enters(a), exits(b) {}
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int) override { ++*enters; }
    void OnStateExit(Animator&, const AnimatorStateInfo&, int) override { ++*exits; }
};

// State graph: Idle is the default, the trigger "in" leads from any state to Closing, and Closing
// moves to Closed at exit time 1, the end of its 0.5 s clip. Closed goes to Open while "open" is
// true, and Open goes to Dead once hp is below 1.
AnimatorController MaskController() {
    Json j = Json::parse(R"({
      "parameters": [{"name": "in", "kind": "Trigger"}, {"name": "out", "kind": "Trigger"},
                     {"name": "open", "kind": "Bool"}, {"name": "hp", "kind": "Int"}],
      "clips": [{"name": "close", "length": 0.5,
                 "curves": [{"path": "", "property": "scale.x", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 3}]}],
                 "events": [{"time": 0.5, "function": "MaskCloseComplete"}]}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Closing", "clip": "close"}, {"name": "Closed"},
                   {"name": "Open"}, {"name": "Dead"}],
        "transitions": [
          {"from": "Any", "to": "Closing", "conditions": [{"parameter": "in", "mode": "If"}]},
          {"from": "Closing", "to": "Closed", "hasExitTime": true, "exitTime": 1},
          {"from": "Closed", "to": "Open", "conditions": [{"parameter": "open", "mode": "If"}]},
          {"from": "Open", "to": "Dead", "conditions": [{"parameter": "hp", "mode": "Less", "threshold": 1}]}
        ]}]})");
    AnimatorController c;
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value.
    EXPECT_TRUE(ReadRecord(c, j, "test"));
    return c;
}

class AnimatorTest : public test::AnimTest {};

TEST_F(AnimatorTest, TriggerEntersStateAndSendsEnterMessage) {
    auto* go = GameObject::Create("mask");
    auto* l = go->AddComponent<Listener>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(MaskController());
    // The default state is entered inside SetController, before any frame has run.
    EXPECT_EQ(l->seen, (std::vector<std::string>{"enter:Idle"}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetTrigger("in");
    // Setting a trigger only raises it. The transition is taken in the next frame.
    EXPECT_TRUE(a->GetTrigger("in"));
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closing"));
    EXPECT_FALSE(a->GetTrigger("in"));  // consumed by the transition
    EXPECT_EQ(l->seen, (std::vector<std::string>{"enter:Idle", "exit:Idle", "enter:Closing"}));
    // The clip plays, its event calls the method by name, and the exit time moves on.
    Seconds(0.25f);
    // Scale runs from 1 to 3 in 0.5 s, so halfway gives 2. The tolerance of 0.1 leaves room for a
    // frame more or less, which is worth about 0.07.
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 0.1f);
    // Brings the total to at least 0.55 s, past both the event and the exit time at 0.5 s.
    Seconds(0.3f);
    EXPECT_EQ(std::count(l->seen.begin(), l->seen.end(), "MaskCloseComplete"), 1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
    // Closed has no clip, so the last key's value stays on the transform, exactly 3 even though
    // time ran past the key.
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 3.0f);
}

TEST_F(AnimatorTest, BoolIntConditionsResetTriggerAndPlay) {
    auto* go = GameObject::Create("a");
    auto* a = go->AddComponent<Animator>();
    a->SetController(MaskController());
    int enters = 0, exits = 0;
    a->AddBehaviour("Open", std::make_unique<Counter>(&enters, &exits));
    // Play jumps straight to the state and needs no transition to lead there.
    a->Play("Closed");
    // hp has to be at least 1 before Open is entered, otherwise the condition for Dead would hold
    // and the check three frames later would fail.
    a->SetInteger("hp", 5);
    a->SetBool("open", true);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(enters, 1);
    Frames(3);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    a->SetInteger("hp", 0);
    Frames(1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_EQ(exits, 1);
    // A reset trigger does not fire.
    a->SetTrigger("in");
    a->ResetTrigger("in");
    Frames(2);
    // Closing can be entered from any state, Dead included, so a trigger that was still raised
    // would have moved the animator on.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    // Unknown parameters are logged, not fatal.
    a->SetTrigger("nope");
    a->SetFloat("open", 1.0f);
    EXPECT_TRUE(log.Contains("parameter 'nope' does not exist"));
    EXPECT_TRUE(log.Contains("is a Bool, not a Float"));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Dead"));
}

TEST_F(AnimatorTest, ClipPlayerPlaysNamedClipAndLoops) {
    auto* go = GameObject::Create("button");
    auto* child = GameObject::Create("icon", &go->transform());
    auto* l = go->AddComponent<Listener>();
    auto* anim = go->AddComponent<Animation>();
    AnimationClip clip;
    clip.name = "pulse";
    clip.length = 0.5f;
    clip.loop = true;
    // The path "icon" is relative to the object holding the Animation, so this curve moves the
    // child and not the button. It rises to 1 at 0.25 s and is back at 0 when the loop ends.
    clip.curves.push_back({"icon", "position.y", {{0, 0}, {0.25f, 1}, {0.5f, 0}}});
    clip.curves.push_back({"icon", "active", {{0, 1}, {0.4f, 0}}});
    // The event carries the int 4, which the listener records as "Hit:4".
    clip.events.push_back({0.25f, "Hit", "int", 4, 0, ""});
    anim->AddClip(clip);
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->Play("pulse"));
    Frames(15);  // 0.25 s
    EXPECT_NEAR(child->transform().localPosition().y, 1, 0.01f);
    // 15 + 31 = 46 frames are about 0.77 s, or 0.27 s into the second loop. The event at 0.25 s
    // has then fired twice, and a third would need 1.25 s.
    Frames(31);  // past 0.75 s: second loop, events once per loop
    EXPECT_EQ(std::count(l->seen.begin(), l->seen.end(), "Hit:4"), 2);
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

class CutsceneTest : public test::AnimTest {};

TEST_F(CutsceneTest, SignalCallsItsOperationOnceAndTracksPlay) {
    auto* root = GameObject::Create("cutscene");
    auto* actor = GameObject::Create("actor", &root->transform());
    auto* door = GameObject::Create("door", &root->transform());
    auto* l = actor->AddComponent<Listener>();
    auto* player = root->AddComponent<CutscenePlayer>();
    TimelineAsset tl;
    tl.name = "intro";
    // The door is active from 0.5 s to 1.0 s only, so starting the cutscene switches it off until
    // then.
    TimelineTrack act{"doorOn", "activation", "props", "door", false, true, "revert", {{0.5f, 1.0f}}, {}, {}};
    TimelineTrack move{"walk", "transform", "actors", "actor", false, true, "revert", {},
                       {{0, {0, 0, 0}, 0, {1, 1, 1}}, {1, {4, 0, 0}, 90, {1, 1, 1}}}, {}};
    TimelineTrack sig{"signals", "signal", "", "", false, true, "revert", {}, {}, {{0.3f, "Shake"}, {0.6f, "Close"}}};
    tl.tracks = {act, move, sig};
    // "Close" reaches the actor's method by name through this binding, while "Shake" goes to a
    // callback registered in code.
    player->m_bindings.push_back({"Close", "actor", "MaskCloseComplete", ""});
    int shakes = 0, finished = 0, stopped = 0;
    player->BindSignal("Shake", [&] { ++shakes; });
    player->finished.Add([&](CutscenePlayer&) { ++finished; });
    player->stopped.Add([&](CutscenePlayer&) { ++stopped; });
    player->Play(tl);
    EXPECT_FALSE(door->activeSelf());
    Seconds(0.5f);
    // The walk covers 4 units in 1 s, so x is 2 at 0.5 s.
    EXPECT_NEAR(actor->transform().localPosition().x, 2, 0.1f);
    EXPECT_EQ(shakes, 1);
    EXPECT_TRUE(door->activeSelf());
    player->Pause();
    Seconds(0.5f);
    // Half a second of frames passed while paused, and the cutscene's own time did not move.
    EXPECT_NEAR(player->time(), 0.5, 0.02);
    player->Resume();
    player->SetSpeed(2);
    // At double speed 0.3 s counts as 0.6 s, taking the time from 0.5 to 1.1. That passes the
    // "Close" signal at 0.6 and the end at 1.
    Seconds(0.3f);
    EXPECT_EQ(shakes, 1);  // once
    EXPECT_EQ(std::count(l->seen.begin(), l->seen.end(), "MaskCloseComplete"), 1);
    // Reaching the end by itself raises both finished and stopped, once each.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(player->state(), PlayState::Stopped);
    EXPECT_TRUE(door->activeSelf());  // reverted to before play
}

TEST_F(CutsceneTest, MutedGroupAndSetTimeSkipSignals) {
    auto* root = GameObject::Create("c");
    auto* actor = GameObject::Create("actor", &root->transform());
    auto* player = root->AddComponent<CutscenePlayer>();
    TimelineAsset tl;
    tl.tracks.push_back({"walk", "transform", "actors", "actor", false, true, "revert", {},
                         {{0, {0, 0, 0}, 0, {1, 1, 1}}, {1, {4, 0, 0}, 0, {1, 1, 1}}}, {}});
    tl.tracks.push_back({"sfx", "signal", "audio", "", false, true, "revert", {}, {}, {{0.2f, "Boom"}}});
    int booms = 0;
    player->BindSignal("Boom", [&] { ++booms; });
    player->m_wrapMode = "hold";
    player->Play(tl);
    // Muting goes by the track's group. The signal track is in "audio", so "Boom" can still fire
    // later.
    player->MuteGroup("actors", true);
    player->SetTime(0.5);
    EXPECT_EQ(booms, 0);
    // From 0.5 this reaches 1.2 s, past the last key at 1 s, which is where the "hold" wrap mode
    // matters.
    Seconds(0.7f);
    EXPECT_EQ(actor->transform().localPosition().x, 0);  // muted
    EXPECT_EQ(booms, 0);  // jumped over by SetTime
    EXPECT_EQ(player->state(), PlayState::Playing);  // holds the last frame
    player->MuteGroup("actors", false);
    player->SetTime(0);
    // After the rewind, normal playback crosses 0.2 s, so the signal that the jump skipped now
    // fires once.
    Seconds(0.3f);
    EXPECT_EQ(booms, 1);
}

} // namespace

namespace {

TEST_F(AnimatorTest, ReactivatedAnimatorStartsFromItsDefaultState) {
    auto* go = GameObject::Create("pooled");
    auto* l = go->AddComponent<Listener>();
    auto* a = go->AddComponent<Animator>();
    a->SetController(MaskController());
    a->Play("Open");
    a->SetBool("open", true);
    go->SetActive(false);
    // No frame runs between the calls, so switching the object off and on is by itself enough to
    // reset both the state and the parameters.
    go->SetActive(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a->GetBool("open"));
    // One entry comes from SetController and the second from the reactivation.
    EXPECT_EQ(std::count(l->seen.begin(), l->seen.end(), "enter:Idle"), 2);
}

} // namespace
