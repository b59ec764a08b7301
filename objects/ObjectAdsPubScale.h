#pragma once
// A native ad shown as part of the scenery, like a billboard the ball rolls past. It hides while
// the pause or revive panel is open, logs the ad's impressions and clicks, and asks for a fresh
// ad when the ball comes back to it long enough after the last impression, or when the player
// returns to the game after clicking it. It exists only while native ads are switched on remotely.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "services/NativeAdView.h"

namespace game {

class ObjectAdsPubScale : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectAdsPubScale, eng::Behaviour)
    eng::Ref<NativeAdView> m_adHolder;
    float m_refreshTime = 30;
    bool m_isImpression = false;
    bool m_hasTime = false;
    bool m_clickedAd = false;
    float m_time = 0;

    static void DeclareFields(eng::FieldSet<ObjectAdsPubScale>& f) {
        ENGINE_FIELDS(f, m_adHolder, m_refreshTime);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnApplicationPause(bool paused) override;
    // The billboard came into the camera's view.
    void CameIntoView();

private:
    void OnImpression();
    void OnClick();
    bool m_inView = false;
    eng::Subscriptions m_subs;
};

} // namespace game
