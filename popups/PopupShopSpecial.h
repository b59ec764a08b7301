#pragma once
// The special shop: a skin and coins for rewarded videos, a heart for coins.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <string>

namespace game {

class PopupShopSpecial : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupShopSpecial, eng::Behaviour)
    eng::Ref<eng::SkeletonGraphic> m_iconItem1;
    eng::Ref<eng::Text> m_textItem2, m_priceItem3;
    eng::Ref<eng::Button> m_buttonItem1, m_buttonItem2, m_buttonItem3, m_buttonBack;
    static void DeclareFields(eng::FieldSet<PopupShopSpecial>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Item1Onclick();
    void Item2Onclick();
    void Item3Onclick();
    void BackOnclick();
    int coin() const { return m_coin; }
    int heartPrice() const { return m_heartPrice; }
    const std::optional<std::string>& skin() const { return m_skin; }

private:
    std::optional<std::string> m_skin;  // none when every premium skin is owned: coins instead
    int m_coin = 500, m_heartPrice = 1000;
    eng::Subscriptions m_subs;
};

} // namespace game
