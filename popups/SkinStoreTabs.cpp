/*
 * Builds the store's item lists over several frames and keeps one item selected. The first Init
 * starts ICreateItem, which adds items through AddItem; later calls go to Refresh. Building,
 * refreshing and clicking all select through ItemOnclick, which moves the highlight and reports
 * the skin to the store. The position in m_items is an item's identity: m_selected and the click
 * handlers hold it, so the list may only grow until a new build clears it.
 */
#include "popups/SkinStoreTabs.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupUi.h"

namespace game {

void TabStoreSkins::DeclareFields(eng::FieldSet<TabStoreSkins>& f) {
    ENGINE_FIELDS(f, m_content, m_item);
}

void TabStorePremiumSkins::DeclareFields(eng::FieldSet<TabStorePremiumSkins>& f) {
    ENGINE_FIELDS(f, m_treasureItem, m_uniqueItem, m_uniqueContainer, m_specialContainer, m_premiumContainer);
}

void TabStoreSkins::OnDestroy() {
    m_build.Stop();
    m_subs.Clear();
}

void TabStoreSkins::LateUpdate() {
    // The view is the first list's scroll view (the Premium tab's groups share one).
    eng::GameObject* content = m_content.get();
    eng::Transform* viewT = content ? content->transform().parent() : nullptr;
    auto* view = viewT ? viewT->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!view) return;
    const auto v = view->GetWorldCorners();
    // World corners run bottom left, top left, top right, so corners 0, 1 and 2 give all four
    // edges. The half unit of slack keeps a ball on the border visible: with the view's bottom at
    // 0, a ball reaching down to -0.4 stays and one at -0.6 is hidden.
    for (const auto& i : m_items) {
        StoreSkinItem* it = i.get();
        eng::SkeletonGraphic* ball = it ? it->m_avatar.get() : nullptr;
        auto* rt = ball ? ball->gameObject().GetComponent<eng::RectTransform>() : nullptr;
        if (!rt) continue;
        const auto b = rt->GetWorldCorners();
        const bool inside = b[0].y >= v[0].y - 0.5f && b[1].y <= v[1].y + 0.5f && b[0].x >= v[0].x - 0.5f && b[2].x <= v[2].x + 0.5f;
        if (ball->enabled() != inside) ball->setEnabled(inside);
    }
}

std::string TabStoreSkins::highlightedSkin() const {
    StoreSkinItem* i = item(m_selected);
    return i ? i->config.skin : std::string();
}

int TabStoreSkins::Fallback(bool) const { return m_items.empty() ? -1 : 0; }

int TabStorePremiumSkins::Fallback(bool afterBuild) const {
    const StoreSkinKind want = afterBuild ? StoreSkinKind::Unique : StoreSkinKind::Premium;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (m_items[i].get() && m_items[i]->config.kind == want) return i;
    // Without an item of the wanted kind this gives the first item, or -1 for an empty list.
    return TabStoreSkins::Fallback(afterBuild);
}

void TabStoreSkins::Init(std::vector<StoreSkinEntry> entries, OnSelect onSelect) {
    // A later call ignores both arguments: the entries and the callback of the first call stay in
    // use.
    if (m_started) {
        Refresh();
        return;
    }
    m_started = true;
    m_onSelect = std::move(onSelect);
    m_subs.Add(MainController::updateStoreSkinEvent, this, &TabStoreSkins::OnUpdate);
    m_build.Stop();
    m_build = StartRoutine(ICreateItem(std::move(entries)));
}

void TabStoreSkins::Clear(eng::GameObject* container) {
    if (!container) return;
    // Loops over a copy of the child list, so destroying children cannot disturb the iteration.
    for (eng::Transform* c : std::vector<eng::Transform*>(container->transform().children())) {
        c->gameObject().SetActive(false);
        eng::Destroy(&c->gameObject());
    }
}

StoreSkinItem* TabStoreSkins::AddItem(const StoreSkinEntry& e, eng::GameObject* prototype, eng::GameObject* container) {
    if (!prototype || !container) return nullptr;
    eng::GameObject* go = eng::Templates::Clone(prototype, {.parent = &container->transform()});
    if (!go) return nullptr;
    go->SetActive(true);
    auto* item = go->GetComponent<StoreSkinItem>();
    if (!item) {
        eng::Log::Warning("skin store: the item template '{}' has no skin item", prototype->name());
        eng::Destroy(go);
        return nullptr;
    }
    // Taken before the item is appended, so it equals the item's place in m_items. The failures
    // above return before this point and leave no gap in the numbering.
    const int index = static_cast<int>(m_items.size());
    item->Init(e);
    if (auto* b = go->GetComponent<eng::Button>()) m_subs.Add(b->onClick, [this, index] {
        popui::Click();
        ItemOnclick(index);
    });
    m_items.emplace_back(item);
    // Must follow the append, because ItemOnclick looks the item up by index. Selecting the worn
    // skin here also keeps the fallback at the end of the build from running.
    if (e.skin == MainModel::currentSkin()) ItemOnclick(index);
    return item;
}

// The entries are taken by value because the loop resumes in later frames, when the caller's list
// is gone.
eng::Routine TabStoreSkins::ICreateItem(std::vector<StoreSkinEntry> entries) {
    popui::Show(m_item, false);
    Clear(m_content.get());
    m_items.clear();
    m_selected = -1;
    for (const StoreSkinEntry& e : entries) {
        AddItem(e, m_item.get(), m_content.get());
        co_await eng::Wait::NextFrame{};
    }
    if (m_selected < 0 && Fallback(true) >= 0) ItemOnclick(Fallback(true));
}

eng::Routine TabStorePremiumSkins::ICreateItem(std::vector<StoreSkinEntry> entries) {
    for (auto* proto : {&m_item, &m_treasureItem, &m_uniqueItem}) popui::Show(*proto, false);
    for (auto* c : {&m_uniqueContainer, &m_specialContainer, &m_premiumContainer}) Clear(c->get());
    m_items.clear();
    m_selected = -1;
    // Unique items get the lowest indexes whatever the entry order: entries premium, unique,
    // treasure are stored as unique, premium, treasure.
    for (const StoreSkinEntry& e : entries)
        if (e.kind == StoreSkinKind::Unique) AddItem(e, m_uniqueItem.get(), m_uniqueContainer.get());
    co_await eng::Wait::NextFrame{};
    for (const StoreSkinEntry& e : entries) {
        if (e.kind == StoreSkinKind::Premium) AddItem(e, m_item.get(), m_premiumContainer.get());
        if (e.kind == StoreSkinKind::Treasure) AddItem(e, m_treasureItem.get(), m_specialContainer.get());
    }
    co_await eng::Wait::NextFrame{};
    if (m_selected < 0 && Fallback(true) >= 0) ItemOnclick(Fallback(true));
}

void TabStoreSkins::Refresh() {
    if (StoreSkinItem* prev = item(m_selected)) prev->Highlight(false);
    m_selected = -1;
    int worn = -1;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (StoreSkinItem* it = m_items[i].get()) {
            it->Highlight(false);
            // The skip also leaves unique items out of the search for the worn skin below.
            if (it->config.kind == StoreSkinKind::Unique) continue;  // drawn once, when built
            it->Refresh();
            if (worn < 0 && it->config.skin == MainModel::currentSkin()) worn = i;
        }
    int pick = worn >= 0 ? worn : Fallback(false);
    // Selecting again reports the skin through the callback, so the store is told on each refresh
    // even if the choice is the same.
    if (pick >= 0) ItemOnclick(pick);
}

void TabStoreSkins::ItemOnclick(int index) {
    StoreSkinItem* it = item(index);
    if (!it) return;
    // The old highlight goes off before the new one goes on, so clicking the selected item again
    // leaves it lit.
    if (StoreSkinItem* prev = item(m_selected)) prev->Highlight(false);
    m_selected = index;
    it->Highlight(true);
    if (m_onSelect) m_onSelect(it->config.skin);
}

void TabStoreSkins::OnUpdate(std::string skin) {
    // The worn marks follow a selection anywhere in the list.
    for (auto& i : m_items)
        if (StoreSkinItem* p = i.get()) p->ShowWorn();
    StoreSkinItem* it = item(m_selected);
    // Only a change to the highlighted skin goes further, to the store's callback and the item's
    // unlock.
    if (!it || it->config.skin != skin) return;
    if (m_onSelect) m_onSelect(skin);
    it->Unlock();
}

ENGINE_REGISTER(TabStoreCoinSkins)
ENGINE_REGISTER(TabStoreRescueSkins)
ENGINE_REGISTER(TabStorePremiumSkins)
} // namespace game
