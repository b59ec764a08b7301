/*
 * Holds the two buttons and the subscriptions that tie them to their handlers, made in Awake and
 * dropped in OnDestroy.
 */
#pragma once
// An app update is ready: start it, or not now.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

namespace game {

class PopupUpdate : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupUpdate, eng::Behaviour)
    eng::Ref<eng::Button> m_buttonUpdate, m_buttonClose;
    static void DeclareFields(eng::FieldSet<PopupUpdate>& f) {
        ENGINE_FIELDS(f, m_buttonUpdate, m_buttonClose);
    }
    void Awake() override;
    // The handlers capture `this`, so they must not outlive the popup.
    void OnDestroy() override { m_subs.Clear(); }
    void UpdateOnclick();
    void CloseOnclick();

private:
    eng::Subscriptions m_subs;
};

} // namespace game
