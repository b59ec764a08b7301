#pragma once
// The launch cannon: it swallows the ball that rolls into it, presents it at its muzzle and fires
// it on jump, straight at its aim point through ground and walls, until the ball's wall probe
// meets a wall and the ball drops and plays on. A ball hurt in the cannon's care is freed at once
// and the cannon opens again for the next ball.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerView;

class ObjectCanonBall : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCanonBall, eng::Behaviour)
    static constexpr float kPresentTime = 0.5f;
    static constexpr int kHiddenFrames = 3;

    float m_speed = 5;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::Transform> m_target;
    // Where the ball sits and the shot starts; the cannon itself when none is set.
    eng::Ref<eng::Transform> m_rootBone;
    eng::AudioClipRef m_audioSwallow, m_audioShoot;
    bool m_active = false;
    bool m_ready = false;
    bool m_flying = false;
    eng::Vec2 m_direction;
    bool m_ballDead = false;

    static void DeclareFields(eng::FieldSet<ObjectCanonBall>& f);

    PlayerView* player() const { return m_player.get(); }
    eng::Vec2 Muzzle() const;
    // Turns a barrel (drawn pointing up its own y axis) toward `target`.
    static void PointAt(eng::Transform& barrel, eng::Vec2 target);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

protected:
    // The family's differences: where the aim comes from, where the ball waits, how far its wall
    // probe reaches in flight.
    virtual eng::Routine ISetUp();
    virtual void OnSwallow(PlayerView& view) { (void)view; }
    virtual eng::Tween Present(PlayerView& view);
    virtual void BeforeShot(PlayerView& view) { (void)view; }
    virtual void OnRelease(PlayerView& view) { (void)view; }
    virtual float WallReach() const { return 1; }
    void AimFrom(eng::Vec2 from);
    eng::Subscriptions m_subs;

private:
    void OnJump();
    void OnHurt(bool isDead);
    void Shoot();
    void EndFlight();
    eng::Routine IPrepare();
    eng::Routine IFire();
    eng::Ref<PlayerView> m_player;
    eng::Tween m_present;
    bool m_firing = false;  // fired: the shot waits for the animation's "attack" event
};

} // namespace game
