/*
 * Runs the store's review flow in two waits, first for the review information and then for the
 * flow itself. Rate raises the loading screen and starts the routine, which lowers it again on
 * both the failing and the finishing path.
 */
#include "services/InAppReviewManager.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "services/AsyncResult.h"
#include "services/standin/Services.h"
#include "services/TrackingManager.h"


namespace game {



void InAppReviewManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    instance.ClaimLast(this);
}

void InAppReviewManager::OnDestroy() { instance.Release(this); }

void InAppReviewManager::Rate() {
    SystemController::ActiveLoading(true);
    StartRoutine(IRate());
}

eng::Routine InAppReviewManager::IRate() {
    AsyncResult<std::string> info;
    // The callback shares ownership of the result slot, so an answer that comes after the routine
    // has ended still writes to live memory.
    svc::Services::review().RequestReviewInfo(info.Callback());
    co_await info.Done();
    // Without review information there is nothing to launch, so this path ends here.
    if (info.value() != kNoError) {
        SystemController::ActiveLoading(false);
        DirectlyOpen();
        eng::Log::Info("InAppReviewManager - Android review fail:{}", info.value());
        co_return;
    }
    AsyncResult<std::string> flow;
    svc::Services::review().LaunchReviewFlow(flow.Callback());
    co_await flow.Done();
    if (flow.value() != kNoError) {
        DirectlyOpen();
        eng::Log::Info("InAppReviewManager - Android review fail:{}", flow.value());
    } else {
        eng::Log::Info("InAppReviewManager - Android review success");
        TrackingManager::Impression("IMPRESSION_IN_APP_REVIEW");
    }
    SystemController::ActiveLoading(false);
}

void InAppReviewManager::DirectlyOpen() {
    svc::Services::urls().OpenURL(std::string(kStoreDetailsAddress) + eng::Device::applicationIdentifier());
}

ENGINE_REGISTER(InAppReviewManager)
} // namespace game
