#pragma once
// A cutscene of the level: takes the ball's input, closes the letterbox, silences the music and
// plays its sequence step by step as the cutscene hub answers; at the end input, HUD and music
// come back and the object removes itself. A cutscene seen before may be skipped.
#include "engine/anim/Cutscene.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class ObjectActions : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectActions, eng::Behaviour)
    enum class State { None = 0, Begin = 1, BeginFinish = 2, Finish = 3 };
    static constexpr const char* kFinishMarker = "cutscene-finish";

    std::string triggerKey;
    float transitionDuration = 2;
    bool activeBeginTransition = true;
    bool activeFinishTransition = true;
    bool stopMusic = true;
    bool m_canSkip = false;
    eng::Ref<eng::CutscenePlayer> m_sequencePlayer;
    State m_state = State::None;
    bool m_ballDead = false;
    bool m_ending = false;
    bool m_actived = false;

    static void DeclareFields(eng::FieldSet<ObjectActions>& f) {
        ENGINE_FIELDS(f, triggerKey, transitionDuration, activeBeginTransition, activeFinishTransition, stopMusic,
            m_canSkip);
    }
    const eng::MessageTable* Messages() const override;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void OnNextAction();
    void OnPause(bool pause);
    void OnUpdateSpeed(float value);
    void OnActiveGroups(bool active, std::vector<std::string> groups);
    void OnBeginFinish();
    void OnFinish();
    void OnBallHurt(bool isDead);
    void OnSkip();

    // The name that identifies the cutscene in the played list.
    std::string CutsceneName() const;
    // When the sequence's finish marker is (first two tracks), if it has one.
    std::optional<float> FinishTime() const;
    bool running() const { return m_state != State::None && m_state != State::Finish; }

private:
    eng::Routine IOpen();
    void EndSteps();
    bool started_ = false;
    eng::Subscriptions m_subs;
};

} // namespace game
