#pragma once
// The new crab: the crab's fight with a bomb throw after every landing that starts no cutscene
// (two bombs, one from each claw, along arcs to where the ball stood) and, after each hurt, its
// press button hidden for two seconds and shown again somewhere along a strip of the floor.
#include "bosses/ObjectBossCrab.h"
#include "engine/assets/Fields.h"

namespace game {

class ObjectBossCrabNew : public ObjectBossCrab {
public:
    ENGINE_COMPONENT(ObjectBossCrabNew, ObjectBossCrab)

    float m_bulletSpeed = 50;
    float m_spawnPressRange = 5;
    float m_spawnPressRangeOffset = 0;
    eng::Ref<eng::Transform> m_press;
    eng::TemplateRef m_bullet;
    eng::TemplateRef m_smoke;

    // Run-time state.
    bool m_shooting = false;
    eng::Vec2 m_leftBorder, m_righBorder, m_startPos;
    eng::Ref<eng::GameObject> m_leftBomb, m_rightBomb;
    bool m_fallOffDirection = false;
    eng::Vec3 m_bombDestination;

    static void DeclareFields(eng::FieldSet<ObjectBossCrabNew>& f);

    void Start() override;
    void Update() override;
    void Init() override;

    // The launch velocity of `speed` whose arc under `gravity` (downward, > 0) leads from `from`
    // through `to`, at the lower of the two angles; zero when no angle reaches or `to` is
    // straight above or below.
    static eng::Vec2 LaunchVelocity(eng::Vec2 from, eng::Vec2 to, float speed, float gravity);

    // The throw: face the ball, note where it stands, take the first bomb in the claw.
    void SecondSkill();

protected:
    void OnLandedWalkOn() override { SecondSkill(); }
    void AfterHurtHold() override;
    bool HoldsStill() const override { return m_shooting; }
    void OnAnimComplete(eng::TrackEntry& entry) override;

private:
    void OnAnimEvent(eng::TrackEntry& entry);
    eng::GameObject* NewBomb();
    void Release(eng::Ref<eng::GameObject>& held);
    void AimAtBall();
    eng::Routine IUpdatePressPosition();
};

} // namespace game
