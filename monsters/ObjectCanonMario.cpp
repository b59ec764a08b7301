/*
 * Aims a cannon once and then fires stompable bullets along that fixed direction. IStart fixes the
 * direction after two frames and sets m_aimed, which opens the cannon to its key or starts the
 * timed schedule. Each shot goes through CanonShot::Attack to Fire, and without a key the end of
 * the attack starts the next IShotSchedule. A keyed cannon, or one whose shot duration is not
 * positive, never starts the schedule.
 */
#include "monsters/ObjectCanonMario.h"

#include "core/AudioHelper.h"
#include "monsters/ObjectCanon.h"
#include "monsters/ObjectCanonBulletJumpable.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectCanonMario::DeclareFields(eng::FieldSet<ObjectCanonMario>& f) {
    ENGINE_FIELDS(f, m_key, m_bulletSpeed, m_shotDuration, m_skeleton, m_bullet, m_target, m_audioShoot, m_audioReload,
        m_barrel);
}

void ObjectCanonMario::Awake() {
    // A keyed cannon fires once for each arrival of its key, once it has aimed.
    m_subs.Add(GameController::triggerEvent, [this](std::string key, bool state, eng::GameObject*) {
        // A key that arrives before the aim is done is dropped, not kept for later.
        if (m_key.empty() || !state || key != m_key || !m_aimed) return;
        CanonShot::Attack(
            m_skeleton.get(), [this] { Fire(); }, [] {});
    });
}

void ObjectCanonMario::Start() {
    // The completion handler repeats the test found in IShotSchedule because only one of the two
    // runs per shot: this one after a played animation, the other when Attack had none to play.
    CanonShot::Listen(
        m_subs, m_skeleton.get(), this, [this] { Fire(); },
        [this] {
            if (m_key.empty() && m_shotDuration > 0) StartRoutine(IShotSchedule());
        });
    StartRoutine(IStart());
}

eng::Vec2 ObjectCanonMario::RootBone() {
    eng::SkeletonAnimation* s = m_skeleton.get();
    return s && s->valid() ? s->BonePosition("base_2") : transform().position().xy();
}

eng::Routine ObjectCanonMario::IStart() {
    co_await eng::Wait::NextFrame{};
    // "aim" plays on track 1, so "attack" on track 0 does not replace it. The muzzle bone is read
    // a frame later, once the animation has had time to pose it.
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid() && s->skeletonData()->FindAnimation("aim"))
        s->animationState().SetAnimation(1, "aim", false);
    co_await eng::Wait::NextFrame{};
    // It aims once: the target is not followed afterwards.
    if (eng::Transform* target = m_target.get()) m_direction = ObjectBase::AwayFrom(RootBone(), target->position().xy());
    m_aimed = true;
    // A zero direction has no angle, so the barrel then keeps its rotation. The factor turns
    // radians into degrees: (0, 1) gives 90.
    if (eng::Transform* barrel = m_barrel.get(); barrel && (m_direction.x != 0 || m_direction.y != 0))
        barrel->setRotation(std::atan2(m_direction.y, m_direction.x) * 57.29578f);
    if (m_key.empty() && m_shotDuration > 0) StartRoutine(IShotSchedule());
}

eng::Routine ObjectCanonMario::IShotSchedule() {
    // With the default 5 s, the reload sound comes after 4.5 s and the attack 0.5 s later. A
    // duration of 0.3 s clamps the first wait to 0, so the attack still comes 0.5 s after the
    // start. The next count begins only when the attack has ended, so the animation's length adds
    // to the interval.
    co_await eng::Wait::Seconds(std::max(0.0f, m_shotDuration - kReloadLead));
    ObjectBase::Play3D(m_audioReload, kSoundDistance, transform().position().xy());
    co_await eng::Wait::Seconds(kReloadLead);
    CanonShot::Attack(
        m_skeleton.get(), [this] { Fire(); },
        [this] {
            if (m_key.empty() && m_shotDuration > 0) StartRoutine(IShotSchedule());
        });
}

ObjectCanonBulletJumpable* ObjectCanonMario::Fire() {
    if (AudioHelper* s = m_soundShoot.get()) s->Stop();
    m_soundShoot = ObjectBase::Play3D(m_audioShoot, kSoundDistance, transform().position().xy());
    const eng::Vec2 root = RootBone();
    // The bullet's local x axis points along the shot: the signed angle from the left, plus 180.
    const float fromLeft = std::atan2(-m_direction.y, -m_direction.x) * 57.29578f;
    // For a shot straight up, fromLeft is -90 and the rotation 90; for one to the left they are 0
    // and 180. fmod turns a full 360 into 0.
    eng::GameObject* go = CanonShot::Make(m_bullet, transform(), {root.x, root.y, 0}, std::fmod(fromLeft + 180, 360.0f));
    auto* bullet = go ? go->GetComponent<ObjectCanonBulletJumpable>() : nullptr;
    // Init sets the bullet flying; until then its Update does not move it.
    if (bullet) bullet->Init(m_direction, m_bulletSpeed);
    return bullet;
}

ENGINE_REGISTER(ObjectCanonMario)
} // namespace game
