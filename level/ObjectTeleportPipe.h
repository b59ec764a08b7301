#pragma once
// The teleport pipe: a tube with a gate at each end. A ball that rolls into a gate is hidden,
// carried along the tube's line by a marker and let out at the other gate; it cannot be hurt while
// it travels. The pipe stays busy until the ball has left the exit gate, so it is not swallowed
// again at once. The teleport mask sends the ball to a fixed place behind a closing screen.
#include "core/AudioHelper.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "level/base/CarriedBall.h"

#include <vector>

namespace game {

class ObjectTeleportPipe : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTeleportPipe, eng::Behaviour)
    float m_speed = 3;
    float m_moveTime = 3;
    eng::Ease m_ease = eng::Ease::Linear;
    float m_delayMoveTime = 1;
    std::vector<eng::Ref<eng::Transform>> m_destinations;
    eng::Ref<eng::Transform> m_firstGate, m_secondGate;
    eng::Ref<eng::EdgeCollider2D> m_pipeCollider;
    eng::TemplateRef m_smokeEffect;
    eng::Ref<eng::GameObject> m_charEffect;
    eng::AudioClipRef m_audioBallIn, m_audioMoving;
    std::vector<eng::Vec3> m_path, m_reversePath;
    int m_destinationIndex = 0;
    float m_distance = 0;

    static void DeclareFields(eng::FieldSet<ObjectTeleportPipe>& f);
    const eng::MessageTable* Messages() const override;

    void PlayerInFirstGate(eng::Collider2D* other) { Enter(other, m_firstGate.get(), 1, m_path); }
    void PlayerInSecondGate(eng::Collider2D* other) { Enter(other, m_secondGate.get(), 0, m_reversePath); }
    void PlayerOutFirstGate() { Leave(0); }
    void PlayerOutSecondGate() { Leave(1); }

    bool busy() const { return m_ball.holding(); }
    PlayerView* player() const { return m_ball.view(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Enter(eng::Collider2D* other, eng::Transform* gate, int exitIndex, const std::vector<eng::Vec3>& path);
    void Leave(int gateIndex);
    bool CatchPlayer(eng::Collider2D& other);
    void Move(const std::vector<eng::Vec3>& path);
    void MoveComplete(const std::vector<eng::Vec3>& path);
    void ReleasePlayer();
    void Smoking(float x, float y);
    void PlaySoundMove();
    void StopSoundMove();
    CarriedBall m_ball;
    eng::Tween m_travel;
    eng::Ref<AudioHelper> m_soundMoving;
    eng::Subscriptions m_subs;
};

class ObjectTeleportMask : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTeleportMask, eng::Behaviour)
    static constexpr float kRearmTime = 2;
    eng::Vec3 m_destination;
    bool m_hasDestroy = true;

    static void DeclareFields(eng::FieldSet<ObjectTeleportMask>& f) {
        ENGINE_FIELDS(f, m_destination, m_hasDestroy);
    }

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine IReactive();
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::RoutineHandle m_reactiveRoutine;
    eng::Subscriptions m_subs;
};

} // namespace game
