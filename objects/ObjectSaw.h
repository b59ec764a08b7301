#pragma once
// A saw: its blade runs back and forth along a track of world points, `m_moveTime` seconds each
// way; the blade (ObjectSawChild) takes far more health than the ball has.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

class ObjectSaw : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectSaw, eng::Behaviour)
    std::vector<eng::Vec3> m_path;
    float m_moveTime = 4;
    int m_healthReduce = 20;
    eng::Ref<eng::GameObject> m_saw;
    float m_firstDelay = 0;

    static void DeclareFields(eng::FieldSet<ObjectSaw>& f) {
        ENGINE_FIELDS(f, m_path, m_moveTime, m_healthReduce, m_saw, m_firstDelay);
    }

    void Start() override { StartRoutine(IRun()); }
    void OnDestroy() override;

private:
    eng::Routine IRun();
    eng::Tween m_track;
};

} // namespace game
