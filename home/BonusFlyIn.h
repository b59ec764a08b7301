#pragma once
// A gain that flies into the avatar: hearts, ads tokens, gold potions and magnets. The panel shows
// "+amount", then one icon a unit flies from the panel's icon to the avatar, one every 0.1 s; the
// heart counter climbs one as each heart lands. The four differ only in their event and icon, so
// one component serves them, told its kind.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace game {

enum class BonusKind { Heart = 0, AdsToken = 1, GoldPotion = 2, Magnet = 3 };

class BonusFlyIn : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BonusFlyIn, eng::Behaviour)
    int m_kind = 0;  // BonusKind
    std::string m_audioBonus = "bonus";
    std::string m_audioCollect = "collect";
    static void DeclareFields(eng::FieldSet<BonusFlyIn>& f);

    static constexpr float kWait = 0.2f, kStep = 0.1f, kFlight = 0.8f, kFade = 0.5f;

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnBonus(int amount);

    int landed() const { return m_landed; }

private:
    eng::Routine IFly(int amount, int start);
    void Launch(int k, int start);

    eng::Subscriptions m_subs;
    int m_landed = 0;
};

} // namespace game
