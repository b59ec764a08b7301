#pragma once
// A cannon that fires an enemy bullet on a fixed rhythm for ever: idle for its attack time, then
// its "attack" animation, whose "attack" event sends the bullet out through the muzzle, away from
// the cannon's centre.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Subscriptions.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class AudioHelper;
class ObjectEnemyBullet;

// What the three cannons share: the bullet made from its template under the cannon's parent, and
// their skeleton's "attack" event and completion.
class CanonShot {
public:
    // Instantiates `bullet` under `cannon`'s parent at `at`, turned `rotation` degrees, active.
    static eng::GameObject* Make(const eng::TemplateRef& bullet, eng::Transform& cannon, eng::Vec3 at, float rotation);
    // Calls `fire` at the "attack" event and `done` when "attack" completes, on `gun`'s track 0.
    static void Listen(eng::Subscriptions& subs, eng::SkeletonAnimation* gun, eng::Behaviour* owner, std::function<void()> fire,
                       std::function<void()> done);
    // An enemy bullet from the muzzle `head`, flying along the muzzle minus the cannon's centre.
    static ObjectEnemyBullet* Straight(const eng::TemplateRef& bullet, eng::Transform& cannon, eng::Transform* head, float speed);
    // Plays "attack" once, or (with no gun to play it) fires and finishes at once.
    static void Attack(eng::SkeletonAnimation* gun, const std::function<void()>& fire, const std::function<void()>& done);
};

class ObjectCanon : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectCanon, eng::Behaviour)
    float m_attackTime = 2;
    float m_bulletSpeed = 1;
    eng::TemplateRef m_bullet;
    eng::Ref<eng::SkeletonAnimation> m_gun;
    eng::Ref<eng::Transform> m_head;
    float m_firstDelay = 0;
    float m_radiusSound = 10;
    eng::AudioClipRef m_audioShoot;

    static void DeclareFields(eng::FieldSet<ObjectCanon>& f);

    void Start() override;
    void OnDestroy() override { m_subs.Clear(); }

    // One shot: the sound, and a bullet from the muzzle along muzzle minus centre.
    ObjectEnemyBullet* Shot();

private:
    eng::Routine ICycle();
    eng::Ref<AudioHelper> m_soundShoot;
    bool m_firstShot = true;
    eng::Subscriptions m_subs;
};

} // namespace game
