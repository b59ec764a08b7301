/*
 * Once ISetUp has run, every physics step turns the barrel toward m_target and recomputes the aim
 * from the muzzle. A swallowed ball's view becomes a child of the cannon, and GiveBack undoes that
 * both before the shot and on release. m_holding makes whichever call comes second do nothing.
 */
#include "level/ObjectCanonBallDynamic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"

namespace game {

void ObjectCanonBallDynamic::DeclareFields(eng::FieldSet<ObjectCanonBallDynamic>& f) {
    ENGINE_FIELDS(f, m_aimBone, m_shotPoint);
}

void ObjectCanonBallDynamic::Aim() {
    const eng::Transform* target = m_target.get();
    if (!target) return;
    if (eng::Transform* barrel = m_aimBone.get()) PointAt(*barrel, target->position().xy());
    AimFrom(Muzzle());
}

eng::Routine ObjectCanonBallDynamic::ISetUp() {
    co_await eng::Wait::NextFrame{};
    Aim();
    co_await eng::Wait::NextFrame{};
    AimFrom(Muzzle());
    if (eng::Transform* seat = m_shotPoint.get()) {
        // The seat lies one m_direction beyond the muzzle: muzzle (2, 3) with direction (0, 1)
        // gives (2, 4, 0).
        const eng::Vec2 m = Muzzle();
        seat->setPosition({m.x + m_direction.x, m.y + m_direction.y, 0});
    }
    co_await eng::Wait::NextFrame{};
    // Set last, so FixedUpdate does not aim until the seat is placed.
    m_start = true;
}

void ObjectCanonBallDynamic::FixedUpdate() {
    if (m_start) Aim();
}

void ObjectCanonBallDynamic::OnSwallow(PlayerView& view) {
    // Read before SetParent, after which the parent would be the cannon itself.
    m_playerParent = view.transform().parent();
    view.transform().SetParent(&transform(), true);
    m_holding = true;
}

eng::Tween ObjectCanonBallDynamic::Present(PlayerView& view) {
    eng::Transform* seat = m_shotPoint.get();
    if (!seat) return ObjectCanonBall::Present(view);
    // The tween works in the view's parent space, so this target fits only while the view is the
    // cannon's child.
    return eng::DOLocalMove(view.transform(), transform().InverseTransformPoint(seat->position()), kPresentTime);
}

void ObjectCanonBallDynamic::GiveBack(PlayerView& view) {
    if (!m_holding) return;
    m_holding = false;
    // The former parent, or the ball's own root when that is gone with its level piece.
    eng::Transform* parent = m_playerParent.get();
    if (!parent)
        if (auto* move = view.GetComponent<PlayerMovement>()) parent = move->firstParent();
    view.transform().SetParent(parent, true);
    m_playerParent = nullptr;
}

ENGINE_REGISTER(ObjectCanonBallDynamic)
} // namespace game
