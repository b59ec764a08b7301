/*
 * Runs a cannon's endless firing cycle and holds the firing steps that other cannons call too.
 * ICycle idles, waits and calls Attack; the "attack" event then leads to Shot, and the end of the
 * animation starts the next ICycle. Listen has to be called before the first attack plays, since
 * its two handlers carry the cycle on. When no animation can play, Attack runs the same two
 * callbacks itself, so the rhythm goes on without a gun.
 */
#include "monsters/ObjectCanon.h"

#include "core/AudioHelper.h"
#include "engine/assets/Template.h"
#include "monsters/base/ObjectBase.h"
#include "monsters/base/ObjectEnemyBullet.h"

namespace game {

eng::GameObject* CanonShot::Make(const eng::TemplateRef& bullet, eng::Transform& cannon, eng::Vec3 at, float rotation) {
    // An empty template gives null, which callers must expect. The bullet becomes a sibling of the
    // cannon, not its child, so the cannon's later movement does not carry it along.
    if (bullet.empty()) return nullptr;
    eng::InstantiateOptions opt;
    opt.parent = cannon.parent();
    opt.position = at;
    opt.rotation = rotation;
    eng::GameObject* go = eng::Templates::Instantiate(bullet.key, opt);
    if (go) go->SetActive(true);
    return go;
}

ObjectEnemyBullet* CanonShot::Straight(const eng::TemplateRef& bullet, eng::Transform& cannon, eng::Transform* head, float speed) {
    const eng::Vec3 muzzle = head ? head->position() : cannon.position();
    eng::GameObject* go = Make(bullet, cannon, muzzle, cannon.rotation());
    auto* shot = go ? go->GetComponent<ObjectEnemyBullet>() : nullptr;
    if (shot) {
        // The line from centre to muzzle is the aim: a cannon at (2, 1) with its head at (3, 1)
        // passes (1, 0). The sprite's rotation is copied from the cannon and plays no part in the
        // direction.
        const eng::Vec3 d = muzzle - cannon.position();
        shot->Init({d.x, d.y}, speed, nullptr);
    }
    return shot;
}

void CanonShot::Listen(eng::Subscriptions& subs, eng::SkeletonAnimation* gun, eng::Behaviour* owner, std::function<void()> fire,
                       std::function<void()> done) {
    if (!gun || !gun->valid()) return;
    // The callbacks hold raw pointers to the owner, so each handler checks this reference before
    // it calls them. The track and animation tests keep "idle" and other tracks from firing a
    // shot.
    eng::Ref<eng::Behaviour> self = owner;
    subs.Add(gun->animationState().EventFired, [self, fire](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
        if (self.get() && e.trackIndex() == 0 && e.animationName() == "attack" && ev.name() == "attack") fire();
    });
    subs.Add(gun->animationState().Complete, [self, done](eng::TrackEntry& e) {
        if (self.get() && e.trackIndex() == 0 && e.animationName() == "attack") done();
    });
}

void CanonShot::Attack(eng::SkeletonAnimation* gun, const std::function<void()>& fire, const std::function<void()>& done) {
    // SetAnimation's result tells whether "attack" really started. If it did, the handlers from
    // Listen do the rest; calling the callbacks here as well would fire twice.
    if (gun && gun->valid() && gun->animationState().SetAnimation(0, "attack", false)) return;
    fire();
    done();
}

void ObjectCanon::DeclareFields(eng::FieldSet<ObjectCanon>& f) {
    ENGINE_FIELDS(f, m_attackTime, m_bulletSpeed, m_bullet, m_gun, m_head, m_firstDelay, m_radiusSound, m_audioShoot);
}

void ObjectCanon::Start() {
    CanonShot::Listen(
        m_subs, m_gun.get(), this, [this] { Shot(); }, [this] { StartRoutine(ICycle()); });
    // The flag is cleared after the first cycle starts, which relies on the routine running up to
    // its first wait at once. With the default values the first wait is then 0 s and each later
    // one 2 s.
    StartRoutine(ICycle());
    m_firstShot = false;
}

eng::Routine ObjectCanon::ICycle() {
    eng::SkeletonAnimation* gun = m_gun.get();
    if (gun && gun->valid()) gun->animationState().SetAnimation(0, "idle", true);
    const float wait = m_firstShot ? m_firstDelay : m_attackTime;
    co_await eng::Wait::Seconds(wait);
    CanonShot::Attack(
        m_gun.get(), [this] { Shot(); }, [this] { StartRoutine(ICycle()); });
}

ObjectEnemyBullet* ObjectCanon::Shot() {
    // The previous shot's sound is cut off, so quick shots do not pile up their sounds.
    if (AudioHelper* s = m_soundShoot.get()) s->Stop();
    m_soundShoot = ObjectBase::Play3D(m_audioShoot, m_radiusSound, transform().position().xy());
    return CanonShot::Straight(m_bullet, transform(), m_head.get(), m_bulletSpeed);
}

ENGINE_REGISTER(ObjectCanon)
} // namespace game
