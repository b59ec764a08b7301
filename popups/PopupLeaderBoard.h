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
    static void DeclareFields(eng::FieldSet<PopupLeaderBoard>& f) {
        f.Field("m_tabLevel", &PopupLeaderBoard::m_tabLevel)
            .Field("m_tabCoin", &PopupLeaderBoard::m_tabCoin)
            .Field("m_loading", &PopupLeaderBoard::m_loading)
            .Field("m_toggleLevel", &PopupLeaderBoard::m_toggleLevel)
            .Field("m_toggleCoin", &PopupLeaderBoard::m_toggleCoin)
            .Field("m_myRank", &PopupLeaderBoard::m_myRank)
            .Field("m_myValue", &PopupLeaderBoard::m_myValue)
            .Field("m_buttonClose", &PopupLeaderBoard::m_buttonClose);
    }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { m_subs.Clear(); }
    void CloseOnclick();

private:
    void ShowTab(bool level);
    eng::Subscriptions m_subs;
};

} // namespace game
