#pragma once
// The skin store: three tabs (Premium, Coin, Rescue), the highlighted skin on a large ball, and one
// row of actions that follows the highlighted skin and the tab: Buy, Try, Select, Get, and for
// treasure and unique skins a hint with a button that leads to where they are won.
#include "engine/assets/Fields.h"
#include "popups/SkinStoreTabs.h"

#include "engine/routine/Routine.h"

#include <string>

namespace game {

// The store ball's idle show: a trick every few seconds between idles.
class BallStoreUi : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BallStoreUi, eng::Behaviour)
    float m_idleTime = 2.0f;
    eng::Ref<eng::SkeletonGraphic> m_skeleton;
    std::vector<std::string> m_animations;
    static void DeclareFields(eng::FieldSet<BallStoreUi>& f) {
        ENGINE_FIELDS(f, m_idleTime, m_skeleton, m_animations);
    }
    void Start() override;

private:
    eng::Routine RandomAnim();
    std::vector<std::string> m_animsHome;
};

class PopupSkin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupSkin, eng::Behaviour)
    enum class Tab { None, Premium, Coin, Rescue };

    eng::Ref<eng::Button> m_togglePremium, m_toggleCoin, m_toggleRescue;
    eng::Ref<TabStorePremiumSkins> m_tabPremiumSkins;
    eng::Ref<TabStoreCoinSkins> m_tabCoinSkins;
    eng::Ref<TabStoreRescueSkins> m_tabRescueSkin;
    eng::Ref<eng::Text> m_textPremiumSkins, m_textCoinSkins, m_textRescueSkins, m_textGetFrom;
    eng::Ref<eng::SkeletonGraphic> m_ball;
    eng::Ref<eng::Button> m_buttonBuy, m_buttonTry, m_buttonSelect, m_buttonGet, m_buttonUnique, m_buttonTreasure, m_buttonClose;
    eng::Ref<eng::GameObject> m_strokeImage, m_effFirework, m_blockInput;
    static void DeclareFields(eng::FieldSet<PopupSkin>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSeclect(const std::string& skin);
    void TabPremiumSkinOnclick();
    void TabCoinSkinOnclick();
    void TabRescueSkinOnclick();
    void BuyCoinSkinOnclick();
    void TrySkinOnclick();
    void GetSkinOnclick();
    void SelectSkinOnclick();
    void CloseOnclick();
    void UniqueOnClick();
    void IconTreasureOnClick();

    // A coin skin the random purchase may give ("" when none is left): not owned and not "1".
    static std::string GetRandomCoinSkin();
    // Among the first `coinSkinItemAmount` items of the coin grid, the index of `skin` (0 when none).
    int GetChildCoinSkinIndex(const std::string& skin, int coinSkinItemAmount) const;
    // Puts the roll's frame behind an item.
    void ActiveStroke(eng::Transform* targetItem);
    static constexpr int kCoinGridColumns = 4;
    static constexpr float kTwoRows = 474;  // two rows of the coin grid with their spacing

    Tab tab() const { return m_tab; }
    const std::string& skinSelected() const { return m_skinSelected; }
    bool scrolling() const { return m_scrolling; }
    bool randomMode() const { return m_randomCoinSkin; }

private:
    eng::Routine DelayStart();
    eng::Routine DelayStroke(std::string skin);
    void Caption(Tab tab);
    void StopRoll();
    void HideRow();
    eng::RectTransform* CoinGrid() const;
    std::string m_skinSelected;
    Tab m_tab = Tab::None;
    bool m_randomCoinSkin = false, m_hasCoinSkinAvailable = false, m_scrolling = false;
    eng::RoutineHandle m_randomSkinRoutine;
    eng::Subscriptions m_subs;
};

} // namespace game
