/*
 * Declares a popup whose tabs, toggles and labels are references filled from asset fields, with
 * its listeners kept in one subscription set.
 */
#pragma once
// Two tabs of rankings with the player's own line; no ranking data is loaded.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class PopupLeaderBoard : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupLeaderBoard, eng::Behaviour)
    eng::Ref<eng::GameObject> m_tabLevel, m_tabCoin, m_loading;
    eng::Ref<eng::Toggle> m_toggleLevel, m_toggleCoin;
    eng::Ref<eng::Text> m_myRank, m_myValue;
    eng::Ref<eng::Button> m_buttonClose;
    // Each reference the asset should fill has to be listed here.
    static void DeclareFields(eng::FieldSet<PopupLeaderBoard>& f) {
        ENGINE_FIELDS(f, m_tabLevel, m_tabCoin, m_loading, m_toggleLevel, m_toggleCoin, m_myRank, m_myValue,
            m_buttonClose);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { m_subs.Clear(); }
    void CloseOnclick();

private:
    // True shows the level tab, false the coin tab; the loading mark is shown for both.
    void ShowTab(bool level);
    // Holds the listeners added in Awake until OnDestroy clears them.
    eng::Subscriptions m_subs;
};

} // namespace game
