#pragma once
// A cannon that only aims: its barrel turns toward its target every frame; it never takes the ball.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class ObjectCanonBallRotate : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCanonBallRotate, eng::Behaviour)
    eng::Ref<eng::Transform> m_target;
    eng::Ref<eng::Transform> m_aimBone;   // the barrel
    eng::Ref<eng::Transform> m_rootBone;  // its muzzle

    static void DeclareFields(eng::FieldSet<ObjectCanonBallRotate>& f) {
        ENGINE_FIELDS(f, m_target, m_aimBone, m_rootBone);
    }

    void Awake() override { Aim(); }
    void Update() override { Aim(); }
    void Aim();
};

} // namespace game
