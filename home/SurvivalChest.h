#pragma once
// The treasure chest at the end of the survival run: it opens when the ball lands on it and shows
// what the fifth island won, a premium skin the player did not own yet or 5000 coins. The reward
// itself is granted when the fifth island's win comes home, so it is never lost to a Back or a
// closed game during the jump.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace game {

class CoinRain;

class SurvivalChest : public eng::Behaviour {
public:
    ENGINE_COMPONENT(SurvivalChest, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<SurvivalChest>& f);
    static constexpr const char* ANIM_OPEN = "open";
    static constexpr const char* ANIM_SHOW = "show";
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_BALL_LAUGH = "3_laugh";

    int coinReward = 5000;
    std::string m_soundSkin = "collect-star";

    // The first premium skin of the store's list the player does not own; empty when none.
    static std::string FirstUnownedPremiumSkin();
    // Grants the run's reward at once and returns the skin granted (empty: the coins were paid).
    std::string GrantReward();

    // The chest under this object; its reward panel under `popupParent`.
    void Build(CoinRain* rain, eng::Transform* popupParent);
    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnBallCome();
    void OnAnimComplete(const std::string& anim);
    void OnClick();
    void ContinueOnClick();
    void PlayIdle();

    eng::Transform* ballPos() const;
    const std::string& anim() const { return m_anim; }
    const std::string& skin() const { return m_skin; }
    bool rewardShown() const;
    bool rewardButtonReady() const;
    const std::string& insideSkin() const { return m_insideSkin; }

private:
    eng::Routine IPlay(std::string anim, float seconds);
    eng::Routine IEnableButton();
    eng::Subscriptions m_subs;
    eng::Ref<eng::Image> m_chestSkeletonTop, m_chestSkeletonUnder, m_ballInsideSkeleton, m_skinSkeleton;
    eng::Ref<eng::GameObject> m_popupReward, m_ballPos, m_tabText;
    eng::Ref<eng::Button> m_tabButton;
    eng::Ref<CoinRain> m_rain;
    eng::RoutineHandle m_animRoutine;
    std::string m_anim = ANIM_IDLE, m_skin, m_insideSkin;
    bool m_granted = false;
};

} // namespace game
