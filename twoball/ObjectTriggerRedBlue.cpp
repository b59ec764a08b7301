/*
 * Fires a key when enough accepted balls overlap the zone at once. Each entry recounts from a
 * fresh overlap query, so balls that left need no tracking.
 */
#include "twoball/ObjectTriggerRedBlue.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <algorithm>

namespace game {

bool ObjectTriggerRedBlue::Accepts(PlayerType type) const {
    return std::find(m_acceptables.begin(), m_acceptables.end(), type) != m_acceptables.end();
}

void ObjectTriggerRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop) return;
    PlayerViewRedBlue* ball = PlayerViewRedBlue::BallOf(other);
    if (!ball || !Accepts(ball->playerType)) return;
    m_ballCount = 0;
    m_overlapColliders.clear();
    eng::Physics2D::OverlapCollider(m_collider.get(), eng::ContactFilter2D::NoFilter(), m_overlapColliders);
    for (eng::Collider2D* c : m_overlapColliders) {
        auto* inside = c ? c->gameObject().GetComponent<PlayerViewRedBlue>() : nullptr;
        if (inside && Accepts(inside->playerType)) ++m_ballCount;
    }
    // With Red and Blue listed, Red alone counts 1 and nothing happens; Blue entering while Red is
    // inside counts 2 and fires.
    if (m_ballCount != static_cast<int>(m_acceptables.size())) return;
    // Blocks another entry that may come before the object is gone.
    m_stop = true;
    GameController::DoTrigger(m_key, m_value, nullptr);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectTriggerRedBlue)
} // namespace game
