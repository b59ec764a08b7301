#pragma once
// Fades an authored object out and (optionally) removes it a fixed time after it is enabled.
#include "engine/assets/Fields.h"
#include "engine/render/Shapes.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class FadeObjectTimer : public eng::Behaviour {
public:
    ENGINE_COMPONENT(FadeObjectTimer, eng::Behaviour)
    static constexpr float DURATION_FADE = 0.5f;
    eng::Ref<eng::SpriteRenderer> m_iconFade;
    float m_timeLife = 10;
    bool m_useFade = false;
    bool m_isDestroy = false;
    static void DeclareFields(eng::FieldSet<FadeObjectTimer>& f) {
        ENGINE_FIELDS(f, m_iconFade, m_timeLife, m_useFade, m_isDestroy);
    }
    void OnEnable() override;
    void OnDisable() override { m_lifeRoutinue.Stop(); }

private:
    eng::Routine ICooldownFade();
    eng::RoutineHandle m_lifeRoutinue;
};

} // namespace game
