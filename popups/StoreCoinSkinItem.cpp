/*
 * Adds a price and a background colour to the shared skin item: the base's Init and Refresh end in
 * DrawExtra, which shows the price only while the skin is not owned.
 */
#include "popups/StoreCoinSkinItem.h"

#include "core/GameUtils.h"
#include "popups/PopupUi.h"

namespace game {

void StoreCoinSkinItem::DeclareFields(eng::FieldSet<StoreCoinSkinItem>& f) {
    ENGINE_FIELDS(f, m_bg, m_bgNormal, m_bgHighlighted, m_textPrice);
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
