/*
 * Draws one skin's state, asking MainModel about ownership on each Init and Refresh instead of
 * storing the answer. Init must run first, as it fills the config that the later calls read. Both
 * set the lock, the worn mark and the tint, then hand over to DrawExtra for what the kind adds.
 */
#include "popups/StoreSkinItem.h"

#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "engine/anim/Skeleton.h"
#include "popups/PopupUi.h"

namespace game {

void StoreSkinItem::DeclareFields(eng::FieldSet<StoreSkinItem>& f) {
    ENGINE_FIELDS(f, m_avatar, m_check, m_lock, m_worn);
}

void StoreSkinItem::Init(const StoreSkinEntry& entry) {
    config = entry;
    if (auto* a = m_avatar.get()) GameExtension::SetSkin(a, entry.skin);
    // The check mark is cleared here alone, so a reused item starts unhighlighted; Refresh leaves
    // the highlight as it is.
    popui::Show(m_check, false);
    const bool owned = MainModel::IsSkinUnlock(config.skin);
    popui::Show(m_lock, LocksWhenNotOwned() && !owned);
    ShowWorn();
    Tint(owned);
    DrawExtra(owned, true);
}

void StoreSkinItem::Refresh() {
    const bool owned = MainModel::IsSkinUnlock(config.skin);
    popui::Show(m_lock, LocksWhenNotOwned() && !owned);
    ShowWorn();
    Tint(owned);
    DrawExtra(owned, false);
}

void StoreSkinItem::Tint(bool owned) {
    eng::SkeletonGraphic* a = m_avatar.get();
    if (a && a->valid()) a->skeleton().color = owned ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 1};
}

void StoreSkinItem::Highlight(bool on) { popui::Show(m_check, on); }

void StoreSkinItem::Unlock() {
    popui::Show(m_lock, false);
    Tint(true);
}

void StoreSkinItem::ShowWorn() { popui::Show(m_worn, MainModel::currentSkin() == config.skin); }

bool StoreSkinItem::locked() const { return m_lock && m_lock->activeSelf(); }
bool StoreSkinItem::highlighted() const { return m_check && m_check->activeSelf(); }

eng::Color StoreSkinItem::avatarColor() const {
    const eng::SkeletonGraphic* a = m_avatar.get();
    return a && a->valid() ? const_cast<eng::SkeletonGraphic*>(a)->skeleton().color : eng::Color{1, 1, 1, 1};
}

} // namespace game
