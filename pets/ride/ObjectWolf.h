/*
 * Declares the state and the entry points of a chasing wolf. Animation, chase and body are tracked
 * in three separate enums beside a set of flags, so a jump, a wait and being in the air can each
 * change without the others. Mode handlers and engine callbacks are the public ways in, the steps
 * that move, jump and howl are private, and outside code reads the state through const accessors.
 * The wolf begins held, because m_stop starts true.
 */
#pragma once
// The wolf of the Run and Fly modes: once the chase begins it runs after the ball, jumps what
// stands in its way, waits when it has overtaken its prey, runs slower close to it and catches it
// on contact; a pause freezes it and a 3-second countdown after the pause lets it run on.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/EventList.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace game {

class ObjectWolf final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectWolf, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectWolf>& f);

    static constexpr float TIME_DELAY = 1.0f;
    // Catching lies inside the jump range: at 2.5 from the ball a wolf is within kJumpBallDistance
    // but not yet within kCatchDistance.
    static constexpr float kCatchDistance = 1.75f;
    static constexpr float kJumpBallDistance = 3.0f;
    static constexpr const char* ANIMATION_IDLE = "idle";
    static constexpr const char* ANIMATION_BEGIN = "run_begin";
    static constexpr const char* ANIMATION_RUN = "run";
    static constexpr const char* ANIMATION_JUMP_UP = "jump_up";
    static constexpr const char* ANIMATION_JUMP_DOWN = "jump_down";

    // States and clip names do not pair one to one: Jump is a single state with an up and a down
    // clip, and Stop has no clip name of its own.
    enum class AnimState { Idle = 0, Jump = 1, Move = 2, Begin = 3, Stop = 4 };
    enum class WolfState { Idle = 0, Run = 1, Wait = 2 };
    enum class BodyState { Ground = 0, Air = 1 };

    // Every wolf's ground check, heard by every wolf (a level holds one).
    static inline eng::Event<bool> groundEvent;

    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::Rigidbody2D> m_rigidbody2D;
    float m_maxVelocity = 20;
    float m_maxForceVelocityY = 20;
    float m_rangeSpeedUpWolf = 8;
    // The default is written as a fraction, 0.8, not as 80.
    float m_percentReduceSpeed = 0.8f;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::Collider2D> m_midCollider, m_botCollider;
    // The two materials differ only in their first value, 0 against 1; the second is 0 in both.
    eng::PhysicsMaterial2D m_friction0{0.0f, 0.0f}, m_friction1{1.0f, 0.0f};
    eng::AudioClipRef m_audioWolfHowl, m_audioWolfJump, m_audioLoopWolfGr;
    bool m_loopWolfHowl = false;
    float m_timeWaitWolfHowl = 3;
    float m_soundWolfHowlRadius = 20;
    eng::Ref<eng::Transform> m_target;

    bool stopped() const { return m_stop; }
    bool finished() const { return m_finish; }
    bool over() const { return m_over; }
    bool grounded() const { return m_isGrounded; }
    float velocity() const { return m_velocity; }
    float direction() const { return m_direction; }
    WolfState wolfState() const { return m_wolfState; }
    AnimState animState() const { return m_animState; }
    BodyState bodyState() const { return m_bodyState; }
    int jumps() const { return m_jumps; }

    void OnReadyMode();
    // The argument says whether to stop, not whether to begin: false is the value that releases
    // the wolf.
    void OnBeginMode(bool stop) { m_stop = stop; }
    void OnFailMission();
    void OnCompleteMission();
    void OnFinish(eng::Vec2 startFinishPoint, eng::Vec2 finishPoint);
    void OnOpenPopup(PopupType type, bool playAnim);
    void OnClosePopup(PopupType type);
    void OnGround(bool grounded);
    void OnHit();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    // Solid contacts arrive here and trigger overlaps in the next callback, so a rule about
    // touching has to hold for both.
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine IStart();
    eng::Routine ICooldownStart();
    eng::Routine IWolfHowl();
    void OnComplete(eng::TrackEntry& entry);
    void WaitPrey();
    void Lock();
    void Unlock();
    void WolfMoveWithAI(float direction);
    void MoveWolf(float direction);
    void JumpWolf();
    void CheckGrounded();
    void Howl();
    void Touch(eng::GameObject* other);
    bool IsOwn(const eng::Collider2D* c) const;
    void SetMaterial(const eng::PhysicsMaterial2D& m);
    void PlayAnim(const char* name, bool loop);
    float DistanceToBall() const;

    AnimState m_animState = AnimState::Idle;
    WolfState m_wolfState = WolfState::Idle;
    BodyState m_bodyState = BodyState::Ground;
    bool m_isGrounded = false, m_finish = false, m_stop = true, m_keepMove = false, m_over = false;
    // m_velocity starts at the same 20 as m_maxVelocity, but the two are separate: another maximum
    // does not move this starting value.
    float m_direction = 1, m_velocity = 20;
    double m_timeWait = 0;
    int m_jumps = 0;
    eng::PhysicsMaterial2D m_material;  // worn by the solid colliders once m_materialSet
    // A material has no empty value, so this flag tells "none applied yet" from a material equal
    // to the default.
    bool m_materialSet = false;
    eng::RoutineHandle m_wolfHowRotine, m_cooldown;
    eng::Subscriptions m_subs;
};

} // namespace game
