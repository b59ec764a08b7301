/*
 * Strikes in a self-renewing loop: Attack starts ScheduleAttack, which waits m_timeAttack seconds
 * and calls Attack again, until LeaveAttack stops the routine or the fighter is dead.
 */
#include "monsters/ObjectStick1.h"

namespace game {

void ObjectStick1::Attack(int direction) {
    if (!isDead()) Face(direction);
    if (m_state == State::Attack || isDead()) return;
    Play3D(m_audioAttack, 10, transform().position().xy());
    PlayAttack(ANIM_ATTACK);
    StartRoutine(ScheduleAttack());
}

eng::Routine ObjectStick1::ScheduleAttack() {
    if (eng::AnimationState* a = Anim()) a->SetAnimation(0, ANIM_IDLE, true);
    co_await eng::Wait::Seconds(m_timeAttack);
    // Attack returns early in the Attack state, so without this reset the loop would end here.
    m_state = State::Idle;
    Attack(m_direction);
}

void ObjectStick1::LeaveAttack() {
    StopAllRoutines();
    Idle();
}

void ObjectStick1::OnComplete(eng::TrackEntry& e) {
    if (e.animationName() == ANIM_ATTACK && !isDead()) EmptyTrack1();
    else if (e.animationName() == ANIM_HIT) Idle();
}

ENGINE_REGISTER(ObjectStick1)
} // namespace game
