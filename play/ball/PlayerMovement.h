#pragma once
// Moves the player's ball: held direction into torque and a smoothed horizontal speed, the ground
// and wall checks, the jump, and the toolbox level objects use to change how the ball moves.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

class PlayerView;

// Something that trails the ball (keys, energy beans, the heart of the passive skill).
class ObjectFollowable : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(ObjectFollowable, eng::Behaviour)
    int index = 0;  // 1-based place behind the ball
};

class PlayerMovement : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PlayerMovement, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<PlayerMovement>& f);

    static constexpr float M_GROUNDED_RAY_CAST_DISTANCE = 0.2f;
    static constexpr float M_MOVEMENT_SMOOTHING = 3.0f;
    static constexpr float M_TORQUE_SMOOTHING = 6.0f;

    // Authored.
    float m_torqueSpeed = 20;
    float m_moveSpeed = 8;
    float m_jumpSpeed = 30;
    std::uint32_t m_groundLayer = 0;
    std::uint32_t m_wallLayer = 0;
    eng::Ref<eng::Rigidbody2D> playerRigidbody;
    eng::Event<> m_jumpEvent;
    float m_maxVelocityY = 20;

    // Read by level objects.
    bool m_activeTorque = true;
    bool m_canCheckWall = true;

    // Moves the passive-skill trail along when the ball changes parent; the pets install it.
    static inline std::function<void(eng::GameObject& ball, eng::Transform* parent)> changeParentHook;

    bool m_activeMoveInput() const { return m_inputMove != 0; }
    bool isGrounded() const { return m_isGrounded; }
    bool isWalled() const { return m_isWalled; }
    bool isFalling() const { return m_isFalling; }
    int faceDirection() const { return m_faceDirection; }
    void setFaceDirection(int d) { m_faceDirection = d; }
    bool isDead() const { return m_dead; }
    float moveSpeed() const { return m_moveSpeed; }
    float jumpSpeed() const { return m_jumpSpeed; }
    float baseMoveSpeed() const { return m_baseMoveSpeed; }
    void setMoveSpeed(float s) { m_moveSpeed = s; }
    eng::Transform* firstParent() const { return m_firstParent.get(); }
    bool IsInLuma() const { return m_isInLuma; }
    void setIsInLuma(bool value);
    bool activeJump() const { return m_activeJump; }
    bool activeMove() const { return m_activeMove; }
    int inputMove() const { return m_inputMove; }
    float currentTorque() const { return m_currentTorque; }
    bool weightLess() const { return m_weightLess; }
    eng::Rigidbody2D* curentBoxObject() const { return m_curentBoxObject.get(); }

    void KinematicBody(bool resetRotation);
    void DynamicBody();
    void AddSpringForce(eng::Vec2 force);
    void SetTrigger(bool toTrigger);
    void FreezePosition();
    void UnFreeze();
    void ActiveMove(bool active) { m_activeMove = active; }
    void ActiveJump(bool active) { m_activeJump = active; }
    void ActiveTorque(bool active) { m_activeTorque = active; }
    void SetWallCheck(bool hasCheck) { m_canCheckWall = hasCheck; }
    void ImproveWallCheckDistance(float value, eng::Vec2 canonDir);
    void UpdateMoveSpeed(float ratio) { m_moveSpeed = m_baseMoveSpeed * ratio; }
    void ResetMoveSpeed() { m_moveSpeed = m_baseMoveSpeed; }
    void UpdateJumpSpeed(float ratio) { m_jumpSpeed = m_baseJumpSpeed * ratio; }
    void ResetJumpSpeed() { m_jumpSpeed = m_baseJumpSpeed; }
    void BuffMoveLeft(float ratio) { m_moveLeftBuff = ratio; }
    void BuffMoveRight(float ratio) { m_moveRightBuff = ratio; }
    void ResetMove() { m_moveLeftBuff = m_moveRightBuff = 1; }
    // `zone`: the weightless zone asking; the ball stays weightless while any zone it is in still holds it.
    void SetWeightLess(bool active, bool slowerMove, bool slowerJump, float jumpSpeedRatio, eng::Component* zone);
    void BodyShoot();
    void ResetBodyShoot();
    void AddColliderBodyModeMega();
    void SetParent(eng::Transform* parent);
    void Hyposis(eng::Transform* hypnotist, float impactTime);
    // The followers still in the level, first behind the ball first.
    std::vector<ObjectFollowable*> GetAllFollowingObject() const { return eng::LiveOf(m_followingObjects); }
    void AddFollowingObject(ObjectFollowable* child);
    void RemoveFollowingObject(ObjectFollowable* childToRemove);
    void VibrateCameraY();

    // Input and hub handlers.
    virtual void OnMoveLeft();
    virtual void OnMoveRight();
    virtual void OnJump();
    void OnReleaseMove();
    void Stop(bool isFinish);
    void Resume();
    void OnBossAppear();
    void OnActiveInput(bool active);
    void OnLuckyChestComplete();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // The ground check on its own (the jump runs it first as well).
    void GroundCheck();
    void WallCheck();

protected:
    // Whether this ball reports its ground height to the camera (a ball not steered does not).
    virtual bool SteersCamera() const { return true; }

private:
    void Move(float dt);
    void LockRotate();
    void UnlockRotate();
    float GroundCastRadius() const;
    bool IsBig() const;
    eng::Routine IJumpRearm(float wait);
    eng::Routine ILockRotate();
    eng::Routine IHyposis(eng::Vec3 hypnotistPos, float impactTime);
    eng::Routine IBossAppear();

    eng::Ref<eng::CircleCollider2D> m_collider;
    eng::Ref<eng::Rigidbody2D> m_curentBoxObject;
    float m_baseMass = 1;
    float m_lastPosY = 0;
    float m_moveLeftBuff = 1, m_moveRightBuff = 1;
    float m_currentTorque = 0;
    eng::Vec3 m_velocity;
    int m_inputMove = 0;
    int m_faceDirection = 0;
    bool m_isGrounded = false, m_isWalled = false, m_isFalling = false;
    bool m_activeJump = true;
    bool m_dead = false;
    bool m_activeMove = true;
    bool m_lockRotate = false;
    float m_bonusWallCheckDistance = 0;
    eng::Vec2 m_wallCheckDirectionBonus;
    bool m_isInLuma = false;
    bool m_weightLess = false;
    std::vector<eng::Ref<ObjectFollowable>> m_followingObjects;
    std::vector<eng::Ref<eng::Component>> m_weightLessZones;
    eng::Ref<eng::Transform> m_firstParent, m_parent;
    eng::RoutineHandle m_jumpTimer, m_rotateTimer;
    float m_baseMoveSpeed = 8, m_baseJumpSpeed = 30;
    eng::Subscriptions m_subs;
};

} // namespace game
