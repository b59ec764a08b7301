#pragma once
// The melee stick fighter: it strikes at once when the ball comes close and again every
// `m_timeAttack` seconds while the ball stays.
#include "engine/assets/Fields.h"
#include "monsters/MonsterStickFighter.h"

namespace game {

class ObjectStick1 : public MonsterStickFighter {
public:
    ENGINE_COMPONENT(ObjectStick1, MonsterStickFighter)
    using State = MonsterStickFighter::State;
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_DEAD = "dead";
    static constexpr const char* ANIM_RUN = "run";
    static constexpr const char* ANIM_ATTACK = "attack2";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_WALK = "run";
    float m_timeAttack = 2;
    eng::AudioClipRef m_audioAttack;

    static void DeclareFields(eng::FieldSet<ObjectStick1>& f) {
        ENGINE_FIELDS(f, m_timeAttack, m_audioAttack);
    }
    void Attack(int direction);
    void EnterAttack(int direction) override { Attack(direction); }
    void LeaveAttack() override;

protected:
    const char* WalkAnim() const override { return ANIM_WALK; }
    const char* DeadAnim() const override { return ANIM_DEAD; }
    bool LogsResume() const override { return true; }
    void OnComplete(eng::TrackEntry& e) override;

private:
    eng::Routine ScheduleAttack();
};

} // namespace game
