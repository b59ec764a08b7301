/*
 * Adds weightless entries to the ball as it crosses the outer and inner boxes, and takes them all
 * back when it leaves or the zone is destroyed. The outer trigger arrives directly and the inner
 * one through messages, and both go through Enter, which keeps the count.
 */
#include "objects/ObjectWeightLessZone.h"

#include "engine/scene/GameObject.h"
#include "play/ball/PlayerMovement.h"

namespace game {

const eng::MessageTable* ObjectWeightLessZone::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectWeightLessZone>(
        {{"InnerEnter", &ObjectWeightLessZone::InnerEnter}, {"InnerExit", &ObjectWeightLessZone::InnerExit}});
    return &t;
}

void ObjectWeightLessZone::Awake() {
    // The padding is the total per axis: 6 less 1 leaves 5, half a unit on each side when the
    // boxes share a centre.
    m_innerSize = m_outerSize - m_padding;
    if (auto* c = m_innerCollider.get()) c->size = m_innerSize;
    if (auto* c = m_outerCollider.get()) c->size = m_outerSize;
    if (auto* s = m_uiTest.get()) s->m_size = m_outerSize;
    UpdateEffectArea();
}

void ObjectWeightLessZone::UpdateEffectArea() {
    if (auto* s = m_bg.get()) s->m_size = m_outerSize;
    for (auto* ps : {m_blingParticle.get(), m_starParticle.get(), m_squareParticle.get()})
        if (ps) ps->m_shape.boxSize = m_outerSize;
}

// A zone that goes away with the ball inside takes its entries with it.
void ObjectWeightLessZone::OnDestroy() { ReleaseAll(); }

PlayerMovement* ObjectWeightLessZone::Ball(eng::Collider2D* other) const {
    if (!other || other->destroyed()) return nullptr;
    return other->gameObject().GetComponent<PlayerMovement>();
}

void ObjectWeightLessZone::Enter(PlayerMovement& ball, bool slowerJump, float ratio) {
    // The zone tracks one ball at a time, so the previous ball's entries are returned before the
    // count starts for a new one.
    if (m_ball.get() != &ball) {
        ReleaseAll();
        m_ball = &ball;
    }
    ball.SetWeightLess(true, true, slowerJump, ratio, this);
    ++m_entries;
}

void ObjectWeightLessZone::ReleaseAll() {
    PlayerMovement* ball = m_ball.get();
    int n = m_entries;
    // Count and ball are cleared before the calls below, so a second release finds nothing to
    // return.
    m_entries = 0;
    m_ball.reset();
    if (!ball) return;
    // One call per entry: entering the zone, then the inner box, then leaving the inner box makes
    // three.
    for (int i = 0; i < n; ++i) ball->SetWeightLess(false, false, false, m_jumpSpeedRatio, this);
}

void ObjectWeightLessZone::OnTriggerEnter2D(eng::Collider2D& other) {
    if (PlayerMovement* ball = Ball(&other)) Enter(*ball, true, m_jumpSpeedRatio);
}

void ObjectWeightLessZone::OnTriggerExit2D(eng::Collider2D& other) {
    if (PlayerMovement* ball = Ball(&other); ball && ball == m_ball.get()) ReleaseAll();
}

void ObjectWeightLessZone::InnerEnter(eng::Collider2D* other) {
    PlayerMovement* ball = Ball(other);
    // Only a ball that is inside the zone; a late inner contact after the exit adds nothing.
    if (ball && ball == m_ball.get() && m_entries > 0) Enter(*ball, true, 0);
}

void ObjectWeightLessZone::InnerExit(eng::Collider2D* other) {
    PlayerMovement* ball = Ball(other);
    // Leaving the inner box adds a further entry with slowerJump off instead of removing the inner
    // one.
    if (ball && ball == m_ball.get() && m_entries > 0) Enter(*ball, false, 0);
}

ENGINE_REGISTER(ObjectWeightLessZone)
} // namespace game
