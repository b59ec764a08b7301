#pragma once
// The underground boss: from a fixed start point it fires aimed bullets twice, then runs down to
// the ground below its start, gathers three bullets that it carries round itself, runs to one
// wall and back to the other, and returns home at double speed to begin again. The ball hurts
// it on its head and is hurt by its body; a hit breaks off the cycle: the carried bullets burst
// and the boss runs home.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

#include <vector>

namespace game {

class ObjectEnemyBullet;

class ObjectBossUnderground : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossUnderground, ObjectBoss)

    enum class MoveState { Horizontal = 0, Custom = 1 };
    static constexpr float kArrival = 0.3f;

    float m_moveSpeed = 5;
    float m_bulletSpeed = 6;
    float m_circularBulletRadius = 3;
    float m_firstSkillDuration = 2;
    float m_wallCheckDistance = 5;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::TemplateRef m_bullet;
    eng::TemplateRef m_bulletIgnoreGround;
    eng::Ref<eng::GameObject> m_head, m_body;
    eng::Ref<eng::Transform> m_shotPoint;
    eng::Ref<eng::Transform> m_objectRotate;
    eng::AudioClipRef m_audioShot, m_audioDead, m_audioEnergyCharge;

    static void DeclareFields(eng::FieldSet<ObjectBossUnderground>& f);

    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;
    void StartBoss() override;

    // Contacts of the head and body triggers, through the template's relays.
    void HeadOnHit(eng::Collider2D* other);
    void BodyOnHit(eng::Collider2D* other);
    const eng::MessageTable* Messages() const override;

    bool started() const { return m_start; }
    bool moving() const { return m_moving; }
    bool hitting() const { return m_hitting; }
    MoveState moveState() const { return m_moveState; }
    int direction() const { return m_direction; }
    eng::Vec2 startPos() const { return m_startPos; }
    eng::Vec2 groundPos() const { return m_groundPos; }
    int firstSkillCounter() const { return m_firstSkillCounter; }
    // The carried bullets still there.
    int carried() const;
    bool homeward() const { return m_moving && m_goal == Goal::Start; }

private:
    // What a run to a point is for: the ground point starts the second skill, the start point
    // the cycle again. Kept apart from the points themselves, which may coincide.
    enum class Goal { None, Ground, Start };
    void ScheduleFirstSkill();
    eng::Routine IScheduleFirstSkill();
    void FirstSkill();
    void SecondSkill();
    void Shoot(eng::Vec2 direction);
    void ShootCircular();
    void DestroyAllBullet();
    void Move(MoveState state, Goal goal = Goal::None);
    void UpdateDirection(int value);
    void OnAnimComplete(const std::string& anim);
    void OnAnimEvent(const std::string& anim);
    void PushBall(const eng::Collider2D& other);
    void SetParts(bool on);
    eng::Routine IAppear();

    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    int m_direction = 1;
    bool m_moving = false;
    bool m_hitting = false;
    bool m_isWalled = false;
    eng::Vec2 m_startPos{0, 0};
    std::vector<eng::Ref<ObjectEnemyBullet>> m_bullets;
    eng::Vec2 m_groundPos{0, 0};
    MoveState m_moveState = MoveState::Horizontal;
    Goal m_goal = Goal::None;
    eng::Vec2 m_customMoveDestination{0, 0};
    eng::Vec2 m_customMoveDirection{0, 0};
    int m_firstSkillCounter = 0;
    int m_secondSkillCounter = 0;
    bool m_dying = false;
};

} // namespace game
