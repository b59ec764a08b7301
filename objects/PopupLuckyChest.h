#pragma once
// The lucky-chest panel: shows the chosen chest's reward and pays it, or all three chests after a
// rewarded video; either way the ball is free to move again and the panel closes.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

namespace game {

class PopupLuckyChest : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupLuckyChest, eng::Behaviour)
    static constexpr const char* kPlacement = "WATCH_AD_INGAME_LUCKY_CHEST_GET_ALL";
    eng::Ref<eng::Button> m_buttonDecline, m_buttonClaimAll;
    eng::Ref<eng::GameObject> m_iconCoin, m_iconHeart;
    eng::Ref<eng::GameObject> m_label;  // the amount of the chosen reward

    static void DeclareFields(eng::FieldSet<PopupLuckyChest>& f);

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void DeclineOnClick();
    void ClaimAllOnClick();

private:
    void Done();
    bool m_done = false;
    eng::Subscriptions m_subs;
};

} // namespace game
