#pragma once
// The flower pet: found in a level, it follows the ball from then on, grows with water drops and,
// fully grown, carries the ball through the air for a few seconds when tapped. In the Run and Fly
// modes it is the mount the ball rides from the start, steered toward the home by ObjectAutoMove.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Message.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class PlayerMovement;

class ObjectFlowerPet final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlowerPet, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectFlowerPet>& f);
    const eng::MessageTable* Messages() const override;

    enum class BodyState { Idle = 0, Follow = 1, StartCarry = 2, Carry = 3 };
    enum class AnimState { Idle = 0, Move = 1, Jump = 2 };

    static constexpr int MAX_LEVEL_PET = 4;
    static constexpr float M_WIDTH_PROGRESS = 0.78125f;
    static constexpr float M_MOVEMENT_SMOOTHING = 3.0f;
    static constexpr float M_DEFAULT_RATIO_MOTION = 1.0f;
    static constexpr int M_LIMIT_IGRONE_OBJECT = 10;
    static constexpr const char* ANIM_DEAD = "dead";
    static constexpr const char* ANIM_FLY = "fly";
    static constexpr const char* ANIM_IDLE = "idle_";
    static constexpr const char* ANIM_JUMP = "jump_";
    static constexpr const char* ANIM_RUN = "run_";
    // The key that flies the ball on a grown pet, beside a tap on it.
    static constexpr const char* KEY_FLY = "F";

    // A flight was cut short by the ball turning into Dez Ezur.
    static inline bool forceStopFly = false;

    // Authored.
    float m_flyTime = 5;
    eng::Vec2 m_movementSpeed{2, 2};
    std::uint32_t m_groundLayer = 0, m_ignoreLayer = 0;
    eng::Vec3 m_offset{1, 2, 0};
    float m_downSpeedRatio = 0.25f;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::Transform> m_center;
    eng::Ref<eng::GameObject> m_collectArea, m_objectWater, m_cooldownSpeedUp;
    eng::AudioClipRef m_audioCollect, m_audioGrowup, m_audioJump;
    std::vector<eng::Ref<eng::GameObject>> m_passiveSkillTrails;
    std::vector<std::string> m_idleAnimations, m_transformAnimations;

    // Read by tests and the level play.
    BodyState state() const { return m_currentState; }
    AnimState animState() const { return m_animState; }
    bool active() const { return m_active; }
    bool hasCarry() const { return m_hasCarry; }
    bool hasMode() const { return m_hasMode; }
    bool hasTutorial() const { return m_hasTutorial; }
    bool stopped() const { return m_stop; }
    bool activeJump() const { return m_activeJump; }
    eng::Vec2 moveDirection() const { return m_moveDirection; }
    eng::Vec2 baseVelocity() const { return {m_baseVelocityX, m_baseVelocityY}; }
    float speedUpWidth() const;
    int ignoredCount() const;

    // Messages by name.
    void OnActivePassiveSkills(std::string skill);
    void OnInitFlowerPet(eng::Vec2 movementSpeed);
    void OnCollect(eng::Collider2D* other);
    void OnSetUpMode();
    void OnStopMove();
    void OnStartMove();

    // Input actions.
    void OnMoveLeft();
    void OnMoveRight();
    void OnJump();
    void OnReleaseMove();
    void OnReleaseJump();

    // Hub handlers.
    void OnSetupFlowerPet(int age);
    void OnCollectWater(bool hasAnimCollect);
    void OnBallHurt(bool isDead);
    void OnPlayerDezEzur(bool active, std::string, std::string);
    void OnFinish(eng::Vec2 startFinishPoint, eng::Vec2 finishPoint);
    void OnFinishMode(bool completed);
    void OnBeginMode(bool stop);
    void OnSpringPet(eng::Vec2 force);
    void OnGhostImmortal(float velocity, float duration);
    void OnActiveGhostImmortal(float maxVelocity, bool active);
    void OnSlowMotion(float ratioMotion, bool active);

    // A tap on the pet (or the fly key): starts a flight when the pet may carry the ball.
    bool TryStartCarry();
    void GrowUp(bool hasAnimCollect);
    void Reborn();

    // The casts of the flight and the ride.
    bool Grounded() const;
    // Whether the collider's box of `size`, cast from its centre, meets what is not the pet's or the ball's.
    bool CastHitsOther(eng::Vec2 size, eng::Vec2 direction, float distance) const;
    bool Walled() const;
    bool TopHitted() const;
    bool IsFaceWall() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    eng::Routine IResetGhost();
    eng::Routine ICollectWater(int age, bool hasAnimCollect);
    eng::Routine IFly();
    eng::Routine IWaitCheckIgnore();
    eng::Routine IWaitCarryNow();
    eng::Routine IActiveJump();
    eng::Routine IActiveSoundJump();
    void PlayTransform(int age);
    void ActiveTutorial();
    void StartCarry();
    void IgnoreCarry();
    void ClearIgnore();
    void KinematicBody(bool resetRotation);
    void DynamicBody();
    eng::Vec2 Move() const;
    void SteerRide(float direction);
    bool airborneInFly() const;
    void PlayAnim(const std::string& name, bool loop);
    void Play3D(const eng::AudioClipRef& clip);
    std::string Stage5(const char* prefix) const { return std::string(prefix) + "5"; }
    eng::Bounds ColliderBounds() const;
    PlayerMovement* player() const;

    bool m_hasTutorial = false;
    bool m_active = false, m_hasMode = false, m_activeJump = false, m_stop = false, m_hasCarry = false,
         m_hasIgnoreSoundJump = false;
    bool m_flyMode = false;
    float m_baseVelocityX = 2, m_baseVelocityY = 2, m_baseScaleSkeleton = 1, m_baseMass = 1, m_baseGravity = 1;
    int m_sortingGroupOrder = 0, m_indexLayer = 0;
    eng::Ref<PlayerMovement> m_player;
    eng::Vec3 m_followVelocity;
    eng::Vec2 m_carryVelocity;
    BodyState m_currentState = BodyState::Idle;
    eng::Ref<eng::BoxCollider2D> m_riderCollider;  // added when the pet takes the ball for a ride
    AnimState m_animState = AnimState::Idle;
    eng::Vec2 m_moveDirection;
    eng::RoutineHandle m_flyRoutine, m_growUpRoutine, m_jumpTimer, m_soundTimer, m_ignoreRotinue;
    eng::Tween m_playerJumpTween, m_startCarryTween, m_coolDownTweener;
    eng::Ref<eng::ShapeRenderer> m_speedUpProgressRenderer;
    std::array<eng::Ref<eng::Collider2D>, M_LIMIT_IGRONE_OBJECT> m_arrayIgnore;
    eng::Subscriptions m_subs;
};

} // namespace game
