#pragma once
// The mushroom daddy: disguised as a mushroom until its intro, it rolls into a wall, leaps at the
// ball, lands heavily and sits dizzy, the one time the ball can bump a hit point off it. Once down
// to half its hit points it also fires spores after each dizzy spell. The ball passes through its
// body; the body's sensor reports the ball.
#include "bosses/base/ObjectBoss.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"

#include <cstdint>
#include <vector>

namespace game {

class ObjectBossMushroomDaddy : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossMushroomDaddy, ObjectBoss)
    enum class State { None = 0, Moving = 1, Jumping = 2, Shooting = 3, Stun = 4, Dead = 5 };

    static constexpr const char* ANIM_IDLE_MUSHROOM = "idle_mushroom";
    static constexpr const char* ANIM_APPEARANCE = "appearance";
    static constexpr const char* ANIM_STUN = "stun";
    static constexpr const char* ANIM_DIE = "die";
    static constexpr float kJumpHeight = 10;
    static constexpr float kJumpAbove = 2;

    float m_moveSpeed = 3;
    float m_wallCheckDistance = 0.2f;
    std::uint32_t m_groundLayer = 0;
    float m_stunTime = 3;
    eng::Ease m_jumpEase = eng::Ease::OutBack;
    float m_jumpDuration = 1;
    eng::Ref<eng::CircleCollider2D> m_collider;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_fakeGround;
    eng::TemplateRef m_bulletTemplate;
    std::vector<eng::Ref<eng::Transform>> m_shotPoints;

    static void DeclareFields(eng::FieldSet<ObjectBossMushroomDaddy>& f);

    void OnDestroy() override;
    void FixedUpdate() override;

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void Dead() override;

    // The body sensor's forwarded contact.
    void OnBodyContact(eng::Collider2D* other);

    State state() const { return m_state; }
    int direction() const { return m_direction; }
    bool started() const { return m_start; }
    bool landing() const { return m_landing; }

    const eng::MessageTable* Messages() const override;

private:
    eng::Routine IIntro();
    eng::Routine IStun();
    void Roll();
    void Leap();
    void Jump();
    void Stun();
    void Shoot();
    void Spores();
    // After a stun: the roll while it has more than half its hit points, else the spores.
    void Choose();
    void Turn(int direction);
    int TowardBall() const;
    bool WallCheck();
    void LandingCheck();
    void OnAnimComplete(eng::TrackEntry& e);
    void OnAnimEvent(eng::TrackEntry& e, const eng::SkeletonEvent& ev);
    float Radius() const;

    bool m_start = false;
    eng::Vec3 m_baseScale{1, 1, 1};
    bool m_isWalled = false;
    State m_state = State::None;
    int m_direction = 1;
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_landing = true;
    eng::Tween m_jump;
};

} // namespace game
