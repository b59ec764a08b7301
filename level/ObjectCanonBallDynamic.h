#pragma once
// The tracking cannon: its barrel follows a moving aim point every physics step, and the ball it
// swallows rides inside it, seated at the shot point, until the shot gives it back its parent.
#include "engine/assets/Fields.h"
#include "level/ObjectCanonBall.h"

namespace game {

class ObjectCanonBallDynamic : public ObjectCanonBall {
public:
    ENGINE_COMPONENT(ObjectCanonBallDynamic, ObjectCanonBall)
    // The wall probe reaches this share of the launch speed further in flight.
    static constexpr float kReachPerSpeed = 0.25f * 0.1f;

    eng::Ref<eng::Transform> m_aimBone;    // the barrel, turned toward the target
    eng::Ref<eng::Transform> m_shotPoint;  // where the ball waits to be fired
    bool m_start = false;                  // aiming each physics step is on
    eng::Ref<eng::Transform> m_playerParent;

    static void DeclareFields(eng::FieldSet<ObjectCanonBallDynamic>& f);

    void FixedUpdate() override;
    void Aim();

protected:
    eng::Routine ISetUp() override;
    void OnSwallow(PlayerView& view) override;
    eng::Tween Present(PlayerView& view) override;
    void BeforeShot(PlayerView& view) override { GiveBack(view); }
    void OnRelease(PlayerView& view) override { GiveBack(view); }
    float WallReach() const override { return m_speed * kReachPerSpeed; }

private:
    void GiveBack(PlayerView& view);
    bool m_holding = false;  // the ball is the cannon's child
};

} // namespace game
