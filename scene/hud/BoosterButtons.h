#pragma once
// Two HUD buttons: one booster kind spent during a level, and the flower pet's one-off fly bonus
// for a rewarded video.
#include "core/GameTypes.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {
class Button;
}

#include <string>

namespace game {

class ButtonUseBooster : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ButtonUseBooster, eng::Behaviour)

    static constexpr const char* kUnlimited = "∞";

    BoosterType m_type = BoosterType::GoldPotion;
    eng::Ref<eng::GameObject> m_amountText;
    // The object shown or hidden by the refresh (the button's own object unless authored).
    eng::Ref<eng::GameObject> m_content;

    int m_amount = 0;
    bool m_unlimit = false;
    bool m_hasMode = false;
    std::string amountText;  // what the amount shows
    bool shown = false;

    static void DeclareFields(eng::FieldSet<ButtonUseBooster>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void UseOnClick();

private:
    void ReadAmount();
    void Refresh();
    eng::GameObject& Shown() const;  // the authored content, or this object without one
    eng::Button* TapTarget() const;  // the button of the shown object
    eng::Subscriptions m_subs;
};

class FlowerPetFlyBonus : public eng::Behaviour {
public:
    ENGINE_COMPONENT(FlowerPetFlyBonus, eng::Behaviour)

    static constexpr const char* kPlacement = "WATCH_AD_PET_FLY";
    static constexpr int kWaterPortions = 4;

    float m_time = 10;
    eng::Ref<eng::GameObject> m_progress;
    eng::Ref<eng::GameObject> m_processImage;
    bool m_actived = false;
    eng::Tween m_countdownTween;
    float fill = 0;  // the ring's fill

    static void DeclareFields(eng::FieldSet<FlowerPetFlyBonus>& f);

    void Awake() override;
    void OnDestroy() override;
    void WatchAdsOnClick();
    void Hide();
    bool offered() const;

private:
    void OnFlyEnd();
    void SetFill(float v);
    eng::Subscriptions m_subs;
};

} // namespace game
