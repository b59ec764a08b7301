/*
 * Asks the store for update information on initInappUpdateEvent and runs the update on
 * doUpdateEvent. The check leaves its answer in m_info and raises SystemVariable::updateReady; the
 * update half needs that stored answer, so the check must have succeeded first.
 */
#include "services/InAppUpdateManager.h"

#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "services/AsyncResult.h"
#include "services/standin/Services.h"


namespace game {


void InAppUpdateManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    instance.ClaimLast(this);
    m_subs.Add(SystemController::initInappUpdateEvent, this, &InAppUpdateManager::OnInit);
    m_subs.Add(SystemController::doUpdateEvent, this, &InAppUpdateManager::OnDoUpdate);
}

void InAppUpdateManager::OnDestroy() {
    m_subs.Clear();
    instance.Release(this);
}

void InAppUpdateManager::OnInit() {
    // In the editor no check runs, so m_info stays empty and OnDoUpdate only logs a warning.
    if (eng::Device::IsEditor()) return;
    StartRoutine(ICheckForUpdate());
}

eng::Routine InAppUpdateManager::ICheckForUpdate() {
    m_manager = &svc::Services::update();
    AsyncResult<svc::UpdateInfo> result;
    m_manager->RequestUpdateInfo(result.Callback());
    co_await result.Done();
    const svc::UpdateInfo& info = result.value();
    if (info.success) {
        // Copied because result lives in the routine's frame and is gone when the routine ends. It
        // is stored on success even when no update is available.
        m_info = info;
        if (info.updateAvailable) SystemVariable::updateReady = true;
    } else {
        eng::Log::Info("InAppUpdateManager - Check update fail:{}", info.error);
    }
}

void InAppUpdateManager::OnDoUpdate() {
    // m_manager is set as soon as the check starts but m_info only once it succeeds, so a request
    // made during the check stops here.
    if (!m_info || !m_manager) {
        eng::Log::Warning("InAppUpdateManager - no update information; nothing to start");
        return;
    }
    StartRoutine(IStartUpdate());
}

eng::Routine InAppUpdateManager::IStartUpdate() {
    // Lowered before the first wait, so the flag is already down while the update runs.
    SystemVariable::updateReady = false;
    AsyncResult<std::string> started;
    m_manager->StartImmediateUpdate(true, started.Callback());
    co_await started.Done();
    AsyncResult<std::string> completed;
    m_manager->CompleteUpdate(completed.Callback());
    co_await completed.Done();
    eng::Log::Info("InAppUpdateManager - finish update");
}

ENGINE_REGISTER(InAppUpdateManager)
} // namespace game
