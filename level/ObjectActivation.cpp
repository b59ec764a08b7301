/*
 * Hides the listed objects in Awake and, on the first matching trigger event whose state is true,
 * shows them through Appear, either in one loop or spaced out by a routine.
 */
#include "level/ObjectActivation.h"

#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectActivation::Awake() {
    if (m_objects.empty()) return;
    for (auto& ref : m_objects)
        if (auto* go = ref.get()) go->SetActive(false);
    m_subs.Add(GameController::triggerEvent, this, &ObjectActivation::OnTrigger);
}

void ObjectActivation::OnTrigger(std::string key, bool state, eng::GameObject*) {
    if (key != m_key || !state || m_actived) return;
    m_actived = true;
    if (m_activationType == ActivationType::Continuous) {
        StartRoutine(IContinuous());
        return;
    }
    for (auto& ref : m_objects)
        if (auto* go = ref.get()) Appear(*go);
}

eng::Routine ObjectActivation::IContinuous() {
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        if (auto* go = m_objects[i].get()) Appear(*go);
        // The wait lies between objects, not after the last: three objects at 0.05 s need two
        // waits, so the third appears after about 0.1 s.
        if (i + 1 < m_objects.size()) co_await eng::Wait::Seconds(m_delaySpawnTime);
    }
}

void ObjectActivation::Appear(eng::GameObject& go) {
    go.SetActive(true);
    eng::Transform& t = go.transform();
    if (m_childAppearance == ChildAppearance::ScaleUp) {
        // Read before the scale is set to zero, since it is the size the tween has to grow back
        // to.
        const eng::Vec3 scale = t.localScale();
        t.setLocalScale({0, 0, 0});
        eng::DOScale(t, eng::Vec3{scale.x, scale.y, 0}, m_childAppearanceTime).SetEase(m_ease);
    } else {
        // The jump's goal is the object's own position, so it hops and lands where it was placed.
        eng::DOJump(t, t.position(), m_childJumpHeight, 1, m_childAppearanceTime).SetEase(m_ease);
    }
}

ENGINE_REGISTER(ObjectActivation)
} // namespace game
