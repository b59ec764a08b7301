/*
 * Keeps the on/off flag, the impulse definition and the time of the last impulse, which Active and
 * Update share.
 */
#pragma once
// Shakes the camera for a while, one impulse envelope after another.
#include "engine/assets/Fields.h"
#include "engine/render/camera/Impulse.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ContinuousImpulse final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ContinuousImpulse, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ContinuousImpulse>& f);

    bool m_active = false;
    eng::ImpulseDefinition m_impulseDefinition;
    // Far in the past, so that the very first impulse needn't wait for an envelope to pass.
    double LastEventTime = -1e9;

    void Active(bool active, float duration);
    int emitted() const { return m_emitted; }

    void Update() override;

private:
    eng::Routine IStop(float duration);
    // Runs on across activations; Active doesn't reset it.
    int m_emitted = 0;
};

} // namespace game
