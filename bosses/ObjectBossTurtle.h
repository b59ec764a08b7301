#pragma once
// The turtle: a ground boss that fires single bullets ahead of it, then charges from wall to wall;
// the second wall knocks it dizzy, the one time the ball can hurt it, by touching its head. Down to
// half its hit points it fires fans of three bullets instead of the single shots. Outside the
// stun its body pushes the ball away and costs it a health.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"

#include <vector>

namespace game {

class AudioHelper;

class ObjectBossTurtle : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossTurtle, ObjectBoss)
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_DEAD = "dead";
    static constexpr const char* ANIM_HIT_MIX = "hit_stune_mix";
    static constexpr const char* ANIM_ATTACK_1 = "attack_1";
    static constexpr const char* ANIM_ATTACK_2 = "attack_2_view";
    static constexpr const char* ANIM_ATTACK_3_1 = "attack_3_1";
    static constexpr const char* ANIM_ATTACK_3_2_LOOP = "attack_3_2_loop";
    static constexpr const char* ANIM_ATTACK_3_3_STUN = "attack_3_3_stun";
    static constexpr const char* ANIM_ATTACK_3_4_STUN_LOOP = "attack_3_4_stun_loop";
    static constexpr const char* ANIM_ATTACK_3_5_STUN_END = "attack_3_5_stun_end_idle";
    static constexpr float WALL_CHECK_DISTANCE = 0.3f;

    float m_moveSpeed = 5;
    float m_maxShotAngle = 60;
    float m_bulletSpeed = 6;
    float m_stunTime = 5;
    float m_firstSkillDelay = 2;
    float m_skill3PrepareTime = 0.5f;
    eng::Ref<eng::Transform> m_shotPoint;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::TemplateRef m_bullet;
    eng::AudioClipRef m_audioShot, m_audioDead, m_audioSkill3Loop, m_audioStun, m_audioHitWall, m_audioAppear;

    static void DeclareFields(eng::FieldSet<ObjectBossTurtle>& f);

    void OnDestroy() override;
    void FixedUpdate() override;

    void Init() override;
    void OnAppear() override;
    void StartBoss() override;
    void Dead() override;

    // The touches of the body's and the head's sensors.
    void BodyOnHit(eng::Collider2D* other);
    void HeadOnHit(eng::Collider2D* other);

    // The three directions of a fan, facing the boss's way.
    void CalculateShotDirections();
    // One direction for a drawn angle (degrees) and a facing.
    static eng::Vec2 FanDirection(float angle, int direction);

    bool started() const { return m_start; }
    bool stunned() const { return m_isStun; }
    bool moving() const { return m_moving; }
    int direction() const { return m_direction; }
    int wallHits() const { return m_wallHitCounter; }
    const std::vector<eng::Vec2>& shotDirections() const { return m_shotDirections; }

    const eng::MessageTable* Messages() const override;

private:
    eng::Routine IVisible();
    eng::Routine IVibrateCamera();
    eng::Routine IScheduleShot();
    eng::Routine IDelayMove();
    eng::Routine IStun();
    void SecondSkill();
    void ThirdSkill();
    void ShootBullet(eng::Vec2 direction);
    void OnAnimComplete(eng::TrackEntry& e);
    void OnAnimEvent(eng::TrackEntry& e, const eng::SkeletonEvent& ev);
    void PushBall(eng::Collider2D& other);
    void Turn();
    void SetAfterimage(bool on);
    static void Stop(eng::Ref<AudioHelper>& sound);

    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    int m_direction = 1;
    eng::Ref<AudioHelper> m_soundSkill3Loop;
    eng::Ref<AudioHelper> m_soundStun;
    bool m_moving = false;
    int m_skill1Counter = 0;
    int m_skill2Counter = 0;
    int m_wallHitCounter = 0;
    std::vector<eng::Vec2> m_shotDirections;
    bool m_isWalled = false;
    bool m_isStun = false;
    eng::RoutineHandle m_growlRoutine;
};

} // namespace game
