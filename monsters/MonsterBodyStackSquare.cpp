/*
 * Passes player touches to the square-stack member on the parent and decides whether the ball is
 * pushed away. The choice of hit or attack depends on the ball's state, while the push also
 * depends on the side touched and on the last stack update heard.
 */
#include "monsters/MonsterBodyStackSquare.h"

#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

void MonsterBodyStackSquare::Awake() { m_subs.Add(ObjectStackSquare::onUpdateStack, this, &MonsterBodyStackSquare::OnUpdateStatStack); }

void MonsterBodyStackSquare::Start() {
    if (eng::Transform* p = transform().parent()) m_monsterStackSquare = p->gameObject().GetComponent<ObjectMonsterStackSquare>();
}

void MonsterBodyStackSquare::OnUpdateStatStack(eng::GameObject* stack, bool stat) {
    ObjectMonsterStackSquare* m = m_monsterStackSquare.get();
    ObjectStackSquare* mine = m ? m->stack() : nullptr;
    // The event is shared by all stacks, so updates for other stacks are filtered out.
    if (mine && stack == &mine->gameObject()) m_lastMonsterInStack = stat;
}

MonsterBodyStackSquare::Direction MonsterBodyStackSquare::SideOf(eng::Vec2 body, eng::Vec2 ball) {
    const float dx = body.x - ball.x, dy = body.y - ball.y;
    // The larger gap decides, and a tie counts as vertical. With the body at (0, 0) and the ball
    // at (1, 3), dx is -1 and dy is -3, which gives Top.
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? Direction::Left : Direction::Right;
    return dy > 0 ? Direction::Bottom : Direction::Top;
}

void MonsterBodyStackSquare::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectMonsterStackSquare* m = m_monsterStackSquare.get();
    if (!m || m->isDead() || !other.gameObject().CompareTag("Player")) return;
    auto* move = other.gameObject().GetComponent<PlayerMovement>();
    if (!move) return;
    const Direction side = SideOf(transform().position().xy(), other.transform().position().xy());
    const bool giant = ObjectBase::IsGiant(other.gameObject().GetComponent<PlayerView>());
    // A gold member is hit even by a grounded ball, which then loses no health.
    if (!move->isGrounded() || giant || m->m_isGold) {
        m->gameObject().SendMessage("OnHit", ObjectBase::HitArg(&other));
    } else {
        m->gameObject().SendMessage("OnAttack");
        GameController::UpdateHealth(-1);
    }
    if (m->m_isGold || giant || (side == Direction::Top && !m_lastMonsterInStack)) return;
    ObjectBase::PushBall(move->playerRigidbody.get(), transform().position().xy(), m_ballForce);
}

ENGINE_REGISTER(MonsterBodyStackSquare)
} // namespace game
