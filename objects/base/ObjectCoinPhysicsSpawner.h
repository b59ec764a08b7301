#pragma once
// A coin burst placed in a level that scatters its coins once, when its trigger key arrives.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "objects/base/ObjectCoinPhysic.h"

#include <string>

namespace game {

class ObjectCoinPhysicsSpawner : public ObjectCoinPhysic {
public:
    ENGINE_COMPONENT(ObjectCoinPhysicsSpawner, ObjectCoinPhysic)
    std::string m_key;
    bool m_dropped = false;

    static void DeclareFields(eng::FieldSet<ObjectCoinPhysicsSpawner>& f);

    void Awake() override;
    void OnEnable() override {}
    void OnDestroy() override { m_subs.Clear(); }
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    eng::Subscriptions m_subs;
};

} // namespace game
