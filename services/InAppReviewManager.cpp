#include "services/InAppReviewManager.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "services/OutsideServices.h"
#include "services/TrackingManager.h"

#include <memory>
#include <optional>

namespace game {

ENGINE_REGISTER_COMPONENT(InAppReviewManager);

namespace {
// Waits for one asynchronous store step and gives its error code.
struct StoreStep {
    std::shared_ptr<std::optional<std::string>> result = std::make_shared<std::optional<std::string>>();
    std::function<void(const std::string&)> Callback() const {
        auto r = result;
        return [r](const std::string& code) { *r = code; };
    }
    eng::Wait::Until Done() const {
        auto r = result;
        return eng::Wait::Until{[r] { return r->has_value(); }};
    }
    const std::string& code() const { return **result; }
};
} // namespace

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
    StoreStep info;
    if (review) review->RequestReviewInfo(info.Callback());
    else info.Callback()("ServiceUnavailable");
    co_await info.Done();
    if (info.code() != kStoreNoError) {
        SystemController::ActiveLoading(false);
        DirectlyOpen();
        eng::Log::Info("InAppReviewManager - Android review fail:{}", info.code());
        co_return;
    }
    StoreStep flow;
    review = OutsideServices::review;
    if (review) review->LaunchReviewFlow(flow.Callback());
    else flow.Callback()("ServiceUnavailable");
    co_await flow.Done();
    if (flow.code() != kStoreNoError) {
        DirectlyOpen();
        eng::Log::Info("InAppReviewManager - Android review fail:{}", flow.code());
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
