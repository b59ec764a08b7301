#pragma once
// A rescue skin: "UNLOCK AT LEVEL n" under the ball until the player's global level passes n.
#include "popups/StoreSkinItem.h"

namespace game {

class StoreRescueSkinItem : public StoreSkinItem {
public:
    ENGINE_COMPONENT(StoreRescueSkinItem, StoreSkinItem)
    eng::Ref<eng::Text> m_textUnlock;
    static void DeclareFields(eng::FieldSet<StoreRescueSkinItem>& f) { ENGINE_FIELDS(f, m_textUnlock); }
    bool unlockLabelShown() const;

protected:
    void DrawExtra(bool owned, bool built) override;
};

} // namespace game
