#pragma once
// A Viking child: an ordinary monster let loose by its mother's death. It jumps about without
// end, turning at walls, costs the ball a health at each touch of its trigger (the ball passes
// through its box), is killed only by the level's maces, and fires its death keys when it dies.
#include "bosses/base/MaceBlows.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "monsters/base/ObjectBase.h"

#include <cstdint>

namespace game {

class TriggerController;

class ObjectBossVikingChild : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectBossVikingChild, ObjectBase)
    static constexpr float kFreezeTime = 0.25f;
    // A body that has not moved up or down for this many steps stands on something.
    static constexpr int kRestSteps = 10;
    static constexpr float kRestSpeed = 0.05f;

    bool m_isRight = true;
    float m_moveSpeed = 3;
    float m_jumpPower = 3;
    std::uint32_t m_layerGround = 0;
    eng::AudioClipRef m_audioJump, m_audioLanding;

    static void DeclareFields(eng::FieldSet<ObjectBossVikingChild>& f);

    void Awake() override;
    void FixedUpdate() override;
    void Dead() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void OnCollisionExit2D(eng::Collision2D& c) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Starts the child; its mother calls it when she dies.
    void Init();
    // The contact relay of its trigger part: the ball loses a health.
    void OnTrigger(eng::Collider2D* other);
    void OnMaceBlow();
    const eng::MessageTable* Messages() const override;

    bool started() const { return m_start; }
    bool grounded() const { return m_grounded; }
    float direction() const { return m_direction; }

private:
    void UpdateDirection();
    void CheckGround();
    bool WallAhead() const;
    eng::Routine IJump();
    eng::Routine IFreeze();
    eng::Routine IDead();

    eng::Ref<TriggerController> m_triggerController;
    eng::Ref<PlayerView> m_player;
    bool m_start = false;
    bool m_grounded = false;
    eng::Ref<eng::BoxCollider2D> m_box;
    float m_direction = 1;
    float m_baseScale = 1;
    eng::RoutineHandle m_jumpTimer;
    bool m_dying = false;
    int m_restingSteps = 0;
    MaceBlows m_blows;
};

} // namespace game
