#pragma once
// The idle chest's reward: its coins, or three times as many for a rewarded video. One claim per
// opening, whichever path it takes: the guard is set before the video is asked for.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

class PopupChestReward : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupChestReward, eng::Behaviour)
    static constexpr const char* kPlacement = "WATCH_AD_CHEST";
    eng::Ref<eng::Text> m_textCoin;
    eng::Ref<eng::Button> m_buttonClaim, m_buttonClaimX3, m_buttonNothank;
    static void DeclareFields(eng::FieldSet<PopupChestReward>& f);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ClaimOnclick();
    void ClaimX3Onclick();
    bool active() const { return m_active; }

private:
    eng::Routine IShowNoThanks();
    bool m_active = false, m_paid = false, m_videoAsked = false;
    eng::Subscriptions m_subs;
};

} // namespace game
