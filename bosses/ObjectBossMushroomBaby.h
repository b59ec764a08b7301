#pragma once
// The mushroom baby: disguised as a mushroom until its intro, it runs from wall to wall; after a
// few wall bumps it launches itself into the air and bounces round the arena until it is dizzy.
// Only once it has landed in its dizzy spell can the ball bump a hit point off it. The ball passes
// through its body; the body's sensor reports the ball.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <cstdint>

namespace game {

class ObjectBossMushroomBaby : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossMushroomBaby, ObjectBoss)
    enum class State { None = 0, Moving = 1, Flying = 2, Stun = 3, Dead = 4 };

    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_APPEARANCE = "appearance";
    static constexpr const char* ANIM_DIE = "die";
    static constexpr const char* ANIM_SKILL_1 = "skill_1";
    static constexpr const char* ANIM_SKILL_2_1 = "skill_2_1";
    static constexpr const char* ANIM_SKILL_2_2 = "skill_2_2";
    static constexpr const char* ANIM_STUN = "stun";
    static constexpr const char* ANIM_IDLE_MUSHROOM = "idle_mushroom";

    float m_moveSpeed = 5;
    float m_wallCheckDistance = 0.2f;
    std::uint32_t m_groundLayer = 0;
    float m_stunTime = 3;
    float m_startFlyingForce = 5000;
    int m_maxMoveCount = 2;
    int m_maxBounceCount = 4;
    eng::PhysicsMaterial2D m_bounceMaterial{0.0f, 1.0f};
    float m_maxXVelocity = 30;
    float m_maxYVelocity = 30;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::CircleCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<eng::GameObject> m_smoke;
    eng::Ref<eng::GameObject> m_fakeGround;

    static void DeclareFields(eng::FieldSet<ObjectBossMushroomBaby>& f);

    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void Dead() override;

    // The body sensor's forwarded contact.
    void OnBodyContact(eng::Collider2D* other);
    // A crush or a stomp does nothing to it: only the bump in its dizzy spell counts.
    void OnHit(eng::Collider2D* other) override { (void)other; }

    State state() const { return m_state; }
    int direction() const { return m_direction; }
    bool started() const { return m_start; }
    bool canHit() const { return m_canHit; }
    int bounceCounter() const { return m_bounceCounter; }
    int randAngle() const { return m_randAngle; }

    const eng::MessageTable* Messages() const override;

private:
    eng::Routine IIntro();
    eng::Routine ILaunch();
    eng::Routine IStun();
    void Move();
    void TakeOff();
    void Stun();
    void Turn(int direction);
    int TowardBall() const;
    bool WallCheck();
    float Radius() const;
    eng::Vec2 Capped(eng::Vec2 v) const;
    void OnAnimComplete(eng::TrackEntry& e);

    int m_direction = 1;
    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    bool m_isWalled = false;
    State m_state = State::None;
    int m_changeDirectionCounter = 0;
    int m_bounceCounter = 0;
    int m_randAngle = 0;
    bool m_canHit = false;
    bool m_bouncing = false;
    eng::PhysicsMaterial2D m_plainMaterial;
};

} // namespace game
