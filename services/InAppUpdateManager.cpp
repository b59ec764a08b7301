#include "services/InAppUpdateManager.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"

#include <memory>

namespace game {

ENGINE_REGISTER_COMPONENT(InAppUpdateManager);

void InAppUpdateManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    instance.ClaimLast(this);
    SystemController::initInappUpdateEvent.Add(this, &InAppUpdateManager::OnInit);
    SystemController::doUpdateEvent.Add(this, &InAppUpdateManager::OnDoUpdate);
}

void InAppUpdateManager::OnDestroy() {
    SystemController::initInappUpdateEvent.RemoveOwner(this);
    SystemController::doUpdateEvent.RemoveOwner(this);
    instance.Release(this);
}

void InAppUpdateManager::OnInit() {
    if (eng::Device::IsEditor()) return;
    StartRoutine(ICheckForUpdate());
}

eng::Routine InAppUpdateManager::ICheckForUpdate() {
    m_manager = OutsideServices::update;
    if (!m_manager) {
        eng::Log::Info("InAppUpdateManager - Check update fail:ServiceUnavailable");
        co_return;
    }
    auto result = std::make_shared<std::optional<UpdateInfo>>();
    m_manager->RequestUpdateInfo([result](const UpdateInfo& info) { *result = info; });
    co_await eng::Wait::Until{[result] { return result->has_value(); }};
    const UpdateInfo& info = **result;
    if (info.success) {
        m_info = info;
        if (info.updateAvailable) SystemVariable::updateReady = true;
    } else {
        eng::Log::Info("InAppUpdateManager - Check update fail:{}", info.errorCode);
    }
}

void InAppUpdateManager::OnDoUpdate() {
    if (!m_info || !m_manager) {
        eng::Log::Warning("InAppUpdateManager - no update information; nothing to start");
        return;
    }
    StartRoutine(IStartUpdate());
}

eng::Routine InAppUpdateManager::IStartUpdate() {
    SystemVariable::updateReady = false;
    auto started = std::make_shared<bool>(false);
    m_manager->StartUpdate(UpdateOptions{true, true}, [started](const std::string&) { *started = true; });
    co_await eng::Wait::Until{[started] { return *started; }};
    auto completed = std::make_shared<bool>(false);
    m_manager->CompleteUpdate([completed](const std::string&) { *completed = true; });
    co_await eng::Wait::Until{[completed] { return *completed; }};
    eng::Log::Info("InAppUpdateManager - finish update");
}

} // namespace game
