#pragma once
// A premium skin: everyone's to wear, so it never shows a lock.
#include "popups/StoreSkinItem.h"

namespace game {

class StorePremiumSkinItem : public StoreSkinItem {
public:
    ENGINE_COMPONENT(StorePremiumSkinItem, StoreSkinItem)
    static void DeclareFields(eng::FieldSet<StorePremiumSkinItem>&) {}

protected:
    bool LocksWhenNotOwned() const override { return false; }
};

} // namespace game
