#pragma once
// The HUD's countdown board for the Big power-up: fires the trigger keys of the item and offers a
// rewarded video for (more) Big when the item allows it.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game {

class DezEzurManager final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(DezEzurManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<DezEzurManager>& f);

    static constexpr const char* kPlacement = "WATCH_AD_EXTEND_X4_SIZE";
    // Set while the flower pet was made to stop flying by the Big state; the pets keep it.
    static inline bool flowerPetForceStopFly = false;

    eng::Ref<eng::GameObject> m_progress;
    eng::Ref<eng::GameObject> m_buttonAds;
    eng::Ref<eng::Image> m_processImage;

    void OnEatDezEzur(float duration, std::string key, std::string secondKey, bool hasAds);
    void OnEatDezEzurRedBlue(float duration, std::string key, std::string secondKey, bool hasAds, eng::GameObject*);
    void OnShowUIEatMushroom(bool active) { m_hasUiMushroomSpecial = active; }
    void OnActiveInput(bool active);
    void OnDezEzurActivate(bool isActive, std::string key, std::string secondKey);
    void OnShowBoardUIDezEzur(float duration, std::string key, std::string secondKey, bool hasAds);
    void AdsGetFreeOnClick();

    bool boardShown() const { return m_progress && m_progress->activeSelf(); }
    const std::string& firstKey() const { return m_firstKey; }
    float duration() const { return m_duration; }

    void Awake() override;
    void OnDestroy() override;

private:
    // Shows the board and starts its fill; true when it was already up.
    bool ShowBoard(const std::string& key, const std::string& secondKey);
    void HideBoard();
    void ShowAdsButton(bool on);

    float m_duration = 0;
    eng::Tween m_countdownTween;
    std::string m_firstKey, m_secondKey;
    bool m_hasAdsMoreTime = false;
    bool m_hasUiMushroomSpecial = false;
    eng::Subscriptions m_subs;
};

} // namespace game
