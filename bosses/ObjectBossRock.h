#pragma once
// The rock boss: it crosses its arena in an endless cycle of jumps, turning back at every wall,
// with a weak camera shake at each take-off and a full one at each landing. It has no attack of
// its own: the monster parts on its template harm the ball, and its head part sends "OnHurt".
// Each hit holds it still in the air for a moment. It stands still while the ball is dead and
// jumps again a second after the ball comes back, once its fight has begun.
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"

namespace game {

class ObjectBossRock : public ObjectBoss {
public:
    ENGINE_COMPONENT(ObjectBossRock, ObjectBoss)
    static constexpr float kFreezeTime = 0.25f;
    static constexpr float kRestartDelay = 1;

    bool m_isRight = true;
    float m_moveSpeed = 4;
    float m_jumpPower = 12;
    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_box;
    std::uint32_t m_layerGround = 0;
    eng::Ref<eng::GameObject> m_body;
    eng::AudioClipRef m_audioJump, m_audioLanding;

    static void DeclareFields(eng::FieldSet<ObjectBossRock>& f);

    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void OnResetSavePoint(OptVec2 savePoint) override;
    void OnFinish(bool isFinish) override;
    void Init() override;
    void StartBoss() override;
    void OnHurt() override;

    bool started() const { return m_start; }
    bool grounded() const { return m_grounded; }
    float direction() const { return m_direction; }
    bool fightBegun() const { return m_fightBegun; }

private:
    void UpdateDirection();
    void CheckGrounded();
    bool WallAhead() const;
    eng::Routine IJump();
    eng::Routine IFreeze();
    eng::Routine IStartBoss();
    eng::Routine IDead();

    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_start = false;
    bool m_grounded = false;
    float m_direction = 1;
    eng::RoutineHandle m_jumpTimer;
    float m_baseScale = 1;
    // Set once the fight has started: a revival before it must not start the jumping.
    bool m_fightBegun = false;
    bool m_dying = false;
};

} // namespace game
