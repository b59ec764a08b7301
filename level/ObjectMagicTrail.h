#pragma once
// A stretchy trail between two moving objects: it sits on the start, reaches to the end and turns
// toward it; it goes when either end goes.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectMagicTrail : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMagicTrail, eng::Behaviour)
    static constexpr float kTurnSpeed = 700;  // degrees a second
    eng::Ref<eng::GameObject> m_start, m_end;
    float m_baseScaleY = 1;

    static void DeclareFields(eng::FieldSet<ObjectMagicTrail>& f) { ENGINE_FIELDS(f, m_start, m_end); }

    void Awake() override { m_baseScaleY = transform().localScale().y; }
    void Start() override;
    void Update() override;
};

} // namespace game
