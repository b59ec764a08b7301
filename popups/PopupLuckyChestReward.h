#pragma once
// After the level's lucky-chest game: take the chosen chest, or every chest for a rewarded video.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace game {

class PopupLuckyChestReward : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupLuckyChestReward, eng::Behaviour)
    // The hearts of the level's lucky chest; the chest sets it before it opens the popup.
    static inline int heartValue = 1;
    std::vector<eng::Ref<eng::GameObject>> m_rewards;  // the second has a child "value"
    eng::Ref<eng::Button> m_buttonClaimAll, m_buttonNoThanks;
    static void DeclareFields(eng::FieldSet<PopupLuckyChestReward>& f) {
        ENGINE_FIELDS(f, m_rewards, m_buttonClaimAll, m_buttonNoThanks);
    }
    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void ClaimAllOnClick();
    void NoThanksOnClick();

private:
    bool m_done = false;  // one of the two paths, once
    eng::Subscriptions m_subs;
};

} // namespace game
