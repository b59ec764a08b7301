/*
 * Moves the pickups that float ahead of the ball and runs the gun's shooting. Touching a pickup
 * stores the ball, and Update then moves the pickup through the shared Follow helper. Charge grows
 * the gun's beam, then shoots at NearestTarget or, if there is none, sets m_readyToShoot so that
 * EnemyInRange can shoot at the next living monster reported. A bullet flies an arc to its one
 * target and is destroyed when it touches it or when the target dies or vanishes.
 */
#include "objects/ObjectFollowers.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBase.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

eng::Vec2 AheadOfBall(const PlayerMovement& ball, eng::Vec2 offset) {
    const float side = ball.faceDirection() >= 0 ? 1.0f : -1.0f;  // not yet rolled: facing right
    eng::Vec2 p = ball.transform().position().xy();
    // Only x is mirrored: with offset (2, 0.5) and the ball at (10, 3) facing left, the aim is (8,
    // 3.5).
    return {p.x + side * offset.x, p.y + offset.y};
}

bool IsLivingMonster(const eng::GameObject* go) {
    if (!go) return false;
    auto* m = go->GetComponent<ObjectBase>();
    return m && m->m_currentHp > 0;
}

namespace {
void Follow(eng::Component& self, const PlayerMovement& ball, eng::Vec2 offset, eng::Vec2& velocity, float smoothTime) {
    const float dt = eng::Time::deltaTime();
    eng::Vec3 p = self.transform().position();
    // The smooth time is multiplied by the frame time, so smoothTime counts frames, not seconds: 1
    // means 0.02 seconds at 50 frames a second. The velocity is SmoothDamp's memory and must be
    // the same variable from frame to frame.
    eng::Vec2 next = eng::Mathf::SmoothDamp(p.xy(), AheadOfBall(ball, offset), velocity, smoothTime * dt, dt);
    self.transform().setPosition({next.x, next.y, p.z});
}
} // namespace

// ---- bean

void ObjectEnergyBean::Awake() {
    if (auto* l = m_light.get()) {
        l->m_innerRadius = m_startSize / 2;
        l->m_outerRadius = m_startSize;
        m_baseIntensity = l->intensity();
    }
    if (auto* a = m_areaCollider.get()) a->radius = m_startSize;
}

void ObjectEnergyBean::OnDestroy() {
    if (auto* l = m_light.get()) eng::Tweens::Kill(l);
    // The ball's follower list was given this bean at pickup, so the bean takes itself out before
    // it goes.
    if (auto* b = m_target.get()) b->RemoveFollowingObject(this);
}

void ObjectEnergyBean::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_hitted || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    // Set even if the player object has no PlayerMovement: the light still glows, but the bean
    // follows nobody.
    m_hitted = true;
    if (auto* ball = other.gameObject().GetComponent<PlayerMovement>()) {
        ball->AddFollowingObject(this);
        m_target = ball;
    }
    auto* l = m_light.get();
    if (!l) return;
    // From a base of 1 the intensity rises to 1.5 in half a second and is back at 1 a second
    // later. The radius tween below runs alongside, and its growth stays.
    eng::Sequence glow = eng::Tweens::NewSequence();
    glow.Append(eng::Tweens::To([l] { return l->intensity(); }, [l](float v) { l->setIntensity(v); }, m_baseIntensity + 0.5f, 0.5f))
        .Append(eng::Tweens::To([l] { return l->intensity(); }, [l](float v) { l->setIntensity(v); }, m_baseIntensity, 1.0f));
    glow.SetTarget(l);
    eng::Tweens::To([l] { return l->m_outerRadius.get(); },
                    [l](float v) {
                        l->m_outerRadius = v;
                        l->m_innerRadius = v / 2;
                    },
                    m_maxSize, 0.5f)
        .SetTarget(l);
}

void ObjectEnergyBean::Update() {
    if (auto* ball = m_target.get()) Follow(*this, *ball, m_posOffet, velocity, m_smoothTime);
}

void ObjectEnergyBeanArea::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed()) return;
    // Sent upwards so that a collider on a child object still reaches a monster script on a
    // parent; objects that do not answer are passed over. With m_autoResumeGhost set, the exit
    // handler sends no "Resume".
    other.gameObject().SendMessageUpwards("Cry", m_autoResumeGhost, eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectEnergyBeanArea::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || m_autoResumeGhost) return;
    other.gameObject().SendMessageUpwards("Resume", {}, eng::SendMessageOptions::DontRequireReceiver);
}

// ---- gun

const eng::MessageTable* ObjectEnergyGun::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectEnergyGun>({{"EnemyInRange", &ObjectEnergyGun::EnemyInRange}});
    return &t;
}

void ObjectEnergyGun::Start() {
    // Both circles start with the same radius, and the tween in OnTriggerEnter2D keeps them equal
    // as they grow.
    if (auto* d = m_detectEnemyCollider.get(); d && m_circleCollider.get()) d->radius = m_circleCollider->radius;
    transform().setLocalScale(Base());
    if (auto* beam = m_redBeam.get()) beam->transform().setLocalScale(Base());
    m_subs.Add(energyGunActiveEvent, this, &ObjectEnergyGun::OnOtherGunActive);
}

void ObjectEnergyGun::OnDestroy() {
    m_subs.Clear();
    charge_.Kill();
    grow_.Kill();
}

void ObjectEnergyGun::OnOtherGunActive() {
    if (m_actived) eng::Destroy(&gameObject());
}

void ObjectEnergyGun::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_actived || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    // Raised before m_actived is set, because this gun hears the event too and would otherwise
    // destroy itself. A gun already active is destroyed, so the newest one takes over.
    energyGunActiveEvent.Raise();
    m_actived = true;
    m_player = other.gameObject().GetComponent<PlayerMovement>();
    if (auto* c = m_circleCollider.get()) {
        // The pickup circle grows into the attack range. NearestTarget searches with its radius,
        // so the reach widens over this half second.
        grow_ = eng::Tweens::To([c] { return c->radius.get(); },
                                [this, c](float r) {
                                    c->radius = r;
                                    if (auto* d = m_detectEnemyCollider.get()) d->radius = r;
                                },
                                m_attackRange, 0.5f)
                    .SetTarget(this);
    }
    if (m_isPow) PowerPhase();
    Charge();
}

void ObjectEnergyGun::Update() {
    if (!m_actived) return;
    if (auto* ball = m_player.get()) Follow(*this, *ball, m_posOffet, m_velocity, m_smoothTime);
}

void ObjectEnergyGun::Charge() {
    if (auto* s = m_spark.get()) s->Play();
    eng::GameObject* beam = m_redBeam.get();
    if (!beam) return;
    const eng::Vec3 base = Base();
    beam->transform().setLocalScale(base);
    // The last 0.1 seconds are left for the shrink after the shot: 3 gives 2.9 of growing plus 0.1
    // of shrinking. The power default of 0.1 leaves 0 for growing, so the shrink alone sets the
    // pace.
    const float time = std::max(0.0f, (m_isPow ? m_powShootDuration : m_shootDuration) - 0.1f);
    charge_ = eng::DOScale(beam->transform(), base * 1.5f, time).OnComplete([this] {
        if (Shoot(NearestTarget())) {
            if (auto* s = m_spark.get()) s->Stop();
            if (auto* b = m_redBeam.get()) charge_ = eng::DOScale(b->transform(), Base(), 0.1f).OnComplete([this] { Charge(); });
        } else {
            // The cycle pauses here with the beam fully grown; EnemyInRange starts it again.
            m_readyToShoot = true;
        }
    });
}

void ObjectEnergyGun::EnemyInRange(eng::Collider2D* other) {
    // Monsters reported in mid-charge cause no extra shot; NearestTarget can still find them when
    // the charge ends.
    if (!other || other->destroyed() || !m_readyToShoot || !IsLivingMonster(&other->gameObject())) return;
    Shoot(&other->gameObject());
    if (auto* s = m_spark.get()) s->Stop();
    if (auto* b = m_redBeam.get()) charge_ = eng::DOScale(b->transform(), eng::Vec3{1, 1, 1}, 0.1f).OnComplete([this] { Charge(); });
    m_readyToShoot = false;
}

eng::GameObject* ObjectEnergyGun::NearestTarget() const {
    auto* c = m_circleCollider.get();
    if (!c) return nullptr;
    eng::GameObject* best = nullptr;
    float bestD = 0;
    const eng::Vec3 at = transform().position();
    for (eng::Collider2D* hit : eng::Physics2D::OverlapCircleAll(c->bounds().center, c->radius, m_enemyMask)) {
        eng::GameObject* go = &hit->gameObject();
        if (!IsLivingMonster(go)) continue;
        // Measured between object positions, not collider edges, so a large monster whose edge is
        // closer can lose to a small one. On a tie the earlier hit stays.
        const float d = eng::Vec3::Distance(go->transform().position(), at);
        if (!best || d < bestD) best = go, bestD = d;
    }
    return best;
}

// Returns false only when there is no target. An empty bullet template still counts as a shot,
// with sound alone, so the caller goes on charging.
bool ObjectEnergyGun::Shoot(eng::GameObject* target) {
    if (!target) return false;
    SoundManager::PlaySound3D(m_audioShoot.clip, 10, false, transform().position().xy());
    m_readyToShoot = false;
    if (m_bullet.empty()) return true;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = transform().position();
    opt.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(m_bullet.key, opt);
    if (auto* b = go ? go->GetComponent<ObjectEnergyGunBullet>() : nullptr) {
        // About four bullets in five get the clockwise flag, and the random offset gives each its
        // own curve.
        const bool clockwise = eng::Random::Range(0, 100) < 80;
        b->Init(m_bulletSpeed, clockwise, eng::Random::Range(0.0f, m_bulletCircularOffset), target);
    }
    return true;
}

void ObjectEnergyGun::PowerPhase() {
    m_isPow = true;
    // The gun is passed as a parameter because parameters are copied into the coroutine's frame,
    // while a capture would be lost with this temporary lambda at the first wait.
    StartRoutine([](ObjectEnergyGun* self) -> eng::Routine {
        co_await eng::Wait::Seconds{self->m_powTime};
        self->m_isPow = false;
        // A charge left running would complete later and start a second chain of shots beside the
        // one begun below. m_isPow is cleared first so that the new chain takes the normal size
        // and duration.
        self->charge_.Kill();
        eng::DOKill(self->transform());
        if (auto* b = self->m_redBeam.get()) eng::DOKill(b->transform());
        self->m_readyToShoot = false;
        self->transform().setLocalScale(self->m_normalSize);
        if (auto* s = self->m_spark.get()) s->Stop();
        if (auto* b = self->m_redBeam.get())
            self->charge_ = eng::DOScale(b->transform(), self->m_normalSize, 0.1f).OnComplete([self] { self->Charge(); });
    }(this));
}

// ---- bullet

void ObjectEnergyGunBullet::Init(float speed, bool clockwise, float centerOffset, eng::GameObject* target) {
    m_speed = speed;
    m_clockwise = clockwise;
    m_centerOffset = centerOffset;
    m_target = target;
    // Update works out each point from this start, not from the last position, so the bullet must
    // already be in place when Init is called.
    m_startPos = transform().position();
    m_collider = GetComponent<eng::Collider2D>();
    m_slerpTime = 0;
    m_actived = true;
    m_subs.Clear();  // a bullet aimed again hears of one target
    m_subs.Add(GameController::monsterDeadEvent, this, &ObjectEnergyGunBullet::OnMonsterDead);
}

void ObjectEnergyGunBullet::OnDestroy() { m_subs.Clear(); }

// Turns around a centre shifted from the midpoint, blending angle and radius separately so that t
// = 1 lands on the target though the two radii differ. From (0, 0) to (4, 0) with offset 1,
// clockwise, the centre is (1, -1), the radii are about 1.41 and 3.16, and t = 0.5 gives about
// (1.53, 1.23), above the straight line.
eng::Vec3 ObjectEnergyGunBullet::ArcPoint(eng::Vec3 start, eng::Vec3 target, float offset, bool clockwise, float t) {
    const float o = clockwise ? offset : -offset;
    const eng::Vec3 centre = (start + target) / 2 - eng::Vec3{o, o, 0};
    const eng::Vec2 a = (start - centre).xy(), b = (target - centre).xy();
    t = eng::Mathf::Clamp01(t);
    const float angle = eng::Vec2::SignedAngle(a, b) * eng::kDeg2Rad * t;
    const float len = eng::Mathf::LerpUnclamped(a.Length(), b.Length(), t);
    eng::Vec2 dir = a.Normalized();
    // The start can fall on the centre, as from (0, 0) to (2, 2) with offset 1. It then gives no
    // direction, and without b's the point would never leave the centre.
    if (dir.SqrLength() == 0) dir = b.Normalized();
    const float c = std::cos(angle), s = std::sin(angle);
    eng::Vec2 r{dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    return {centre.x + r.x * len, centre.y + r.y * len, start.z};
}

void ObjectEnergyGunBullet::Update() {
    if (!m_actived) return;
    eng::GameObject* target = m_target.get();
    if (!target || target->destroyMarked()) {
        // Its target went away without dying as a monster: nothing is left to hit.
        m_actived = false;
        eng::Destroy(&gameObject());
        return;
    }
    m_slerpTime += eng::Time::deltaTime();
    // Speed is progress per second, not distance: at 5 the flight takes 0.2 seconds however far
    // the target is. The target's position is read anew each frame, so the arc bends after a
    // moving monster.
    transform().setPosition(ArcPoint(m_startPos, target->transform().position(), m_centerOffset, m_clockwise, m_slerpTime * m_speed));
}

void ObjectEnergyGunBullet::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject* target = m_target.get();
    // Other monsters on the way are passed through unharmed.
    if (!target || other.destroyed() || &other.gameObject() != target) return;
    m_actived = false;
    other.gameObject().SendMessage("OnHit", eng::MessageArg(m_collider.get()), eng::SendMessageOptions::DontRequireReceiver);
    eng::Destroy(&gameObject());
}

void ObjectEnergyGunBullet::OnMonsterDead(eng::GameObject* monster) {
    // Covers a target killed by something else in mid-flight; the deaths of other monsters are
    // ignored.
    if (monster && monster == m_target.get()) eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectEnergyBean)
ENGINE_REGISTER(ObjectEnergyBeanArea)
ENGINE_REGISTER(ObjectEnergyGun)
ENGINE_REGISTER(ObjectEnergyGunBullet)
} // namespace game
