// Cutscenes of a level: their steps with the cutscene hub, the played list and its skip, the
// stand-alone sequence, and what a hurt or a repeated key does to a running cutscene.
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/DataKey.h"
#include "engine/platform/PrefStore.h"
#include "engine/time/Time.h"
#include "level/ObjectActions.h"
#include "level/ObjectCutsceneIndependent.h"
#include "play/hub/CutSceneController.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;
using State = ObjectActions::State;

namespace {

// Runs a spawned cutscene and checks its state against what it announced to the hubs. The fixture
// appends each transition, skip offer, input switch and UI switch to a list in the order raised,
// and counts the bar openings. The cutscene halts wherever it waits for the bars, so a test has to
// call BarsDone() itself to move it on. A full run goes Scene(), a start by ball or key,
// BarsDone() to play, BarsDone() to pass the halt at BeginFinish, and a last BarsDone() after
// Finish that removes the object.
class Cutscene : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The flag is static and outlives a test, so it is cleared on both sides: a test that
        // stops halfway must not make the next one start inside a cutscene.
        MainModel::inCutscene = false;
        CutSceneController::transitionEvent.Add(this, [this](bool isFull, float duration, bool finish) {
            transitions.push_back({isFull, duration, finish});
        });
        CutSceneController::activateFastForwardEvent.Add(this, [this](bool on) { skipOffers.push_back(on); });
        CutSceneController::finishEvent.Add(this, [this] { ++barsOpened; });
        GameController::activeInputEvent.Add([this](bool on) { input.push_back(on); });
        GameController::activateUIGameSceneEvent.Add([this](bool on) { ui.push_back(on); });
    }
    void TearDown() override {
        // These listeners capture the fixture, so they are taken off by owner before it goes; a
        // later raise would write into dead lists.
        CutSceneController::transitionEvent.RemoveOwner(this);
        CutSceneController::activateFastForwardEvent.RemoveOwner(this);
        CutSceneController::finishEvent.RemoveOwner(this);
        MainModel::inCutscene = false;
        ContentTest::TearDown();
    }
    // A cutscene whose sequence begins to end at 2.5 s, holds its finish marker at 2.9 s and ends at 3 s.
    eng::Ref<ObjectActions> Scene(const std::string& key = "", bool withFinishMarker = true) {
        auto* go = Spawn("level/cutscene", {0, 0, 0});
        auto* cs = go->GetComponent<ObjectActions>();
        cs->triggerKey = key;
        // Without this marker a skip has no time to jump to. The marker that begins the end stays,
        // so the cutscene still reaches BeginFinish by itself.
        if (!withFinishMarker) {
            auto& markers = go->GetComponent<eng::CutscenePlayer>()->m_timeline.tracks[0].markers;
            std::erase_if(markers, [](const eng::SignalMarker& m) { return m.signal == ObjectActions::kFinishMarker; });
        }
        // A Ref rather than a plain pointer, so that tests can see it turn null once the object is
        // destroyed.
        return cs;
    }
    eng::CutscenePlayer* Sequence(const eng::Ref<ObjectActions>& cs) { return cs->gameObject().GetComponent<eng::CutscenePlayer>(); }
    // What the letterbox does when its bars have moved.
    static void BarsDone() { CutSceneController::NextCutSceneAction(); }
    // Puts the ball one unit above the origin, inside the area of a cutscene spawned there, and
    // waits for Begin. ASSERT_TRUE needs a void function, and its failure ends this helper only,
    // not the calling test.
    void StartByBall(const eng::Ref<ObjectActions>& cs) {
        FloatingBall({0, 1});
        ASSERT_TRUE(StepUntil(1, [&] { return cs->m_state == State::Begin; }));
    }

    // One transitionEvent as it was raised. The opening carries finish false and the closing
    // finish true, which is how the tests tell them apart.
    struct Transition {
        bool isFull;
        float duration;
        bool finish;
    };
    std::vector<Transition> transitions;
    // In input, false means control was taken from the ball and true that it was given back. An
    // empty list means nothing was switched at all, which the stand-alone sequence relies on.
    std::vector<bool> skipOffers, input, ui;
    int barsOpened = 0;
};

TEST_F(Cutscene, WalksItsStepsAndIsGoneOnTheActionAfterItsEnd) {
    auto cs = Scene();
    Frames(2);
    EXPECT_EQ(cs->m_state, State::None);
    CutSceneController::NextCutSceneAction();  // a step before the start changes nothing
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Stopped);

    StartByBall(cs);
    EXPECT_TRUE(MainModel::inCutscene);
    EXPECT_EQ(input, std::vector<bool>{false});
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_TRUE(transitions[0].isFull);
    EXPECT_FALSE(transitions[0].finish);
    // With its area switched off, a ball that stays or comes back cannot start the cutscene a
    // second time.
    EXPECT_FALSE(cs->gameObject().GetComponent<eng::Collider2D>()->enabled());
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Stopped) << "the sequence waits for the bars";

    BarsDone();
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Playing);
    ASSERT_TRUE(StepUntil(4, [&] { return cs->m_state == State::BeginFinish; }));
    EXPECT_TRUE(cs->m_ending);
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Paused);
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_TRUE(transitions[1].finish);
    Frames(30);
    EXPECT_EQ(cs->m_state, State::BeginFinish) << "halted until the bars have closed";

    BarsDone();
    // The sequence halted near 2.5 s of its 3 s, so about half a second is left to play and the
    // limit of 2 s is ample.
    ASSERT_TRUE(StepUntil(2, [&] { return cs->m_state == State::Finish; }));
    EXPECT_FALSE(MainModel::inCutscene);
    EXPECT_EQ(input, (std::vector<bool>{false, true}));
    EXPECT_EQ(barsOpened, 1);
    EXPECT_EQ(skipOffers.back(), false);
    EXPECT_TRUE(ui.empty());

    BarsDone();
    Frames(1);
    EXPECT_FALSE(cs.get()) << "destroyed on the next action";
    // Input is handed back at Finish and once more on removal, so whoever listens must bear a
    // repeated true. The UI returns only with the removal.
    EXPECT_EQ(input, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(ui, std::vector<bool>{true});
}

TEST_F(Cutscene, IsSavedAsPlayedAndOffersTheSkipTheNextTimeOnly) {
    auto first = Scene();
    StartByBall(first);
    EXPECT_EQ(skipOffers, std::vector<bool>{false}) << "never seen: no skip";
    BarsDone();
    ASSERT_TRUE(StepUntil(4, [&] { return first->m_state == State::BeginFinish; }));
    BarsDone();
    ASSERT_TRUE(StepUntil(2, [&] { return first->m_state == State::Finish; }));
    // The list is a JSON array of names and is already stored at Finish, before the action that
    // removes the cutscene.
    EXPECT_EQ(eng::PrefStore::GetString(DataKey::PLAYED_CUTSCENE), R"(["mist-spirit"])");
    BarsDone();
    Frames(1);

    // The next run reads the list from the store.
    skipOffers.clear();
    // The ball leaves first because Scene() spawns at the origin; the new cutscene is then brought
    // under it, again one unit below.
    MoveBall({20, 1});
    auto again = Scene();
    again->gameObject().transform().setPosition({20, 0, 0});
    ASSERT_TRUE(StepUntil(1, [&] { return again->m_state == State::Begin; }));
    EXPECT_EQ(skipOffers, std::vector<bool>{true});
}

TEST_F(Cutscene, SkipJumpsToTheFinishMarkerAndEndsIt) {
    auto cs = Scene();
    StartByBall(cs);
    BarsDone();
    Frames(20);
    GameController::MaskSkipCutsceneClosed();
    // The jump lands 0.1 s ahead of the finish marker: 2.9 - 0.1 = 2.8. Playing on from there
    // still crosses the marker, while the halt at 2.5 s lies behind, so no second BarsDone() is
    // needed.
    EXPECT_NEAR(Sequence(cs)->time(), 2.8, 1e-4);
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Playing);
    ASSERT_TRUE(StepUntil(1, [&] { return cs->m_state == State::Finish; }));
    EXPECT_FALSE(cs->m_ending) << "the closing part was skipped over";
    EXPECT_FALSE(MainModel::inCutscene);
}

TEST_F(Cutscene, SkipDoesNothingWithoutAMarkerOrOnceTheEndHasBegun) {
    auto bare = Scene("", false);
    StartByBall(bare);
    BarsDone();
    Frames(20);
    const double at = Sequence(bare)->time();
    // No frame runs between reading the time and the skip, so any difference would come from the
    // skip itself.
    GameController::MaskSkipCutsceneClosed();
    EXPECT_NEAR(Sequence(bare)->time(), at, 1e-6);
    ASSERT_TRUE(StepUntil(4, [&] { return bare->m_state == State::BeginFinish; }));
    const double halted = Sequence(bare)->time();
    // The marker is put back once the sequence has halted. A skip now has a target again, so only
    // the begun ending can be what holds it back.
    Sequence(bare)->m_timeline.tracks[0].markers.push_back({2.9f, ObjectActions::kFinishMarker});
    GameController::MaskSkipCutsceneClosed();
    EXPECT_NEAR(Sequence(bare)->time(), halted, 1e-6);
}

TEST_F(Cutscene, AHurtWhileItRunsGivesTheInputBack) {
    Frames(40);  // past the start's immortal window
    auto cs = Scene();
    StartByBall(cs);
    BarsDone();
    Frames(10);
    // The hurt ends the cutscene within this call: no frame runs before the checks that the
    // sequence is stopped, the input returned and the bars opened. Only the removal waits for the
    // next action.
    GameController::UpdateHealth(-1);
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Stopped);
    EXPECT_FALSE(MainModel::inCutscene);
    EXPECT_EQ(input.back(), true);
    EXPECT_EQ(barsOpened, 1);
    BarsDone();
    Frames(1);
    EXPECT_FALSE(cs.get());
    EXPECT_EQ(ui, std::vector<bool>{true});
    EXPECT_EQ(input.back(), true);
}

TEST_F(Cutscene, AMatchingKeyWhileItPlaysOpensItAgainAndItStillEnds) {
    auto cs = Scene("show");
    Frames(2);
    // A foreign key comes first and must be ignored; the single transition counted below belongs
    // to the matching key.
    GameController::DoTrigger("other", true, nullptr);
    GameController::DoTrigger("show", false, nullptr);  // either state starts it
    ASSERT_TRUE(StepUntil(1, [&] { return cs->m_state == State::Begin; }));
    ASSERT_EQ(transitions.size(), 1u);
    BarsDone();
    Frames(5);
    GameController::DoTrigger("show", true, nullptr);
    Frames(2);
    ASSERT_EQ(transitions.size(), 2u) << "the opening runs again";
    EXPECT_FALSE(transitions[1].finish);
    EXPECT_EQ(input, (std::vector<bool>{false, false}));
    EXPECT_EQ(cs->m_state, State::Begin);
    BarsDone();
    EXPECT_EQ(Sequence(cs)->state(), eng::PlayState::Playing) << "the sequence plays on";

    // Once it has begun to close, a key is let pass: opened again the halted sequence would
    // never reach its end and the ball would stay without input.
    ASSERT_TRUE(StepUntil(4, [&] { return cs->m_state == State::BeginFinish; }));
    GameController::DoTrigger("show", true, nullptr);
    Frames(2);
    EXPECT_EQ(cs->m_state, State::BeginFinish);
    // The three are the opening, the repeated opening and the closing; the key sent during the
    // closing added none.
    EXPECT_EQ(transitions.size(), 3u);
    BarsDone();
    ASSERT_TRUE(StepUntil(2, [&] { return cs->m_state == State::Finish; }));
    // After Finish the key is ignored too. Opening again here would take the input from the ball
    // once more, just before the object is removed.
    GameController::DoTrigger("show", true, nullptr);
    Frames(2);
    EXPECT_EQ(cs->m_state, State::Finish);
    BarsDone();
    Frames(1);
    EXPECT_FALSE(cs.get());
    EXPECT_EQ(input.back(), true);
    EXPECT_FALSE(MainModel::inCutscene);
}

TEST_F(Cutscene, KeysDoNotStartItWhileTheBallIsDead) {
    auto cs = Scene("show");
    // Waits out the immortal window at the start, so that the loss of 3 health counts and the key
    // meets a dead ball.
    Frames(40);
    GameController::UpdateHealth(-3);
    GameController::DoTrigger("show", true, nullptr);
    Frames(3);
    EXPECT_EQ(cs->m_state, State::None);
    FloatingBall({0, 1});  // the area still does
    ASSERT_TRUE(StepUntil(1, [&] { return cs->m_state == State::Begin; }));
}

TEST_F(Cutscene, StandAloneSequencePlaysOnceAndTakesNothing) {
    auto* go = Spawn("level/cutscene-independent", {0, 0, 0});
    auto* seq = go->GetComponent<eng::CutscenePlayer>();
    // Long enough that the sequence is still running at the last check, whatever its authored
    // length.
    seq->m_timeline.duration = 5;
    go->GetComponent<ObjectCutsceneIndependent>()->m_triggerKey = "props";
    Frames(2);
    // Unlike the cutscene above, which starts on either state, this one ignores its key when the
    // state is false.
    GameController::DoTrigger("props", false, nullptr);
    EXPECT_EQ(seq->state(), eng::PlayState::Stopped);
    GameController::DoTrigger("props", true, nullptr);
    EXPECT_EQ(seq->state(), eng::PlayState::Playing);
    Frames(30);
    FloatingBall({0, 1});
    Frames(2);
    // Thirty frames passed before the ball came and two after. A restart would leave the time at
    // about two frames, far below 0.4.
    EXPECT_GT(seq->time(), 0.4) << "the ball's arrival does not restart it";
    EXPECT_TRUE(input.empty());
    EXPECT_TRUE(transitions.empty());
    EXPECT_FALSE(MainModel::inCutscene);
}

} // namespace
