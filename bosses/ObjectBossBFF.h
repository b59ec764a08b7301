#pragma once
// The BFF: a round boss that rolls from wall to wall, bumps each wall with a camera shake, blows a
// heart after each bump (a heart hurts the ball and draws it in for a while), then charges at the
// ball and shouts a blast once the ball is close. Spent after the blast, it stands stunned: only
// then can the ball bump it and take a hit point off it.
#include "bosses/base/ObjectBoss.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"

#include <cstdint>

namespace game {

class AudioHelper;

class ObjectBossBFF : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossBFF, ObjectBoss)
    enum class State { None = 0, Move = 1, Dead = 2, Hit = 3, Stun = 4, Attack = 5 };

    static constexpr const char* ANIM_IDLE = "cutscreen_idle_angry2";
    static constexpr const char* ANIM_SKILL_1 = "cutscreen_kiss";
    static constexpr const char* ANIM_SKILL_2 = "cutscreen_shout";
    static constexpr const char* ANIM_STUN = "cutscreen_stun";
    static constexpr float M_MOVEMENT_SMOOTHING = 3.0f;
    static constexpr float kBlastRadius = 9;
    static constexpr float kBlastTime = 0.6f;

    float m_moveSpeed = 6;
    float m_wallCheckDistance = 0.3f;
    std::uint32_t m_groundLayer = 0;
    float m_stunTime = 3;
    float m_bulletSpeed = 3;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::CircleCollider2D> m_collider;
    eng::Ref<eng::CircleCollider2D> m_skill2;
    eng::Ref<eng::GameObject> m_detectPlayerArea;
    eng::Ref<eng::GameObject> m_body;
    eng::TemplateRef m_heartBullet;
    eng::Ref<eng::GameObject> m_energyPrepare;
    eng::Ref<eng::GameObject> m_energyExplosion;
    eng::AudioClipRef m_audioHitWall, m_audioKiss, m_audioEnergyIn, m_audioSkill2;

    static void DeclareFields(eng::FieldSet<ObjectBossBFF>& f);

    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void Dead() override;

    // The ball came close while the boss charged at it: the shout begins.
    void PlayerDetected();
    // The detection area's forwarded contact: only the ball counts.
    void OnDetectArea(eng::Collider2D* other);

    State state() const { return m_state; }
    int direction() const { return m_direction; }
    int attackCounter() const { return m_attackCounter; }
    bool started() const { return m_start; }
    bool avoidingWall() const { return m_avoidingWall; }
    float blastRadius() const;

    const eng::MessageTable* Messages() const override;

protected:
    // The moments where the BFF and its clone part ways.
    virtual void AfterSecondKiss();
    virtual void AfterBlast();
    virtual void AfterHurtInStun();
    virtual void OnStunBegins() {}

    void Move();
    void Stun();
    void Shout();
    void Attack();
    void Kiss();

    State m_state = State::None;
    int m_direction = 1;
    int m_attackCounter = 0;
    bool m_start = false;

private:
    eng::Routine IIntro();
    eng::Routine IStun();
    bool WallCheck();
    void OnAnimComplete(eng::TrackEntry& e);
    void OnAnimEvent(eng::TrackEntry& e, const eng::SkeletonEvent& ev);
    void ShowDetectArea(bool on);
    void StopSounds();
    static void Stop(eng::Ref<AudioHelper>& sound);

    bool m_isWalled = false;
    eng::Vec2 m_velocity;
    bool m_avoidingWall = false;
    eng::Tween m_spreadTween;
    eng::Ref<AudioHelper> m_soundHit, m_soundHitWall, m_soundKiss, m_soundEnergyIn, m_soundSkill2;
};

} // namespace game
