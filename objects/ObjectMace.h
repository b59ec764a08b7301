#pragma once
// A dropping mace: its head hangs over the ground and drops when the ball comes under it (or at a
// trigger key), stays down a while and rises again; it drops again while the ball stays in its
// zone. The head (ObjectMaceChild) hurts.
#include "core/AudioHelper.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

class ObjectMace : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMace, eng::Behaviour)
    float m_timeWaitStart = 2;
    float m_timeMove = 2;
    float m_timeWaitEnd = 2;  // below 0: the head stays down after its first drop
    std::string m_triggerKey;
    eng::Ease m_ease = eng::Ease::Unset;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<eng::ShapeRenderer> m_line;
    std::uint32_t m_layer = 0;
    eng::AudioClipRef m_audioOpen, m_audioActive;
    bool m_alwaysShake = false;

    eng::Vec2 m_startPos, m_endPos;
    eng::Tween m_tween;
    bool m_shake = false;
    eng::Ref<AudioHelper> m_sound;
    float m_range = 0;
    bool m_stop = false;
    eng::Tween m_hShakeTween;
    bool m_activeByTrigger = false;

    static void DeclareFields(eng::FieldSet<ObjectMace>& f);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

    // Without ground under the head the mace cannot know where to drop: it stays put.
    bool broken() const { return m_broken; }

private:
    eng::Routine WaitStart();
    eng::Routine WaitEnd();
    void Move();
    void OnBottom();
    void OnTop();
    void StartTravelSound();
    void StopTravelSound();
    eng::BoxCollider2D* Zone() const { return gameObject().GetComponent<eng::BoxCollider2D>(); }
    eng::Subscriptions m_subs;
    bool m_broken = false;
};

} // namespace game
