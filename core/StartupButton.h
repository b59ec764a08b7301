#pragma once
// The two buttons of the bare home and game contents: play the stored progress level, or go back
// home behind the curtain. The full home screen and in-level panels replace them.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"

namespace game {

class StartupButton : public eng::Behaviour {
public:
    ENGINE_COMPONENT(StartupButton, eng::Behaviour)
    std::string m_action = "play";  // "play" or "home"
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
