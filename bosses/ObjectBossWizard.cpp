/*
 * Runs a teleporting boss as a cycle driven by its own animations. The end of a departure moves it
 * and plays an arrival; the end of an arrival starts a timed check that leads either to another
 * departure or to an attack, and the end of an attack schedules the next departure. Events inside
 * the animations fire the bullets and switch the colliders. A hit cancels the pending routines and
 * enters the cycle again through the hit animation. The intro plays the same arrival animation,
 * with m_onFirstAppear holding the cycle back until StartBoss.
 */
#include "bosses/ObjectBossWizard.h"

#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Random.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/ball/PlayerMovement.h"

#include <cmath>

namespace game {

void ObjectBossWizard::DeclareFields(eng::FieldSet<ObjectBossWizard>& f) {
    ENGINE_FIELDS(f, m_maxShotAngle, m_maxShotBeforeTp, m_bulletSpeed, m_delayTeleAfterHurt, m_delayTeleAfterAtk,
        m_delayTeleAfterAppear, m_delayAtkAfterAppear, m_shotPoints, m_virtualCamera, m_portal, m_colliderWeakness,
        m_colliderBody, m_bullet, m_teleportFX, m_audioShot, m_audioTeleportIn, m_audioTeleportOut, m_audioBookFly,
        teleportPositions);
}

namespace {
// A missing entry or animation counts as 0 seconds, so callers wait no time instead of failing.
float Length(const eng::TrackEntryPtr& e) { return e && e->animation() ? e->animation()->duration : 0.0f; }

// Turns counter-clockwise for positive degrees: (1, 0) by 90 gives (0, 1).
eng::Vec2 Turn(eng::Vec2 v, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

eng::Vec2 Unit(eng::Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector this short has no usable direction, and dividing by its length could give huge or
    // invalid numbers.
    if (len < 1e-5f) return {0, 0};
    return {v.x / len, v.y / len};
}
} // namespace

void ObjectBossWizard::Init() {
    // Taken before the boss is hidden, because FixedUpdate rebuilds the scale from it at each step
    // of the fight.
    m_baseScale = transform().localScale();
    HideInPortal(m_portal, m_portalScale, m_monsterScale);
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    if (eng::GameObject* fx = m_teleportFX.get()) fx->SetActive(false);
    m_firstStateShotCounter = 0;
    // Unseen until its first arrival: nothing can run into it.
    SetColliders(false);
    if (teleportPositions.size() < 2)
        eng::Log::Warning("wizard boss '{}': {} arrival point(s), it needs two to move between; {}", gameObject().name(),
                          teleportPositions.size(), teleportPositions.empty() ? "it stays where it is" : "it keeps to the one");
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        // The callbacks hold a reference they check at each call, not a bare pointer, so one that
        // comes after the boss is gone does nothing.
        eng::Ref<ObjectBossWizard> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (ObjectBossWizard* me = self.get()) me->OnAnimComplete(e);
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent&) {
            if (ObjectBossWizard* me = self.get()) me->OnAnimEvent(e);
        });
    }
}

void ObjectBossWizard::OnDestroy() {
    m_fxTween.Kill();
    ObjectBoss::OnDestroy();
}

void ObjectBossWizard::OnAppear() { StartRoutine(IAppear()); }

eng::Routine ObjectBossWizard::IAppear() {
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(1);
    if (eng::GameObject* p = m_portal.get()) eng::DOScale(p->transform(), m_portalScale, 0.5f);
    co_await eng::Wait::Seconds(1);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(m_monsterScale);
    // The end of this animation also reaches OnAnimComplete, which starts no attack check while
    // m_onFirstAppear is set. Clearing the flag before the arrival is over would start the fight's
    // cycle during the intro.
    const float entry = Length(PlayOnce(ANIM_TELE_ENTRY));
    co_await eng::Wait::Seconds(entry);
    PlayLoop(ANIM_IDLE);
    if (eng::GameObject* p = m_portal.get()) {
        eng::Ref<eng::GameObject> portal = p;
        eng::DOScale(p->transform(), eng::Vec3{0, 0, 0}, 0.5f).OnComplete([portal] {
            if (eng::GameObject* g = portal.get()) g->SetActive(false);
        });
    }
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    m_onFirstAppear = false;
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void ObjectBossWizard::StartBoss() {
    m_start = true;
    // The fight opens with a departure, so the first attack comes from an arrival point if there
    // is one.
    DoTeleportRunAway();
}

void ObjectBossWizard::FixedUpdate() {
    // No crush check: the wizard stands in the air where it arrives.
    if (isDead() || !m_start) return;
    if (PlayerMovement* p = player.get()) m_direction = transform().position().x > p->transform().position().x ? 1 : -1;
    // Rebuilt from the stored scale, so the sign never piles up: with a base x of 2, a ball on the
    // left gives 2 and a ball on the right gives -2.
    transform().setLocalScale({m_baseScale.x * static_cast<float>(m_direction), m_baseScale.y, 1});
}

void ObjectBossWizard::EnablePortal(const eng::TrackEntryPtr& entry) {
    eng::GameObject* fx = m_teleportFX.get();
    if (!fx) return;
    fx->SetActive(true);
    // Growing and shrinking share the animation's length: 1.2 seconds give 0.6 each way.
    const float half = Length(entry) / 2;
    // A sequence from the previous teleport must not go on scaling the same object beside the new
    // one.
    m_fxTween.Kill();
    eng::Ref<eng::GameObject> keep = fx;
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::DOScale(fx->transform(), eng::Vec3{1, 1, 1}, half))
        .Append(eng::DOScale(fx->transform(), eng::Vec3{0, 0, 0}, half))
        .AppendCallback([keep] {
            if (eng::GameObject* g = keep.get()) g->SetActive(false);
        });
    m_fxTween = s;
}

// Only starts the departure. The colliders go off at the animation's event, and the move itself
// waits for its end in OnAnimComplete.
void ObjectBossWizard::DoTeleportRunAway() {
    if (isDead()) return;
    Play2D(m_audioTeleportOut);
    EnablePortal(PlayOnce(ANIM_TELE_EXIT));
}

int ObjectBossWizard::NextAppearIndex() {
    const int n = static_cast<int>(teleportPositions.size());
    if (n == 0) return -1;
    if (n == 1) return 0;
    if (m_onFirstTp || m_previousAppearPosIndex < 0 || m_previousAppearPosIndex >= n) return eng::Random::Range(0, n);
    // Drawn among the other points: one draw, never a loop.
    int i = eng::Random::Range(0, n - 1);
    // Closes the gap left by the previous point. With 4 points and 1 as the previous, the draw
    // gives 0, 1 or 2, which become 0, 2 and 3, each equally likely.
    if (i >= m_previousAppearPosIndex) ++i;
    return i;
}

void ObjectBossWizard::DoTeleportAppear() {
    if (isDead()) return;
    const int index = NextAppearIndex();
    m_onFirstTp = false;
    // With no arrival points the boss keeps its place but still plays the arrival, whose end keeps
    // the cycle going.
    if (index >= 0) {
        const eng::Vec2 at = teleportPositions[static_cast<std::size_t>(index)];
        transform().setPosition({at.x, at.y, 0});
        m_previousAppearPosIndex = index;
    }
    EnablePortal(PlayOnce(ANIM_TELE_ENTRY));
    Play2D(m_audioBookFly);
    Play2D(m_audioTeleportIn);
}

void ObjectBossWizard::DoCheckPlayerNearby() {
    if (isDead()) return;
    PlayLoop(ANIM_IDLE);
    StartRoutine(ICheckPlayerNearby(m_delayTeleAfterAppear, m_delayAtkAfterAppear));
}

eng::Routine ObjectBossWizard::ICheckPlayerNearby(float delayTele, float delayAtk) {
    co_await eng::Wait::Seconds(delayTele);
    // Looked at once, when the first delay is over; a ball that comes near later is noticed only
    // at the end of the attack.
    if (m_isPlayerNearby) {
        DoTeleportRunAway();
        co_return;
    }
    // Both delays count from the arrival, so only the rest is waited for: 1 and 2 give one more
    // second. An attack delay shorter than the first attacks at once.
    co_await eng::Wait::Seconds(std::max(0.0f, delayAtk - delayTele));
    PlayOnce(ANIM_ATTACK);
}

eng::Routine ObjectBossWizard::IDelayTeleport(float delay) {
    PlayLoop(ANIM_IDLE);
    co_await eng::Wait::Seconds(delay);
    DoTeleportRunAway();
}

void ObjectBossWizard::OnAnimEvent(eng::TrackEntry& entry) {
    if (isDead()) return;
    const std::string& anim = entry.animationName();
    // The event's own name is not looked at: each event in the attack animation fires one fan and
    // adds one to the counter, so adding an event to the animation adds a shot.
    if (anim == ANIM_ATTACK) {
        ++m_firstStateShotCounter;
        ShootTriangle();
    } else if (anim == ANIM_TELE_ENTRY) {
        SetColliders(true);
    } else if (anim == ANIM_TELE_EXIT) {
        SetColliders(false);
    }
}

void ObjectBossWizard::OnAnimComplete(eng::TrackEntry& entry) {
    const std::string anim = entry.animationName();
    if (isDead()) {
        // Once the boss is dead, only the end of the death animation counts; the end of another
        // one must not start a new teleport.
        if (anim == ANIM_DEAD) {
            OnDeadFinish(true);
            DestroySelf();
        }
        return;
    }
    if (anim == ANIM_ATTACK) {
        PlayLoop(ANIM_IDLE);
        // With the default limit of 1, the first shot already brings the counter to 1 and the boss
        // leaves after this attack.
        if (m_firstStateShotCounter >= m_maxShotBeforeTp || m_isPlayerNearby) {
            m_firstStateShotCounter = 0;
            StartRoutine(IDelayTeleport(m_delayTeleAfterAtk));
        }
    } else if (anim == ANIM_TELE_EXIT) {
        PlayLoop(ANIM_IDLE);
        DoTeleportAppear();
    } else if (anim == ANIM_TELE_ENTRY) {
        if (!m_onFirstAppear) DoCheckPlayerNearby();
    } else if (anim == ANIM_HIT) {
        StartRoutine(IDelayTeleport(m_delayTeleAfterHurt));
    }
}

std::vector<eng::Vec2> ObjectBossWizard::FanDirections(eng::Vec2 aim, float maxShotAngle) {
    // With the default 90 the side bullets leave 30 degrees off the aim: an aim of (2, 0) gives
    // about (0.87, -0.5), (1, 0) and (0.87, 0.5).
    const float a = maxShotAngle / 3;
    // Clockwise about the view axis is a negative turn.
    return {Unit(Turn(aim, -a)), Unit(aim), Unit(Turn(aim, a))};
}

float ObjectBossWizard::BulletRotation(eng::Vec2 d) {
    // up = (-sin r, cos r) must equal d turned clockwise: (d.y, -d.x).
    return std::atan2(-d.y, -d.x) * 180.0f / 3.14159265f;
}

void ObjectBossWizard::ShootTriangle() {
    eng::Transform* from = m_shotPoints.empty() ? nullptr : m_shotPoints.front().get();
    const eng::Vec2 start = from ? from->position().xy() : transform().position().xy();
    PlayerMovement* p = player.get();
    if (!p) return;
    std::vector<eng::Collider2D*> fan;
    for (eng::Vec2 d : FanDirections(p->transform().position().xy() - start, m_maxShotAngle))
        if (eng::GameObject* b = Shoot(start, d))
            if (auto* c = b->GetComponent<eng::Collider2D>()) fan.push_back(c);
    // The three leave from one point: they must not burst on one another.
    for (std::size_t i = 0; i < fan.size(); ++i)
        for (std::size_t j = i + 1; j < fan.size(); ++j) eng::Physics2D::IgnoreCollision(fan[i], fan[j]);
    Play2D(m_audioShot);
}

eng::GameObject* ObjectBossWizard::Shoot(eng::Vec2 start, eng::Vec2 direction) {
    if (m_bullet.empty()) return nullptr;
    eng::InstantiateOptions opt;
    // Bullets become siblings of the boss, not its children, so its teleports and mirrored scale
    // do not carry over to them.
    opt.parent = transform().parent();
    opt.position = eng::Vec3{start.x, start.y, 0};
    opt.rotation = BulletRotation(direction);
    opt.inactive = true;
    eng::GameObject* copy = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!copy) return nullptr;
    copy->SetActive(true);
    if (auto* b = copy->GetComponent<ObjectEnemyBullet>()) b->Init(direction, m_bulletSpeed, this);
    return copy;
}

void ObjectBossWizard::SetColliders(bool on) {
    if (eng::Collider2D* c = m_colliderWeakness.get()) c->setEnabled(on);
    if (eng::Collider2D* c = m_colliderBody.get()) c->setEnabled(on);
}

bool ObjectBossWizard::present() const {
    const eng::Collider2D* c = m_colliderBody.get() ? m_colliderBody.get() : m_colliderWeakness.get();
    // SetColliders switches both colliders together, so either one tells the state; with neither
    // set the boss counts as absent.
    return c && c->enabled();
}

void ObjectBossWizard::OnCollisionEnter2D(eng::Collision2D& collision) {
    eng::GameObject* ball = collision.gameObject();
    // Before the fight (its intro) the ball's touch changes nothing: the intro must run out.
    if (!ball || isDead() || !m_start || !ball->CompareTag("Player")) return;
    const eng::Collider2D* mine = collision.otherCollider();
    if (mine != m_colliderWeakness.get() && mine != m_colliderBody.get()) return;
    eng::Vec2 from = transform().position().xy();
    if (eng::BoxCollider2D* weak = m_colliderWeakness.get()) from = weak->bounds().center;
    eng::Rigidbody2D* rb = nullptr;
    if (auto* pm = ball->GetComponent<PlayerMovement>()) rb = pm->playerRigidbody.get();
    if (!rb) rb = ball->GetComponent<eng::Rigidbody2D>();
    PushBall(rb, from, m_ballForce);
    Hurt(1, ANIM_HIT);
    // Stays off until the next arrival's event, so one charge of the ball costs one hit point.
    SetColliders(false);
    // Drops a pending attack or departure, which would otherwise cut into the hit animation and
    // run beside the teleport that follows it. It must come before Dead or PlayOnce begins the
    // next stage.
    StopAllRoutines();
    if (isDead()) Dead();
    else PlayOnce(ANIM_HIT);
}

void ObjectBossWizard::Dead() {
    // Reached from a hit and from the hit-point bar: the death plays once.
    if (m_dying) return;
    m_dying = true;
    SetColliders(false);
    StopAllRoutines();
    PlayOnce(ANIM_DEAD);
}

ENGINE_REGISTER(ObjectBossWizard)
} // namespace game
