#pragma once
// The Viking boss: it walks its arena on two levels and moves between them by jumps to four
// target points of the level: a wall ahead sends it up to the upper target on that side, the end
// of the ground under its leading foot sends it down to the lower target on that side. It has no
// attack of its own (the parts of its template harm the ball) and only the level's maces hurt it;
// after each blow it stands still for a second.
#include "bosses/base/MaceStruckBoss.h"
#include "engine/assets/Fields.h"

#include <cstdint>

namespace game {

class ObjectBossViking : public MaceStruckBoss {
public:
    ENGINE_COMPONENT(ObjectBossViking, MaceStruckBoss)
    ObjectBossViking() : MaceStruckBoss(-1) {}

    enum class BodyState { None = 0, Moving = 1, Jumping = 2, Landing = 3 };
    static constexpr float kJumpDownApex = 3;
    static constexpr float kJumpUpApex = 6;
    // A jump whose body has not moved up or down for this many steps has landed.
    static constexpr int kRestSteps = 30;
    static constexpr float kRestSpeed = 0.05f;

    eng::Ref<eng::GameObject> m_virtualCamera;
    eng::Ref<eng::GameObject> m_portal;
    eng::Ref<eng::BoxCollider2D> m_box;
    std::uint32_t m_layerWall = 0;
    float m_movementSpeed = 1;
    float m_landingCheckDistance = 0.2f;
    float m_wallCheckDistance = 0.5f;
    float m_groundCheckDistance = 0.5f;
    eng::Ref<eng::Transform> m_bottomLeft, m_bottomRight, m_topLeft, m_topRight;

    static void DeclareFields(eng::FieldSet<ObjectBossViking>& f);

    // The launch that rises `apex` above `to` and comes down on it, under a vertical gravity
    // `g` (< 0). Zero when no such arc exists.
    static eng::Vec2 LaunchVelocity(eng::Vec2 from, eng::Vec2 to, float apex, float g);

    void FixedUpdate() override;
    void Dead() override;
    void OnAppear() override;
    void Init() override;

    void MoveHorizontal(int direction) override;
    // Accepted only while walking or standing: the jump's launch velocity is kept only then.
    bool Jump(int verticalDir, int horizontalDir, eng::Vec2 velocity);
    void Landing();
    // A mace struck the boss.
    void OnMaceBlow() override;

    BodyState state() const { return m_state; }
    bool canCheckLanding() const { return m_canCheckLanding; }
    bool jumpUp() const { return m_jumpUp; }
    eng::Vec2 jumpVelocity() const { return m_jumpVelocity; }
    bool leftLegOnTheAir() const { return m_leftLegOnTheAir; }
    // The gravity the body falls with, which the arcs assume.
    float Gravity() const;

private:
    int Facing() const;
    // Each returns true when it began a jump.
    bool GroundCheck();
    bool WallCheck();
    bool CheckLanding() const;
    // Jumps toward `target` (missing: the boss turns back where it stands).
    bool JumpTo(const eng::Ref<eng::Transform>& target, float apex, int verticalDir, int horizontalDir);
    void OnAnimComplete(const std::string& anim);
    eng::Routine IDead();

    eng::Vec3 m_portalScale{1, 1, 1};
    eng::Vec3 m_monsterScale{1, 1, 1};
    bool m_leftLegOnTheAir = false;
    eng::Vec2 m_colliderExtents{0.5f, 0.5f};
    BodyState m_state = BodyState::None;
    eng::Vec2 m_jumpVelocity{0, 0};
    bool m_canCheckLanding = false;
    bool m_jumpUp = false;
    bool m_dying = false;
    int m_restingSteps = 0;
};

} // namespace game
