#pragma once
// Teaches a move: when the ball first reaches the zone the screen darkens around `m_focus` (the
// tutorial spotlight) until the player jumps or the ball leaves the zone.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectTutorialSpot : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectTutorialSpot, eng::Behaviour)
    eng::Ref<eng::Transform> m_focus;  // the zone itself when empty
    bool m_shown = false;

    static void DeclareFields(eng::FieldSet<ObjectTutorialSpot>& f) { ENGINE_FIELDS(f, m_focus); }

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
    void OnDestroy() override;
    bool showing() const { return showing_; }

private:
    void Withdraw();
    eng::Transform* Focus() { return m_focus.get() ? m_focus.get() : &transform(); }
    bool showing_ = false;
    eng::Subscriptions m_subs;
};

} // namespace game
