#include "popups/SkinStoreTabs.h"

#include "core/ConfigLoader.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/scene/Transform.h"
#include "popups/PopupUi.h"

namespace game {

namespace {
int FakeMapLevel() { return ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0; }
} // namespace

// ---- an item

void StoreSkinItem::DeclareFields(eng::FieldSet<StoreSkinItem>& f) {
    f.Field("m_avatar", &StoreSkinItem::m_avatar)
        .Field("m_check", &StoreSkinItem::m_check)
        .Field("m_lock", &StoreSkinItem::m_lock)
        .Field("m_worn", &StoreSkinItem::m_worn)
        .Field("m_bg", &StoreSkinItem::m_bg)
        .Field("m_textUnlock", &StoreSkinItem::m_textUnlock);
}

void StoreSkinItem::Init(const StoreSkinEntry& entry) {
    config = entry;
    if (auto* a = m_avatar.get()) GameExtension::SetSkin(a, entry.skin);
    popui::Show(m_check, false);
    Refresh();
}

void StoreSkinItem::Refresh() {
    const bool owned = MainModel::IsSkinUnlock(config.skin);
    // Premium skins are everyone's: never locked.
    const bool locked = config.kind != StoreSkinKind::Premium && !owned;
    popui::Show(m_lock, locked);
    popui::Show(m_worn, MainModel::currentSkin() == config.skin);
    if (config.kind == StoreSkinKind::Rescue) {
        popui::SetText(m_textUnlock, "UNLOCK\nAT LEVEL " + std::to_string(config.level));
        popui::Show(m_textUnlock, !owned && !(config.level < FakeMapLevel()));
    } else if (config.kind == StoreSkinKind::Coin) {
        popui::SetText(m_textUnlock, owned ? "" : GameUtils::CoinToString(config.price));
        popui::Show(m_textUnlock, !owned);
    } else {
        popui::Show(m_textUnlock, false);
    }
}

void StoreSkinItem::Highlight(bool on) {
    popui::Show(m_check, on);
    if (eng::Image* bg = m_bg.get()) bg->setColor(on ? eng::Color{1, 0.82f, 0.4f, 1} : eng::Color{0.24f, 0.35f, 0.5f, 1});
}

void StoreSkinItem::Unlock() {
    popui::Show(m_lock, false);
}

// ---- a tab

void TabStoreSkins::DeclareFields(eng::FieldSet<TabStoreSkins>& f) {
    f.Field("m_content", &TabStoreSkins::m_content).Field("m_item", &TabStoreSkins::m_item);
}

void TabStoreSkins::OnDestroy() { m_subs.Clear(); }

std::string TabStoreSkins::highlightedSkin() const {
    StoreSkinItem* i = item(m_selected);
    return i ? i->config.skin : std::string();
}

int TabStoreSkins::Fallback(bool) const { return m_items.empty() ? -1 : 0; }

int TabStorePremiumSkins::Fallback(bool afterBuild) const {
    const StoreSkinKind want = afterBuild ? StoreSkinKind::Unique : StoreSkinKind::Premium;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (m_items[i].get() && m_items[i]->config.kind == want) return i;
    return TabStoreSkins::Fallback(afterBuild);
}

void TabStoreSkins::Init(std::vector<StoreSkinEntry> entries, OnSelect onSelect) {
    if (m_started) {
        Refresh();
        return;
    }
    m_started = true;
    m_onSelect = std::move(onSelect);
    m_subs.Add(MainController::updateStoreSkinEvent, this, &TabStoreSkins::OnUpdate);
    popui::Show(m_item, false);
    eng::GameObject* content = m_content.get();
    eng::GameObject* proto = m_item.get();
    if (!content || !proto) return;
    for (eng::Transform* c : std::vector<eng::Transform*>(content->transform().children()))
        if (&c->gameObject() != proto) eng::Destroy(&c->gameObject());
    m_items.clear();
    m_selected = -1;
    int worn = -1;
    for (const StoreSkinEntry& e : entries) {
        eng::GameObject* go = eng::Templates::Clone(proto, {.parent = &content->transform()});
        if (!go) continue;
        go->SetActive(true);
        auto* item = go->GetComponent<StoreSkinItem>();
        if (!item) continue;
        const int index = static_cast<int>(m_items.size());
        item->Init(e);
        if (auto* b = go->GetComponent<eng::Button>()) m_subs.Add(b->onClick, [this, index] {
            popui::Click();
            ItemOnclick(index);
        });
        m_items.emplace_back(item);
        if (e.skin == MainModel::currentSkin() && worn < 0) worn = index;
    }
    int pick = worn >= 0 ? worn : Fallback(true);
    if (pick >= 0) ItemOnclick(pick);
}

void TabStoreSkins::Refresh() {
    m_selected = -1;
    int worn = -1;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (StoreSkinItem* it = m_items[i].get()) {
            it->Refresh();
            it->Highlight(false);
            if (worn < 0 && it->config.skin == MainModel::currentSkin()) worn = i;
        }
    int pick = worn >= 0 ? worn : Fallback(false);
    if (pick >= 0) ItemOnclick(pick);
}

void TabStoreSkins::ItemOnclick(int index) {
    StoreSkinItem* it = item(index);
    if (!it) return;
    if (StoreSkinItem* prev = item(m_selected)) prev->Highlight(false);
    m_selected = index;
    it->Highlight(true);
    if (m_onSelect) m_onSelect(it->config.skin);
}

void TabStoreSkins::OnUpdate(std::string skin) {
    StoreSkinItem* it = item(m_selected);
    for (auto& i : m_items)
        if (i.get()) i->Refresh();
    if (!it || it->config.skin != skin) return;
    it->Unlock();
    if (m_onSelect) m_onSelect(skin);
}

ENGINE_REGISTER(StoreSkinItem)
ENGINE_REGISTER(TabStoreSkins)
ENGINE_REGISTER(TabStoreCoinSkins)
ENGINE_REGISTER(TabStoreRescueSkins)
ENGINE_REGISTER(TabStorePremiumSkins)
} // namespace game
