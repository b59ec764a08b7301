/*
 * Switches the ball between free and carried by changing its trigger, body type, mark and parent
 * together. Capture stores the view in m_view, and the later calls find the movement through it,
 * so they do little or nothing once the ball is gone. A ball released with keep is still held but
 * no longer carried, and ReleaseOnDeath uses that difference to choose between Release and
 * HandBack.
 */
#include "level/base/CarriedBall.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

PlayerView* CarriedBall::Eligible(const eng::Collider2D& other, bool refuseCarried) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return nullptr;
    auto* view = other.gameObject().GetComponent<PlayerView>();
    if (!view || view->DezEzur()) return nullptr;
    PlayerMovement* move = view->GetComponent<PlayerMovement>();
    if (!move || (refuseCarried && move->IsInLuma())) return nullptr;
    return view;
}

PlayerView* CarriedBall::view() const { return m_view.get(); }

PlayerMovement* CarriedBall::movement() const {
    PlayerView* v = m_view.get();
    return v ? v->GetComponent<PlayerMovement>() : nullptr;
}

bool CarriedBall::carried() const {
    PlayerMovement* m = movement();
    return m && m->IsInLuma();
}

void CarriedBall::Capture(PlayerView& ball, eng::Transform& seat, bool passThrough, bool markBeforeParent) {
    PlayerMovement* move = ball.GetComponent<PlayerMovement>();
    // Checked before anything is stored, so a failed capture leaves holding() as it was.
    if (!move) return;
    m_view = &ball;
    m_passThrough = passThrough;
    if (passThrough) move->SetTrigger(true);
    move->KinematicBody(true);
    if (markBeforeParent) move->setIsInLuma(true);
    move->transform().SetParent(&seat, true);
    // Marked after the re-parenting so the skin trail follows the carrier.
    if (!markBeforeParent) move->setIsInLuma(true);
}

void CarriedBall::Release(eng::Transform* to, bool keep) {
    PlayerMovement* move = movement();
    if (!move) {
        Forget();
        return;
    }
    move->transform().SetParent(to ? to : move->firstParent(), true);
    move->DynamicBody();
    move->setIsInLuma(false);
    // Undone only if the capture set it; a ball taken without passThrough keeps its trigger
    // setting.
    if (m_passThrough) move->SetTrigger(false);
    m_passThrough = false;
    if (!keep) Forget();
}

void CarriedBall::HandBack() {
    // Only the parent is changed, as the earlier Release has already restored the body and the
    // mark.
    if (PlayerMovement* move = movement()) move->transform().SetParent(move->firstParent(), true);
    Forget();
}

void CarriedBall::ReleaseOnDeath(eng::Subscriptions& subs, std::function<void()> after) {
    // The handler captures this, so the subscriptions must not outlive the CarriedBall.
    subs.Add(GameController::ballHurtEvent, [this, after = std::move(after)](bool isDead) {
        if (!isDead || !holding()) return;
        if (PlayerView* v = view()) v->Visible(true);
        if (carried()) Release();
        else HandBack();
        if (after) after();
    });
}

} // namespace game
