#pragma once
// The home's coin counter: it counts up (or down) to each new total in a second, holding back the
// coins still flying to it so that it climbs as they land.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "home/HomeRules.h"

#include <string>

namespace game {

class CoinBarUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CoinBarUI, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<CoinBarUI>&) {}

    eng::Ref<eng::Text> m_textCoin;
    int m_currentCoins = 0;  // the figure shown

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnUpdateCoin(int coin);
    // Coins on their way to the counter: the figure leaves them out until they land.
    void Hold(int coins) { m_purse.Hold(coins); }
    void Land(int coins) { m_purse.Land(coins); }
    const std::string& text() const;

private:
    eng::Subscriptions m_subs;
    PurseShown m_purse;
    bool m_shownOnce = false;  // the counter has shown a figure
    eng::RoutineHandle m_coinTween;
};

} // namespace game
