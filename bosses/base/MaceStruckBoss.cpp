/*
 * Turns collision and trigger contacts into mace blows and restarts the boss's walk after a pause.
 * Both kinds of contact feed the same m_blows, so a head touching a solid and a trigger collider
 * together gives one OnMaceBlow.
 */
#include "bosses/base/MaceStruckBoss.h"

namespace game {

void MaceStruckBoss::OnDestroy() {
    ObjectBoss::OnDestroy();
    m_blows.Clear();
}

void MaceStruckBoss::StartBoss() {
    m_start = true;
    MoveHorizontal(static_cast<int>(transform().localScale().x) < 0 ? -1 : 1);
}

void MaceStruckBoss::ResumeMoveLater() {
    // Ends a pause still running, so a second blow starts the full pause again and one resume is
    // pending.
    m_resume.Stop();
    m_resume = StartRoutine(IDelayResumeMove());
}

eng::Routine MaceStruckBoss::IDelayResumeMove() {
    co_await eng::Wait::Seconds(kBlowPause);
    // The direction is read after the pause, so a change made meanwhile counts.
    MoveHorizontal(m_moveDirection);
}

void MaceStruckBoss::OnCollisionEnter2D(eng::Collision2D& c) {
    if (eng::Collider2D* other = c.collider(); other && m_blows.Enter(*other)) OnMaceBlow();
}

void MaceStruckBoss::OnCollisionExit2D(eng::Collision2D& c) {
    if (eng::Collider2D* other = c.collider()) m_blows.Exit(*other);
}

void MaceStruckBoss::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_blows.Enter(other)) OnMaceBlow();
}

void MaceStruckBoss::OnTriggerExit2D(eng::Collider2D& other) { m_blows.Exit(other); }

} // namespace game
