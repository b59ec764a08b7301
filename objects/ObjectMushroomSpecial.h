#pragma once
// The special mushroom: a small creature that hops away from the ball and glows on and off; caught
// while it glows it gives the size power-up, caught while plain the tiny ball.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectMushroomSpecial : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMushroomSpecial, eng::Behaviour)
    enum class BoostSpecial { TinyBall = 0, DezEzur = 1 };
    static constexpr const char* M_ANIM_BLING = "bling";
    static constexpr const char* M_ANIM_IDLE = "idle";
    static constexpr const char* M_ANIM_JUMP_1 = "jump1_layda";
    static constexpr const char* M_ANIM_JUMP_2 = "jump2_up";
    static constexpr const char* M_ANIM_JUMP_UP_IDLE = "jump2_up_idle";
    static constexpr const char* M_ANIM_JUMP_3 = "jump3_down";
    static constexpr const char* M_ANIM_JUMP_DOWN_IDLE = "jump3_down_idle";
    static constexpr const char* M_ANIM_JUMP_4 = "jump4_tiepdat";

    float m_distanceJump = 2;
    float m_forceJump = 5;
    float m_timeJump = 2;
    float m_timeWaitJump = 5;
    float m_radiusRange = 4;
    int m_countDownJump = 2;
    float m_timeOnBling = 1;
    float m_timeOffBling = 1;
    float m_durationDezEzur = 10;
    float m_durationTinyBall = 10;
    int m_timesTinyBall = 2;
    eng::TemplateRef m_deadEffect;
    eng::AudioClipRef m_audioJump, m_audioDead;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::ShapeRenderer> m_glow;  // shown while it glows (the look has no skeleton)
    eng::Ref<eng::Rigidbody2D> m_rigidbody;
    eng::Ref<eng::CircleCollider2D> m_colliderRange;

    BoostSpecial m_boostSpecial = BoostSpecial::DezEzur;
    int m_direction = 0;
    bool m_stop = false;
    bool m_isDead = false;
    bool m_jumping = false;
    int m_countJump = 0;

    static void DeclareFields(eng::FieldSet<ObjectMushroomSpecial>& f);
    const eng::MessageTable* Messages() const override;

    void OnFollowBall(eng::Collider2D* other);
    void CatchMushroom(eng::Collider2D* other);
    void Jump();
    void FreezeX();
    void UnFreezeX();

    void Start() override;
    void OnDestroy() override {
        m_hop.Kill();
        m_subs.Clear();
    }

private:
    eng::Routine IBlingColor();
    eng::Routine IWaitJump();
    void Landed();
    void OnAnimComplete(eng::TrackEntry& entry);
    // Whether the look can play `name` (a look without it hops on the fixed timings).
    bool HasAnim(const char* name) const;
    eng::Tween m_hop;
    eng::Subscriptions m_subs;
    float m_lastHeight = 0;
    bool m_falling = false;
};

} // namespace game
