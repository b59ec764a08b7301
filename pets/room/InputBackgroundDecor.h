#pragma once
// The room's background: a press on it sends the flower pet walking there, unless a task runs.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace eng {
class Canvas;
}

namespace game {

class InputBackgroundDecor : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    ENGINE_COMPONENT(InputBackgroundDecor, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<InputBackgroundDecor>&) {}

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnPointerDown(eng::PointerEventData& e) override;
    // The world point of a screen pixel (y up) on the room's canvas.
    eng::Vec2 ToWorld(eng::Vec2 screen) const;

private:
    bool m_lockInput = false;
    eng::Subscriptions m_subs;
};

} // namespace game
