#pragma once
// The skin store's tabs. Each builds a list of skin items from the store configuration, keeps one
// item highlighted and reports the highlighted skin to the store through its selection callback.
// The Premium tab shows the unique, premium and treasure skins; the Coin tab the coin skins in a
// grid of four a row, over which the random purchase rolls; the Rescue tab the rescue skins with
// the level each can be had at.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

enum class StoreSkinKind { Premium, Coin, Rescue, Treasure, Unique };

struct StoreSkinEntry {
    StoreSkinKind kind = StoreSkinKind::Premium;
    std::string skin;
    int price = 0;  // coin skins
    int level = 0;  // rescue skins: the global level it can be had at
};

// One skin of a tab: its ball, a check mark when highlighted, a lock when not owned.
class StoreSkinItem : public eng::Behaviour {
public:
    ENGINE_COMPONENT(StoreSkinItem, eng::Behaviour)
    eng::Ref<eng::SkeletonGraphic> m_avatar;
    eng::Ref<eng::GameObject> m_check, m_lock, m_worn;
    eng::Ref<eng::Image> m_bg;
    eng::Ref<eng::Text> m_textUnlock;
    static void DeclareFields(eng::FieldSet<StoreSkinItem>& f);

    StoreSkinEntry config;
    void Init(const StoreSkinEntry& entry);
    void Refresh();
    void Highlight(bool on);
    void Unlock();
};

class TabStoreSkins : public eng::Behaviour {
public:
    ENGINE_COMPONENT(TabStoreSkins, eng::Behaviour)
    eng::Ref<eng::GameObject> m_content, m_item;  // the grid, and the hidden item prototype
    static void DeclareFields(eng::FieldSet<TabStoreSkins>& f);

    using OnSelect = std::function<void(const std::string& skin)>;
    // Builds the items on the first call of an opening, refreshes them on later ones.
    void Init(std::vector<StoreSkinEntry> entries, OnSelect onSelect);
    void Refresh();
    void ItemOnclick(int index);
    void OnUpdate(std::string skin);
    void OnDestroy() override;

    int highlighted() const { return m_selected; }
    std::string highlightedSkin() const;
    const std::vector<eng::Ref<StoreSkinItem>>& items() const { return m_items; }
    StoreSkinItem* item(int i) const { return i >= 0 && i < static_cast<int>(m_items.size()) ? m_items[i].get() : nullptr; }

protected:
    // The item highlighted when the worn skin is not in the list.
    virtual int Fallback(bool afterBuild) const;
    bool m_started = false;
    int m_selected = -1;
    std::vector<eng::Ref<StoreSkinItem>> m_items;
    OnSelect m_onSelect;
    eng::Subscriptions m_subs;
};

class TabStoreCoinSkins : public TabStoreSkins {
public:
    ENGINE_COMPONENT(TabStoreCoinSkins, TabStoreSkins)
    static void DeclareFields(eng::FieldSet<TabStoreCoinSkins>&) {}
};

class TabStoreRescueSkins : public TabStoreSkins {
public:
    ENGINE_COMPONENT(TabStoreRescueSkins, TabStoreSkins)
    static void DeclareFields(eng::FieldSet<TabStoreRescueSkins>&) {}
};

class TabStorePremiumSkins : public TabStoreSkins {
public:
    ENGINE_COMPONENT(TabStorePremiumSkins, TabStoreSkins)
    static void DeclareFields(eng::FieldSet<TabStorePremiumSkins>&) {}

protected:
    // After a build the first unique skin, after a refresh the first premium skin.
    int Fallback(bool afterBuild) const override;
};

} // namespace game
