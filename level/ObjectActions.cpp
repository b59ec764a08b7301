/*
 * Runs a cutscene as a state machine that trades events with the cutscene hub and the sequence
 * player. A matching trigger key or the ball's touch starts IOpen, which takes the input and asks
 * for the opening transition; nextActionEvent then starts the sequence. OnBeginFinish begins the
 * closing, OnFinish runs the end steps, and a last nextActionEvent in the Finish state destroys
 * the object. Most handlers check m_state first, so they depend on it being set before the hub is
 * called.
 */
#include "level/ObjectActions.h"

#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"

#include <algorithm>

namespace game {

const eng::MessageTable* ObjectActions::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectActions>({{"OnBeginFinish", &ObjectActions::OnBeginFinish}, {"OnFinish", &ObjectActions::OnFinish}});
    return &t;
}

void ObjectActions::Start() {
    m_sequencePlayer = GetComponent<eng::CutscenePlayer>();
    if (auto* seq = m_sequencePlayer.get()) {
        seq->BindSignal("OnBeginFinish", [this] { OnBeginFinish(); });
        seq->BindSignal("OnFinish", [this] { OnFinish(); });
        seq->BindSignal(kFinishMarker, [] {});  // only a place to skip to
    } else {
        eng::Log::Warning("cutscene '{}' has no sequence player", gameObject().name());
    }
    m_subs.Add(GameController::triggerEvent, this, &ObjectActions::OnTrigger);
    m_subs.Add(CutSceneController::nextActionEvent, this, &ObjectActions::OnNextAction);
    m_subs.Add(CutSceneController::pauseEvent, this, &ObjectActions::OnPause);
    m_subs.Add(CutSceneController::activeGroupEvent, this, &ObjectActions::OnActiveGroups);
    m_subs.Add(CutSceneController::beginFinishEvent, this, &ObjectActions::OnBeginFinish);
    m_subs.Add(GameController::ballHurtEvent, this, &ObjectActions::OnBallHurt);
    m_subs.Add(GameController::maskSkipCutsceneClosedEvent, this, &ObjectActions::OnSkip);
    m_subs.Add(CutSceneController::updateSpeedEvent, this, &ObjectActions::OnUpdateSpeed);
}

void ObjectActions::OnDestroy() { m_subs.Clear(); }

// IOpen looks this name up in the played list and OnFinish saves it there, so both must get the
// same string. Renaming the timeline, or the object when the timeline has no name, makes a seen
// cutscene count as new.
std::string ObjectActions::CutsceneName() const {
    const auto* seq = m_sequencePlayer.get();
    if (!seq) return gameObject().name();
    return seq->m_timeline.name.empty() ? gameObject().name() : seq->m_timeline.name;
}

void ObjectActions::OnTrigger(std::string key, bool, eng::GameObject*) {
    // With an empty triggerKey the cutscene can be opened by touch alone.
    if (triggerKey.empty() || key != triggerKey || m_ballDead) return;
    // While it plays, the key opens it once more (bars and input lock again; the sequence plays
    // on and its end gives the input back). Once its closing has begun the sequence is halted or
    // done, and opening it then would leave the ball without input for good.
    if (m_state == State::BeginFinish || m_state == State::Finish) return;
    StartRoutine(IOpen());
}

void ObjectActions::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || m_actived || !other.gameObject().CompareTag("Player")) return;
    // Set before the state check, so the touch is used up even when the key has already opened the
    // cutscene.
    m_actived = true;
    if (m_state != State::None) return;
    StartRoutine(IOpen());
}

eng::Routine ObjectActions::IOpen() {
    // The state stays None until the next frame, so a pause, speed or skip event that comes in
    // between is ignored.
    co_await eng::Wait::NextFrame();
    MainModel::inCutscene = true;
    m_ending = false;
    const auto played = PlayerPrefController::GetAllPlayedCutscene();
    const bool seen = std::find(played.begin(), played.end(), CutsceneName()) != played.end();
    CutSceneController::ActivateFastForward(m_canSkip && seen);
    m_state = State::Begin;
    // With its area off, the ball can't enter it again during the cutscene.
    if (auto* area = GetComponent<eng::Collider2D>()) area->setEnabled(false);
    GameController::ActiveInput(false);
    CutSceneController::DoCutSceneTransition(activeBeginTransition, transitionDuration, false);
    if (stopMusic) SoundManager::MuteMusic(true, false);
}

void ObjectActions::OnNextAction() {
    switch (m_state) {
    case State::None: break;
    case State::Begin:
        // IOpen can run a second time while the sequence plays. This flag keeps the
        // nextActionEvent that follows from calling Play again.
        if (!started_) {
            started_ = true;
            if (auto* seq = m_sequencePlayer.get()) seq->Play();
        }
        break;
    case State::BeginFinish: CutSceneController::PauseCutScene(false); break;
    case State::Finish:
        m_subs.Clear();  // nothing more reaches it once it is going
        eng::Destroy(&gameObject());
        GameController::ActiveInput(true);
        GameController::ActivateUI(true);
        if (stopMusic) SoundManager::MuteMusic(false, false);
        break;
    }
}

void ObjectActions::OnPause(bool pause) {
    auto* seq = m_sequencePlayer.get();
    // The hub's events are static and reach each subscribed cutscene, so one that has not opened
    // yet must not react to a pause meant for another.
    if (m_state == State::None || !seq) return;
    if (pause) seq->Pause();
    else seq->Resume();
}

void ObjectActions::OnUpdateSpeed(float value) {
    if (m_state == State::None) return;
    if (auto* seq = m_sequencePlayer.get()) seq->SetSpeed(value);
}

void ObjectActions::OnActiveGroups(bool active, std::vector<std::string> groups) {
    auto* seq = m_sequencePlayer.get();
    if (!seq) return;
    for (const auto& g : groups) seq->MuteGroup(g, !active);
    // A sequence that is not stopped is evaluated at once, so the changed groups show even while
    // it is paused.
    if (seq->state() != eng::PlayState::Stopped) seq->Evaluate();
}

void ObjectActions::OnBeginFinish() {
    // Both the sequence's signal and the hub's beginFinishEvent lead here. The first one moves the
    // state on and the second is dropped.
    if (m_state != State::Begin || m_ending) return;
    m_ending = true;
    // Undoes a fast-forward, so the closing runs at normal speed.
    if (auto* seq = m_sequencePlayer.get()) seq->SetSpeed(1);
    // The state changes before the hub calls below: a nextActionEvent handled while still in Begin
    // would find started_ set and do nothing.
    m_state = State::BeginFinish;
    CutSceneController::PauseCutScene(true);
    CutSceneController::DoCutSceneTransition(activeFinishTransition, transitionDuration, true);
}

// Shared by the normal end and a hurt ball. The HUD, the music and the object's removal wait for
// the next nextActionEvent, which finds the state at Finish.
void ObjectActions::EndSteps() {
    m_state = State::Finish;
    MainModel::inCutscene = false;
    GameController::ActiveInput(true);
    CutSceneController::Finish();
    CutSceneController::ActivateFastForward(false);
}

void ObjectActions::OnFinish() {
    if (!running()) return;
    EndSteps();
    // Saved on this path only. A cutscene cut short by a hurt ball is not recorded, so it doesn't
    // count as seen next time.
    PlayerPrefController::SaveAllPlayedCutscene(CutsceneName());
}

void ObjectActions::OnBallHurt(bool isDead) {
    // Recorded even when no cutscene runs, because OnTrigger refuses the key until the event comes
    // again with false.
    m_ballDead = isDead;
    if (!MainModel::inCutscene || !running()) return;
    // The sequence stops here, so it never reaches its end marker: the end steps run now, or the
    // ball would stay without input.
    if (auto* seq = m_sequencePlayer.get()) seq->Stop();
    EndSteps();
}

std::optional<float> ObjectActions::FinishTime() const {
    const auto* seq = m_sequencePlayer.get();
    if (!seq) return std::nullopt;
    const auto& tracks = seq->m_timeline.tracks;
    // The first match in track order wins, even if a later track has an earlier marker.
    for (std::size_t i = 0; i < tracks.size() && i < 2; ++i)
        for (const auto& m : tracks[i].markers)
            if (m.signal == kFinishMarker) return m.time;
    return std::nullopt;
}

void ObjectActions::OnSkip() {
    if (!running() || m_ending) return;
    auto* seq = m_sequencePlayer.get();
    std::optional<float> at = FinishTime();
    if (!seq || !at) return;
    seq->Pause();
    // Lands just before the marker, so play still runs across it: a marker at 12.5 gives 12.4, and
    // one at 0.05 gives 0 instead of a negative time.
    seq->SetTime(std::max(0.0, static_cast<double>(*at) - 0.1));
    seq->Resume();
}

ENGINE_REGISTER(ObjectActions)
} // namespace game
