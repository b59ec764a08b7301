/*
 * Supplies the chase, facing, pause and touch handling that a derived flier calls from its own
 * update. AwakeFlier has to run first, as it records the scale and x that FaceFlight relies on and
 * subscribes to the player events. Touches arrive as messages through BatMessages, and damage from
 * them goes through OnHitCount, which ends in Dead when health runs out.
 */
#include "monsters/MonsterBatFlier.h"

#include "engine/base/Math.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerMovement.h"
#include "monsters/base/MonsterPush.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

const eng::MessageTable* MonsterBatFlier::BatMessages() {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<MonsterBatFlier>({{"OnBodyTriggerEnter2D", &MonsterBatFlier::OnBodyTriggerEnter2D},
                                                             {"OnBodyTriggerExit2D", &MonsterBatFlier::OnBodyTriggerExit2D}});
        // Adds the base class's messages to the two handlers above.
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void MonsterBatFlier::AwakeFlier() {
    m_baseScale = transform().localScale();
    m_lastPosX = transform().position().x;
    m_player = FindPlayer();
    m_subs.Add(GameController::activeDezEzurEvent, this, &MonsterBatFlier::OnPlayerActiveDezEzur);
    m_subs.Add(GameController::stopPlayerEvent, this, &MonsterBatFlier::OnStop);
    m_subs.Add(GameController::resumePlayerEvent, this, &MonsterBatFlier::OnResume);
}

void MonsterBatFlier::Follow(eng::Vec2 target, float smoothTime) {
    const eng::Vec2 at = transform().position().xy();
    // The flier stays on the side it is already on. With m_distance (2, 1) and the target at x 10,
    // it aims for 8 when coming from 4 and for 12 when coming from 15, each time 1 above the
    // target.
    const eng::Vec2 aim{target.x + (target.x > at.x ? -m_distance.x : m_distance.x), target.y + m_distance.y};
    // m_velocity carries the damping from frame to frame, so it must not be reset between calls.
    const eng::Vec2 next = eng::Mathf::SmoothDamp(at, aim, m_velocity, smoothTime, eng::Time::deltaTime());
    transform().setPosition({next.x, next.y, transform().position().z});
}

void MonsterBatFlier::FaceFlight(float smoothTime) {
    if (isDead() || m_ignoreFlip || std::fabs(smoothTime) < 1e-4f) return;
    const float x = transform().position().x;
    // Built from the recorded scale, so repeated calls don't flip it back. Moving left uses that
    // scale; an unchanged x counts as moving right.
    transform().setLocalScale({x < m_lastPosX ? m_baseScale.x : -m_baseScale.x, m_baseScale.y, m_baseScale.z});
    m_lastPosX = x;
}

void MonsterBatFlier::OnBodyTriggerEnter2D(eng::Collider2D* other) {
    if (!other || isDead() || !other->gameObject().CompareTag("Player")) return;
    auto* view = other->gameObject().GetComponent<PlayerView>();
    if (!view) return;
    // Tested before the grounded check, so this form kills from the ground too.
    if (view->DezEzur()) {
        MonsterPush::KnockOff(body(), transform().position().x, other->transform().position().x, m_deadForce);
        OnHitCount(m_currentHp);
        return;
    }
    PlayerMovement* move = view->gameObject().GetComponent<PlayerMovement>();
    if (move && move->isGrounded()) {
        // Returns before the effector is touched, so a harmless flier keeps it on.
        if (m_healthReduce < 1) return;
        if (eng::Effector2D* e = m_bodyEffector.get()) e->setEnabled(false);
        GameController::UpdateHealth(-1);
        return;
    }
    if (eng::Effector2D* e = m_bodyEffector.get()) e->setEnabled(false);
    OnHitCount(1);
}

void MonsterBatFlier::OnBodyTriggerExit2D(eng::Collider2D* other) {
    if (!other || !other->gameObject().CompareTag("Player")) return;
    if (eng::Effector2D* e = m_bodyEffector.get()) e->setEnabled(true);
}

void MonsterBatFlier::OnHitCount(int damage) {
    if (isDead()) return;
    Hurt(damage, "hit");
    // Only the blow that kills goes on to Dead and hides the "top" child.
    if (!isDead()) return;
    Dead();
    if (eng::Transform* top = transform().Find("top")) top->gameObject().SetActive(false);
}

void MonsterBatFlier::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead() || !gameObject().activeInHierarchy()) return;
    MonsterPush::Enable(*this, m_bodyEffector.get(), !isActive);
}

void MonsterBatFlier::OnStop(bool) {
    // Cancels a pending resume, which would otherwise lift this new stop when its second runs out.
    m_resume.Stop();
    m_stop = true;
}

void MonsterBatFlier::OnResume() {
    m_resume.Stop();
    if (gameObject().activeInHierarchy()) m_resume = StartRoutine(IResume());
}

eng::Routine MonsterBatFlier::IResume() {
    co_await eng::Wait::Seconds(1);
    m_stop = false;
}

void MonsterBatFlier::StartBehaviour() {
    ObjectBase::StartBehaviour();
    // A flier that starts while the ball is already giant has missed the event, so it is applied
    // here.
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, "", "");
}

} // namespace game
