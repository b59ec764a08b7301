#include "services/InAppReviewManager.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "services/AsyncResult.h"
#include "services/OutsideServices.h"
#include "services/TrackingManager.h"


namespace game {

ENGINE_REGISTER_COMPONENT(InAppReviewManager);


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
    IReviewService* review = OutsideServices::review;
    AsyncResult<std::string> info;
    if (review) review->RequestReviewInfo(info.Callback());
    else info.Callback()("ServiceUnavailable");
    co_await info.Done();
    if (info.value() != kStoreNoError) {
        SystemController::ActiveLoading(false);
        DirectlyOpen();
        eng::Log::Info("InAppReviewManager - Android review fail:{}", info.value());
        co_return;
    }
    AsyncResult<std::string> flow;
    review = OutsideServices::review;
    if (review) review->LaunchReviewFlow(flow.Callback());
    else flow.Callback()("ServiceUnavailable");
    co_await flow.Done();
    if (flow.value() != kStoreNoError) {
        DirectlyOpen();
        eng::Log::Info("InAppReviewManager - Android review fail:{}", flow.value());
    } else {
        eng::Log::Info("InAppReviewManager - Android review success");
        TrackingManager::Impression("IMPRESSION_IN_APP_REVIEW");
    }
    SystemController::ActiveLoading(false);
}

void InAppReviewManager::DirectlyOpen() {
    if (!OutsideServices::shell) {
        eng::Log::Warning("InAppReviewManager - cannot open the store page on this device");
        return;
    }
    OutsideServices::shell->OpenURL(std::string(kStoreDetailsAddress) + eng::Device::applicationIdentifier());
}

} // namespace game
