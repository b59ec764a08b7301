/*
 * Stateless helpers for contact with a trap: they classify a collider, then pass damage to the hub
 * or a hit to the monster, and leave health alone when no run exists.
 */
#include "objects/HazardRules.h"

#include "core/MainModel.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Message.h"
#include "monsters/base/MonsterWeakPoint.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

namespace game::hazard {

// The order matters: the pointer is tested first, and the collider's object is asked for only when
// the collider still stands.
bool Gone(const eng::Collider2D* c) { return !c || c->destroyed() || c->gameObject().destroyMarked(); }

bool IsBall(const eng::Collider2D& c) { return c.gameObject().CompareTag("Player"); }

bool IsMovingBall(const eng::Collider2D& c) { return IsBall(c) && c.gameObject().GetComponent<PlayerMovement>(); }

int BallHealth() { return MainModel::gameInfo ? MainModel::gameInfo->health : 0; }

void Hurt(int amount) {
    if (MainModel::gameInfo) GameController::UpdateHealth(-amount);
}

void KillBall() {
    // Passed as a change, so health 3 sends -3.
    if (MainModel::gameInfo) GameController::UpdateHealth(-MainModel::gameInfo->health);
}

bool HitWeakPoint(eng::Collider2D& c) {
    auto* wp = c.GetComponent<MonsterWeakPoint>();
    if (!wp) return false;
    wp->OnHit();
    return true;
}

// True says the object carries an ObjectBase, not that something took the message.
bool SendHit(eng::Collider2D& c) {
    eng::GameObject& go = c.gameObject();
    if (!go.GetComponent<ObjectBase>()) return false;
    go.SendMessage("OnHit", &c, eng::SendMessageOptions::DontRequireReceiver);
    return true;
}

eng::Rigidbody2D* BallBody(const eng::Collider2D& c) {
    if (!IsBall(c)) return nullptr;
    // The body may sit on a parent of the collider's object, so the attached one is tried first.
    if (auto* rb = c.attachedRigidbody()) return rb;
    return c.gameObject().GetComponent<eng::Rigidbody2D>();
}

} // namespace game::hazard
