#pragma once
// A coin skin: its price under the ball until owned, and a background that lights while highlighted.
#include "popups/StoreSkinItem.h"

namespace game {

class StoreCoinSkinItem : public StoreSkinItem {
public:
    ENGINE_COMPONENT(StoreCoinSkinItem, StoreSkinItem)
    eng::Ref<eng::Image> m_bg;
    eng::Color m_bgNormal{0.24f, 0.35f, 0.5f, 1}, m_bgHighlighted{1, 0.82f, 0.4f, 1};
    eng::Ref<eng::Text> m_textPrice;
    static void DeclareFields(eng::FieldSet<StoreCoinSkinItem>& f);
    void Highlight(bool on) override;

protected:
    void DrawExtra(bool owned, bool built) override;
};

} // namespace game
