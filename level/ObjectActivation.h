#pragma once
// Reveals a list of hidden objects when its trigger key fires: all at once or one after the
// other, each growing or hopping into view.
#include "engine/anim/Ease.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class ObjectActivation : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectActivation, eng::Behaviour)
    enum class ActivationType { Immediate = 0, Continuous = 1 };
    enum class ChildAppearance { ScaleUp = 0, MoveUp = 1 };

    std::string m_key;
    ActivationType m_activationType = ActivationType::Immediate;
    ChildAppearance m_childAppearance = ChildAppearance::ScaleUp;
    std::vector<eng::Ref<eng::GameObject>> m_objects;
    eng::Ease m_ease = eng::Ease::OutBack;
    float m_delaySpawnTime = 0.05f;
    float m_childAppearanceTime = 0.25f;
    float m_childJumpHeight = 2;
    bool m_actived = false;

    static void DeclareFields(eng::FieldSet<ObjectActivation>& f) {
        ENGINE_FIELDS(f, m_key, m_activationType, m_childAppearance, m_objects, m_ease, m_delaySpawnTime,
            m_childAppearanceTime, m_childJumpHeight);
    }

    void Awake() override;
    void OnDestroy() override { m_subs.Clear(); }
    void OnTrigger(std::string key, bool state, eng::GameObject* source);

private:
    void Appear(eng::GameObject& go);
    eng::Routine IContinuous();
    eng::Subscriptions m_subs;
};

} // namespace game
