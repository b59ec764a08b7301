#pragma once
// The rewarded video of the ads stand-in, on screen: a panel that counts the video down and pays
// out only when it has run to its end; its close button ends it early, earning nothing. Installed
// for runs in a window (there is no one to watch a headless run).
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "services/standin/Ads.h"

#include <string>

namespace eng {
class Text;
}

namespace game {

class StandinVideoPanel : public eng::Behaviour {
public:
    ENGINE_COMPONENT(StandinVideoPanel, eng::Behaviour)

    // Sets the stand-in's video player: each video that would pay out shows this panel for
    // `seconds` first (0 or less: the player is taken away and videos pay out at once).
    static void Install(float seconds);
    // Puts a panel on screen for one video.
    static StandinVideoPanel* Show(const std::string& placement, float seconds, svc::StandinVideo::Done done);

    void Start() override;
    void OnDestroy() override;
    // The close button: the video ends early and pays nothing.
    void CloseOnclick();

    float secondsLeft() const { return m_left; }
    const std::string& placement() const { return m_placement; }

private:
    eng::Routine IPlay();
    void End(bool earned);
    void ShowCount();

    std::string m_placement;
    float m_left = 0;
    svc::StandinVideo::Done m_done;
    eng::Text* m_count = nullptr;
    eng::Subscriptions m_subs;
};

} // namespace game
