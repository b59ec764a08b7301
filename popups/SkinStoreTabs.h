#pragma once
// The skin store's tabs. Each builds a scrolling list of skin items from the store configuration,
// keeps one item highlighted and reports the highlighted skin to the store through its selection
// callback. The Premium tab shows three groups, the unique, premium and treasure skins; the Coin
// tab the coin skins in a grid of four a row, over which the random purchase rolls; the Rescue
// tab the rescue skins with the level each can be had at.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "popups/StoreSkinItem.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class TabStoreSkins : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(TabStoreSkins, eng::Behaviour)
    eng::Ref<eng::GameObject> m_content, m_item;  // the list, and the item template (kept hidden)
    static void DeclareFields(eng::FieldSet<TabStoreSkins>& f);

    using OnSelect = std::function<void(const std::string& skin)>;
    // Builds the items on the first call of an opening (over a few frames), refreshes them on
    // later ones.
    void Init(std::vector<StoreSkinEntry> entries, OnSelect onSelect);
    void Refresh();
    void ItemOnclick(int index);
    void OnUpdate(std::string skin);
    void OnDestroy() override;
    // Balls are drawn past the list's clip: those not wholly inside the view are hidden.
    void LateUpdate() override;

    int highlighted() const { return m_selected; }
    bool building() const { return m_build.Running(); }
    std::string highlightedSkin() const;
    const std::vector<eng::Ref<StoreSkinItem>>& items() const { return m_items; }
    StoreSkinItem* item(int i) const { return i >= 0 && i < static_cast<int>(m_items.size()) ? m_items[i].get() : nullptr; }

protected:
    // One item per frame, so a long list spreads its cost.
    virtual eng::Routine ICreateItem(std::vector<StoreSkinEntry> entries);
    // The item highlighted when the worn skin is not in the list.
    virtual int Fallback(bool afterBuild) const;
    StoreSkinItem* AddItem(const StoreSkinEntry& e, eng::GameObject* prototype, eng::GameObject* container);
    static void Clear(eng::GameObject* container);
    bool m_started = false;
    int m_selected = -1;
    std::vector<eng::Ref<StoreSkinItem>> m_items;
    OnSelect m_onSelect;
    eng::RoutineHandle m_build;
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
    // m_item is the premium item; the other two groups have their own templates and containers.
    eng::Ref<eng::GameObject> m_treasureItem, m_uniqueItem;
    eng::Ref<eng::GameObject> m_uniqueContainer, m_specialContainer, m_premiumContainer;
    static void DeclareFields(eng::FieldSet<TabStorePremiumSkins>& f);

protected:
    // The unique group in one frame, then the premium and treasure groups in the next.
    eng::Routine ICreateItem(std::vector<StoreSkinEntry> entries) override;
    // After a build the first unique skin, after a refresh the first premium skin.
    int Fallback(bool afterBuild) const override;
};

} // namespace game
