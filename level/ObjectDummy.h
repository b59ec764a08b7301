#pragma once
// A placeholder that leaves its replacement behind when it is destroyed during play (not when the
// level is being left).
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectDummy : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDummy, eng::Behaviour)
    eng::TemplateRef dummyObject;
    bool m_isQuitting = false;

    static void DeclareFields(eng::FieldSet<ObjectDummy>& f) { ENGINE_FIELDS(f, dummyObject); }

    void Awake() override;
    void OnApplicationQuit() override { m_isQuitting = true; }
    void OnDestroy() override;

private:
    eng::Subscriptions m_subs;
};

} // namespace game
