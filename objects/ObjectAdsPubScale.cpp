/*
 * Drives a native ad view through events and a clock. Start subscribes to the hub and the view,
 * then fetches the first ad if the remote switch is on. An impression restarts the clock, Update
 * advances it, and entering the camera's view once it has run long enough asks for a new ad. A
 * click stops the clock and leaves the next fetch to the return from pause.
 */
#include "objects/ObjectAdsPubScale.h"

#include "core/GameUtils.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "services/TrackingManager.h"

namespace game {

namespace {
void LevelAndWorld(int& level, int& world) {
    const GameInfo* info = MainModel::gameInfo.get();
    // With no game info, both are reported as 0.
    level = info ? info->level : 0;
    world = info ? info->world : 0;
}
} // namespace

void ObjectAdsPubScale::Start() {
    const eng::Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, 0});
    m_isImpression = m_hasTime = m_clickedAd = false;
    // The handler captures this, so OnDestroy must clear m_subs before the object goes.
    m_subs.Add(GameController::onDisableNativeAdPubScale, [this](bool disable) {
        if (NativeAdView* view = m_adHolder.get()) disable ? view->HideAd() : view->ShowAd();
    });
    if (NativeAdView* view = m_adHolder.get()) {
        m_subs.Add(view->impression, this, &ObjectAdsPubScale::OnImpression);
        m_subs.Add(view->clicked, this, &ObjectAdsPubScale::OnClick);
    }
    // Off remotely: no ad, no events, no analytics.
    gameObject().SetActive(RemoteConfig::useAdsPubscale);
    if (!RemoteConfig::useAdsPubscale) return;
    if (NativeAdView* view = m_adHolder.get()) view->FetchNow();
}

void ObjectAdsPubScale::OnImpression() {
    m_time = 0;
    // Both flags must be set for the clock to run and for CameIntoView to act.
    m_isImpression = m_hasTime = true;
    int level, world;
    LevelAndWorld(level, world);
    TrackingManager::LoadImpressionPubscaleInGame(level, world);
}

void ObjectAdsPubScale::OnClick() {
    m_isImpression = m_hasTime = false;
    m_clickedAd = true;
    if (LevelAds::resumeFromNativeAds) LevelAds::resumeFromNativeAds();
    int level, world;
    LevelAndWorld(level, world);
    TrackingManager::ShowImpressionPubscaleInGame(level, world);
}

void ObjectAdsPubScale::Update() {
    if (m_isImpression && m_hasTime) m_time += eng::Time::deltaTime();
    const bool inView = GameExtension::PointInCameraView(transform().position());
    // Only the step from out of view to in view counts. With a refresh time of 30, coming back 20
    // s after the impression does nothing and coming back at 35 s asks for an ad; staying in view
    // asks for none.
    if (inView && !m_inView) CameIntoView();
    m_inView = inView;
}

void ObjectAdsPubScale::CameIntoView() {
    if (!m_isImpression || !m_hasTime || m_time < m_refreshTime) return;
    // This stops the clock and blocks further requests until the next impression sets the flag
    // again.
    m_hasTime = false;
    if (NativeAdView* view = m_adHolder.get()) view->RearmFetchInView();
}

void ObjectAdsPubScale::OnApplicationPause(bool paused) {
    if (paused || !m_clickedAd) return;
    // Cleared before the fetch, so one click leads to one fetch however often the game is paused
    // afterwards.
    m_clickedAd = false;
    if (NativeAdView* view = m_adHolder.get()) view->FetchNow();
}

ENGINE_REGISTER(ObjectAdsPubScale)
} // namespace game
