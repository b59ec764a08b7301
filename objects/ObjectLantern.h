#pragma once
// A light the ball carries: it sits on the ball every frame.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class ObjectLantern : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLantern, eng::Behaviour)
    eng::Ref<eng::Transform> m_player;
    static void DeclareFields(eng::FieldSet<ObjectLantern>&) {}

    void Start() override;
    void LateUpdate() override;
};

} // namespace game
