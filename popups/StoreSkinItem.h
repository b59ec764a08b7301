#pragma once
// One skin of a skin-store tab: its ball, a check mark while highlighted, a star while worn and a
// lock while not owned. Each kind of skin has its item class; this is what they share.
#include "engine/assets/Fields.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game {

enum class StoreSkinKind { Premium, Coin, Rescue, Treasure, Unique };

struct StoreSkinEntry {
    StoreSkinKind kind = StoreSkinKind::Premium;
    std::string skin;
    int price = 0;  // coin skins
    int level = 0;  // rescue skins: the global level it can be had at
};

class StoreSkinItem : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(StoreSkinItem, eng::Behaviour)
    eng::Ref<eng::SkeletonGraphic> m_avatar;
    eng::Ref<eng::GameObject> m_check, m_lock, m_worn;
    static void DeclareFields(eng::FieldSet<StoreSkinItem>& f);

    StoreSkinEntry config;
    // Draws the entry: the ball in its skin, then the state.
    void Init(const StoreSkinEntry& entry);
    // Redraws the state (owned, worn) without touching the ball's skin.
    void Refresh();
    virtual void Highlight(bool on);
    // Drawn as owned until the next refresh (a skin just bought, granted or tried).
    void Unlock();
    void ShowWorn();

    bool locked() const;
    bool highlighted() const;
    // The ball's tint: full colour when owned, half grey when not.
    eng::Color avatarColor() const;

protected:
    // Whether a skin that is not owned shows the lock.
    virtual bool LocksWhenNotOwned() const { return true; }
    // What a kind adds to the state; `built` on the first drawing.
    virtual void DrawExtra(bool /*owned*/, bool /*built*/) {}
    void Tint(bool owned);
};

} // namespace game
