#pragma once
// The bare home content's button: plays the stored progress level. The full home screen replaces
// it; a level is left by its pause panel's Home.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"

namespace game {

class StartupButton : public eng::Behaviour {
public:
    ENGINE_COMPONENT(StartupButton, eng::Behaviour)
    std::string m_action = "play";  // the one action there is
    std::string m_placement = "INTERSTITIAL_PLAY_LEVEL";
    static void DeclareFields(eng::FieldSet<StartupButton>& f) {
        ENGINE_FIELDS(f, m_action, m_placement);
    }
    void Awake() override;
    void OnDestroy() override;
    void Click();

private:
    eng::Subscriptions m_subs;
};

} // namespace game
