#include "popups/StoreRescueSkinItem.h"

#include "core/ConfigLoader.h"
#include "popups/PopupUi.h"

namespace game {

void StoreRescueSkinItem::DrawExtra(bool owned, bool built) {
    const int l = ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0;
    const bool levelUnlock = config.level < l;
    popui::SetText(m_textUnlock, "UNLOCK\nAT LEVEL " + std::to_string(config.level));
    // Built, an owned skin hides the label; a refresh shows it again until the level is passed.
    popui::Show(m_textUnlock, built ? !owned && !levelUnlock : !levelUnlock);
}

bool StoreRescueSkinItem::unlockLabelShown() const { return m_textUnlock && m_textUnlock->gameObject().activeSelf(); }

ENGINE_REGISTER(StoreRescueSkinItem)
} // namespace game
