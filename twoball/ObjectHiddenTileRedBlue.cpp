/*
 * Fades a tile renderer out when a ball enters the trigger and back in when the last one leaves.
 * No count of balls is kept: each exit asks the physics engine who else overlaps.
 */
#include "twoball/ObjectHiddenTileRedBlue.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <vector>

namespace game {

void ObjectHiddenTileRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (PlayerViewRedBlue::BallOf(other)) FadeTo(0);
}

void ObjectHiddenTileRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    if (!PlayerViewRedBlue::BallOf(other) || AnotherBallInside(other)) return;
    FadeTo(1);
}

// Colliders on the leaving ball's own object are skipped, so it cannot hold the passage open by
// itself.
bool ObjectHiddenTileRedBlue::AnotherBallInside(const eng::Collider2D& leaving) const {
    auto* own = GetComponent<eng::Collider2D>();
    if (!own) return false;
    std::vector<eng::Collider2D*> found;
    eng::Physics2D::OverlapCollider(own, eng::ContactFilter2D::NoFilter(), found);
    for (eng::Collider2D* c : found)
        if (c && &c->gameObject() != &leaving.gameObject() && c->gameObject().GetComponent<PlayerViewRedBlue>()) return true;
    return false;
}

void ObjectHiddenTileRedBlue::FadeTo(float alpha) {
    // The running fade is stopped first, so two tweens never pull at the same alpha.
    m_tweener.Kill();
    if (eng::Renderer* tile = m_tile.get()) m_tweener = eng::DOFade(*tile, alpha, kFadeTime, this);
}

ENGINE_REGISTER(ObjectHiddenTileRedBlue)
} // namespace game
