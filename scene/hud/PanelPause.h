#pragma once
// The in-level popups: the pause panel (game time stands still while it is enabled) and the
// boost-items panel a boss opens before its fight.
#include "core/GameRecords.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

#include <optional>
#include <variant>
#include <functional>
#include <string>

namespace game {

class PanelPause : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PanelPause, eng::Behaviour)

    static constexpr const char* kSkipPlacement = "WATCH_AD_INGAME_SKIP_LEVEL";
    static constexpr const char* kRatingImpression = "IMPRESSION_RATING_IN_PAUSE";

    eng::Ref<eng::Toggle> m_music, m_sound, m_vibration;
    eng::Ref<eng::Button> m_buttonSkip;
    eng::Ref<eng::GameObject> m_mainPanel;
    eng::Ref<eng::GameObject> m_adsPubScale;
    eng::Ref<eng::GameObject> m_nativeAdHolderPubscale;
    // Authored buttons bound to the handlers below.
    eng::Ref<eng::Button> m_buttonClose, m_buttonRestart, m_buttonHome, m_buttonRating, m_buttonFacebook;
    std::string m_socialPageUrl;  // the game's page on the social network (configuration)

    // Where links open (the device's URL opener unless a test puts its recorder in).
    static inline std::function<void(const std::string& url)> openUrl;

    static void DeclareFields(eng::FieldSet<PanelPause>& f);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void CloseOnclick();
    void RestartOnclick();
    void HomeOnclick();
    void SkipLevelOnclick();
    void MusicOnclick();
    void SoundOnclick();
    void VibrationOnclick();
    void RatingOnClick();
    void FacebookOnClick();
    void OnAdClicked();

    // Only the newest level of Normal mode can be skipped.
    static bool CanSkip();

private:
    static void OpenUrl(const std::string& url);
    bool bound_ = false;
    eng::Subscriptions m_subs;
};

class PanelBoostItems : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PanelBoostItems, eng::Behaviour)

    static constexpr const char* kDamagePlacement = "WATCH_AD_BOOST_DAMAGE";
    static constexpr const char* kHealthPlacement = "WATCH_AD_BOOST_HEALTH";

    eng::Ref<eng::GameObject> m_itemDamage, m_itemHealth;  // rows: "title", "button-buy" ("text"), "button-get"
    eng::Ref<eng::Button> m_buttonClose;
    BoostDamageItem m_damageRecord;  // authored with the panel; used when no boss hands its own
    BoostHealthItem m_healthRecord;
    std::optional<BoostDamageItem> m_damage;  // the items on show
    std::optional<BoostHealthItem> m_health;
    int m_count = 0;

    // The items of the boss that opens the popup; the boss sets them before opening it, so the
    // panel shows and hands back the boss's own records (copies: the boss may go first).
    static inline std::optional<BoostDamageItem> offeredDamage;
    static inline std::optional<BoostHealthItem> offeredHealth;

    static void DeclareFields(eng::FieldSet<PanelBoostItems>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnActiveItem(const BossBoostItem& item);
    void OnUseItem(const BossBoostItem& item);
    void BuyItemDamageOnclick();
    void BuyItemHealthOnclick();
    void GetItemDamageOnclick();
    void GetItemHealthOnclick();
    void CloseOnclick();

private:
    void ShowRow(eng::GameObject* row, bool active, const std::string& title, int price);
    void EnableBuy(eng::GameObject* row, bool on);
    eng::Tween delayedClose_;
    eng::Subscriptions m_subs;
};

} // namespace game
