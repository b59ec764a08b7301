#pragma once
// The gunner stick fighter: bursts of fire bullets while the ball is close, a pause after each
// burst, and a new burst after the pause if the ball is still there.
#include "engine/assets/Fields.h"
#include "monsters/MonsterStickFighter.h"

namespace game {

class ObjectStick2 : public MonsterStickFighter {
public:
    ENGINE_COMPONENT(ObjectStick2, MonsterStickFighter)
    using State = MonsterStickFighter::State;
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_DEAD = "die";
    static constexpr const char* ANIM_RUN = "run";
    static constexpr const char* ANIM_ATTACK = "fight_1_mix";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_WALK = "walk";
    int m_healthReduce = 20;  // damage handed to each bullet
    float m_bulletSpeed = 5;
    float m_timeShoot = 2;
    int m_multipleBullet = 1;
    std::string m_bulletName;
    eng::Ref<eng::Transform> m_shootPoint;
    eng::TemplateRef m_bullet;
    eng::AudioClipRef m_audioPistol;
    eng::AudioClipRef m_audioAk47;

    static void DeclareFields(eng::FieldSet<ObjectStick2>& f);
    void Start() override;
    void Attack(int direction, bool automatic);
    void EnterAttack(int direction) override { Attack(direction, false); }
    void LeaveAttack() override;
    eng::GameObject* Shoot();

    int bulletCount() const { return m_bulletCount; }
    bool canAttack() const { return m_canAttack; }
    bool inRange() const { return m_inRange; }

protected:
    const char* WalkAnim() const override { return ANIM_WALK; }
    const char* DeadAnim() const override { return ANIM_DEAD; }
    bool StopsRoutinesAtDeath() const override { return true; }
    void OnComplete(eng::TrackEntry& e) override;

private:
    eng::Routine ScheduleShoot();
    int m_bulletCount = 0;
    bool m_canAttack = true;
    bool m_inRange = false;
};

} // namespace game
