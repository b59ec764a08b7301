#include "popups/StoreCoinSkinItem.h"

#include "core/GameUtils.h"
#include "popups/PopupUi.h"

namespace game {

void StoreCoinSkinItem::DeclareFields(eng::FieldSet<StoreCoinSkinItem>& f) {
    f.Field("m_bg", &StoreCoinSkinItem::m_bg).Field("m_bgNormal", &StoreCoinSkinItem::m_bgNormal).Field("m_bgHighlighted", &StoreCoinSkinItem::m_bgHighlighted).Field("m_textPrice", &StoreCoinSkinItem::m_textPrice);
}

void StoreCoinSkinItem::Highlight(bool on) {
    StoreSkinItem::Highlight(on);
    if (eng::Image* bg = m_bg.get()) bg->setColor(on ? m_bgHighlighted : m_bgNormal);
}

void StoreCoinSkinItem::DrawExtra(bool owned, bool) {
    popui::SetText(m_textPrice, owned ? "" : GameUtils::CoinToString(config.price));
    popui::Show(m_textPrice, !owned);
}

ENGINE_REGISTER(StoreCoinSkinItem)
} // namespace game
