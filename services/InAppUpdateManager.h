#pragma once
// Checks once per start whether the store has a newer version and runs an immediate update when
// the player agrees in the update popup.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "services/standin/DeviceServices.h"

#include <optional>

namespace game {

class InAppUpdateManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(InAppUpdateManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<InAppUpdateManager>&) {}

    // Each new instance replaces the previous one.
    static inline eng::SingletonSlot<InAppUpdateManager> instance;

    void Awake() override;
    void OnDestroy() override;

    void OnInit();
    void OnDoUpdate();

    svc::InAppUpdate* m_manager = nullptr;
    std::optional<svc::UpdateInfo> m_info;

private:
    eng::Routine ICheckForUpdate();
    eng::Routine IStartUpdate();
    eng::Subscriptions m_subs;
};

} // namespace game
