#pragma once
// The standing sheep's contact zone: a ball coming down on its back is stopped and sprung up; a
// ball in the air hitting it from a side or from below sets the sheep rolling away.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerMovement.h"

namespace game {

class ObjectBodySheep : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectBodySheep, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectBodySheep>&) {}

    // The side of the sheep the ball is on.
    enum class Direction { Top = 0, Bottom = 1, Right = 2, Left = 3 };
    // The side of `target` as seen from `base`; equal distances count as vertical.
    static Direction GetDirection(eng::Vec2 base, eng::Vec2 target);

    bool collid() const { return m_collid; }
    bool push() const { return m_push; }

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void Spring();
    void WaitForJump();

    eng::Ref<PlayerMovement> m_playerMovement;
    bool m_collid = false;
    bool m_push = true;
    eng::Subscriptions m_subs;   // for the life of the object
    eng::Subscriptions m_jump;   // the spring waiting on the jump key, at most one
};

} // namespace game
