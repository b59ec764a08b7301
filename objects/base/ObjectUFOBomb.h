#pragma once
// The bomb saucer a UFO boss summons: it sinks to its place, then keeps dropping bullets straight
// down until the ball lands on its top (the ball is sprung up and the bomb explodes) or the boss
// tells it to go. The ball never gets hurt by the saucer itself, only by its bullets. All saucers
// share one landing latch, so one landing breaks at most one of them.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/event/Subscriptions.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class ObjectUFOBomb : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectUFOBomb, eng::Behaviour)

    float m_moveTime = 3;
    float m_force = 3000;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::GameObject> m_topHitBox;
    eng::Ref<eng::GameObject> m_bottomHitBox;
    eng::TemplateRef m_bullet;
    float m_shotDuration = 0;
    eng::AudioClipRef m_audioExplode;

    // The landing latch of every saucer: true while the ball is on one that it broke.
    static inline eng::Event<bool> m_triggerEvent;

    static void DeclareFields(eng::FieldSet<ObjectUFOBomb>& f);

    // Starts a saucer just made: it sinks to `endPos`'s height (its x stays) in `moveTime`
    // seconds, then arms its hit boxes and starts shooting. A descent of no length (a damaged
    // value) puts it in place at once.
    void Init(eng::Vec2 endPos, float moveTime);
    // Explodes it: routines stop, its sound and "dead" play, then it is removed. Safe at any
    // moment after Init, during the descent too, and a second call does nothing.
    void Dead();
    bool Hitted() const { return m_hitted; }
    bool armed() const { return m_armed; }
    float moveTime() const { return m_moveTime; }

    // The relays of the hit boxes.
    void TopOnHit(eng::Collider2D* other);
    void TopExit(eng::Collider2D* other);
    void BottomOnHit(eng::Collider2D* other) { (void)other; }
    // One bullet straight down from where the saucer is.
    void Shoot();

    void OnDestroy() override;
    const eng::MessageTable* Messages() const override;

private:
    eng::Routine ScheduleShot();
    void Arm();
    void HitBoxes(bool on);

    bool m_collid = false;
    bool m_hitted = false;
    bool m_armed = false;
    bool m_dying = false;
    // This saucer took the latch: its own top goes dark at once, so no exit will ever release it.
    bool m_holdsLatch = false;
    eng::Tween m_move;
    eng::Subscriptions m_subs;
};

} // namespace game
