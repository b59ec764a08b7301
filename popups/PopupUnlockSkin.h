#pragma once
// The skin of the ball rescued in the last level, offered for a rewarded video; worn at once.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace game {

class PopupUnlockSkin : public eng::Behaviour {
public:
    ENGINE_COMPONENT(PopupUnlockSkin, eng::Behaviour)
    static constexpr const char* kPlacement = "WATCH_AD_UNLOCK_SKIN";
    eng::Ref<eng::SkeletonGraphic> m_skin;
    eng::Ref<eng::Button> m_buttonBack, m_buttonNoThanks, m_buttonGetFree;
    static void DeclareFields(eng::FieldSet<PopupUnlockSkin>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void GetFreeOnclick();
    void NothankOnclick();
    const std::string& skinId() const { return m_skinId; }

private:
    eng::Routine IStart();
    std::string m_skinId;
    eng::Subscriptions m_subs;
};

} // namespace game
