#pragma once
// A sound played while the ball is in an area, or from a trigger key's true to its false, a set
// number of plays per start and a set number of starts.
#include "core/AudioHelper.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

#include <string>

namespace game {

class ObjectTriggerSound : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTriggerSound, eng::Behaviour)
    enum class SoundType { Sound2D = 0, Sound3D = 1 };
    enum class ActiveType { Area = 0, Trigger = 1 };
    enum class State { Unknown = 0, On = 1, Off = 2 };

    SoundType m_soundType = SoundType::Sound2D;
    ActiveType m_active = ActiveType::Area;
    std::string m_keyTrigger;
    eng::Ref<eng::BoxCollider2D> m_areaCollider;
    eng::AudioClipRef m_audioClip;
    int m_activeCount = -1;
    int m_loopSoundCount = -1;
    float m_timeDelayLoopSound = 0;
    float m_radius = 10;
    float m_lenghtSec = 0;
    int m_count = 0;
    State m_currentState = State::Unknown;
    eng::Ref<AudioHelper> m_sound;

    static void DeclareFields(eng::FieldSet<ObjectTriggerSound>& f) {
        ENGINE_FIELDS(f, m_soundType, m_active, m_keyTrigger, m_areaCollider, m_audioClip, m_activeCount,
            m_loopSoundCount, m_timeDelayLoopSound, m_radius);
    }
    const eng::MessageTable* Messages() const override;

    void Start() override;
    void OnDestroy() override;
    // Called by the area's relay.
    void OnAreaStay(eng::Collider2D* other);
    void OnAreaExit(eng::Collider2D* other);
    void OnTrigger(std::string key, bool state, eng::GameObject* source);
    void UpdateAreaSound();

private:
    void StartSound();
    void StopSound();
    eng::Routine IPlay();
    eng::RoutineHandle m_soundRoutine;
    eng::Subscriptions m_subs;
};

} // namespace game
