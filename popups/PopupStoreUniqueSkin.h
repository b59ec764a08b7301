#pragma once
// The unique-skin store: skins with built-in booster skills, each earned by a number of rewarded
// videos counted over visits; an ads token, when held, counts as one video.
#include "core/ConfigRecords.h"
#include "engine/assets/Fields.h"
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace game {

class PopupStoreUniqueSkin;

class StoreUniqueSkinItemUI : public eng::Behaviour {
public:
    ENGINE_COMPONENT(StoreUniqueSkinItemUI, eng::Behaviour)
    eng::Ref<eng::SkeletonGraphic> m_ball;
    eng::Ref<eng::Image> m_getProcess, m_itemFrame;
    eng::Ref<eng::Button> m_getButton, m_buttonSelect;
    eng::Ref<eng::Text> m_conditionText, m_skillText;
    eng::Ref<eng::GameObject> m_iconAds, m_iconAdsToken;
    static void DeclareFields(eng::FieldSet<StoreUniqueSkinItemUI>& f);

    void Awake() override;
    void OnDestroy() override;
    void Init(const UniqueSkin& skin, bool soldOut, PopupStoreUniqueSkin* store);
    void GetOnClick();
    void SelectOnClick();
    void WatchAdsComplete();
    const std::string& skinID() const { return m_skinID; }
    int adsCounter() const { return m_adsCounter; }
    bool soldOut() const { return m_soldOut; }

private:
    void Claim();
    void ClaimEffect();
    eng::Tween m_fill;
    void OnChangeSkin(std::string oldSkin, std::string newSkin);
    void RefreshIcons();
    void RefreshProgress();
    std::string m_skinID;
    int m_condition = 1, m_adsCounter = 0;
    bool m_soldOut = false;
    PopupStoreUniqueSkin* m_store = nullptr;
    eng::Subscriptions m_subs;
};

// The flying token shown whenever a token is spent.
class AdsTokenEffect : public eng::Behaviour {
public:
    ENGINE_COMPONENT(AdsTokenEffect, eng::Behaviour)
    eng::Ref<eng::GameObject> m_effItem;  // hidden prototype of the token
    float m_duration = 2.0f;
    eng::Vec2 m_startPos{0, 0};  // where a spent token sets off from (anchored)
    static void DeclareFields(eng::FieldSet<AdsTokenEffect>& f) {
        ENGINE_FIELDS(f, m_effItem, m_duration, m_startPos);
    }
    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnUse(std::string skinID);

private:
    eng::Subscriptions m_subs;
};

class PopupStoreUniqueSkin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupStoreUniqueSkin, eng::Behaviour)
    eng::Ref<eng::GameObject> m_itemContainer, m_item;  // the list, and the hidden entry prototype
    eng::Ref<eng::Text> m_adsTokenAmountText;
    eng::Ref<eng::Button> m_buttonBack;
    static void DeclareFields(eng::FieldSet<PopupStoreUniqueSkin>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void UpdateSoldOut(const std::string& skinID);
    void BackOnClick();
    const std::vector<eng::Ref<StoreUniqueSkinItemUI>>& items() const { return m_items; }

private:
    std::vector<eng::Ref<StoreUniqueSkinItemUI>> m_items;
    eng::Subscriptions m_subs, m_enabledSubs;
};

} // namespace game
