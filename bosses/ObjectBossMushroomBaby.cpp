#include "bosses/ObjectBossMushroomBaby.h"

#include "engine/base/Log.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

using Baby = ObjectBossMushroomBaby;

void Baby::DeclareFields(eng::FieldSet<Baby>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_wallCheckDistance, m_groundLayer, m_stunTime, m_startFlyingForce, m_maxMoveCount,
        m_maxBounceCount, m_bounceMaterial, m_maxXVelocity, m_maxYVelocity, m_virtualCamera, m_portal, m_collider,
        m_body, m_smoke, m_fakeGround);
}

const eng::MessageTable* Baby::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<Baby>({{"OnBodyContact", &Baby::OnBodyContact}}).Inherit(BossMessages());
    return &t;
}

void Baby::Init() {
    // The ball passes through the body: the body's sensor tells the boss of a touch.
    IgnoreBall(m_collider.get(), true);
    m_start = false;
    m_baseScale = transform().localScale();
    if (eng::SkeletonAnimation* s = skeleton.get()) m_monsterScale = s->transform().localScale();
    if (eng::GameObject* portal = m_portal.get()) {
        m_portalScale = portal->transform().localScale();
        portal->transform().setLocalScale({0, 0, 0});
    }
    m_isWalled = false;
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->radius = visibleRange;
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    m_canHit = false;
    m_bouncing = false;
    if (eng::CircleCollider2D* c = m_collider.get()) m_plainMaterial = c->sharedMaterial;
    // The counts come from the template: a count below 1 would launch or stun it at once and for ever.
    if (m_maxMoveCount < 1) {
        eng::Log::Warning("mushroom baby '{}': m_maxMoveCount {} is below 1, using 1", gameObject().name(), m_maxMoveCount);
        m_maxMoveCount = 1;
    }
    if (m_maxBounceCount < 1) {
        eng::Log::Warning("mushroom baby '{}': m_maxBounceCount {} is below 1, using 1", gameObject().name(), m_maxBounceCount);
        m_maxBounceCount = 1;
    }
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Baby> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (Baby* me = self.get()) me->OnAnimComplete(e);
        });
    }
}

void Baby::OnDestroy() { ObjectBoss::OnDestroy(); }

void Baby::OnAppear() { StartRoutine(IIntro()); }

eng::Routine Baby::IIntro() {
    PlayLoop(ANIM_IDLE_MUSHROOM);
    eng::SetActive(m_virtualCamera.get(), true);
    co_await eng::Wait::Seconds(2);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(m_monsterScale);
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce(ANIM_APPEARANCE); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    if (eng::GameObject* ground = m_fakeGround.get()) eng::Destroy(ground);
    PlayLoop("idle");
    if (eng::GameObject* portal = m_portal.get()) {
        eng::Ref<eng::GameObject> p = portal;
        eng::DOScale(portal->transform(), 0.0f, 0.5f).SetTarget(portal).OnComplete([p] { eng::SetActive(p.get(), false); });
    }
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    eng::SetActive(m_virtualCamera.get(), false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void Baby::StartBoss() {
    m_start = true;
    Move();
}

void Baby::Turn(int direction) {
    m_direction = direction;
    FaceAlongX(direction, m_baseScale.x);
}

int Baby::TowardBall() const { return SideOfBall(m_direction); }

float Baby::Radius() const { return ScaledRadius(m_collider.get(), 0.5f); }

bool Baby::WallCheck() {
    if (!body()) return false;
    m_isWalled = WallAhead(m_direction, Radius() + m_wallCheckDistance, m_groundLayer);
    return m_isWalled;
}

void Baby::Move() {
    m_state = State::Moving;
    PlayLoop(ANIM_SKILL_1);
    m_canHit = false;
    eng::SetActive(m_smoke.get(), false);
    if (eng::Rigidbody2D* rb = body()) rb->setConstraints(eng::kFreezeRotation);
}

void Baby::FixedUpdate() {
    ObjectBoss::FixedUpdate();
    if (!m_start || isDead()) return;
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    if (m_bouncing) {
        rb->setVelocity(Capped(rb->velocity()));
    }
    if (m_state == State::Moving) {
        if (WallCheck()) {
            Turn(-m_direction);
            GameController::ShakeCamera();
            if (++m_changeDirectionCounter >= m_maxMoveCount) {
                m_changeDirectionCounter = 0;
                TakeOff();
                return;
            }
        }
        // The run is along the ground: the fall keeps its own speed.
        rb->setVelocity({transform().right().x * static_cast<float>(m_direction) * m_moveSpeed, rb->velocity().y});
    } else if (m_state == State::Stun && !m_canHit) {
        if (eng::Physics2D::Raycast(rb->position(), {0, -1}, m_wallCheckDistance + Radius(), m_groundLayer)) m_canHit = true;
    }
}

void Baby::TakeOff() {
    if (m_state == State::Flying) return;
    m_state = State::Flying;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, rb->velocity().y});
    PlayOnce(ANIM_SKILL_2_1);
    m_bounceCounter = 0;
    eng::SetActive(m_smoke.get(), true);
}

eng::Routine Baby::ILaunch() {
    co_await eng::Wait::Seconds(1);
    if (isDead() || m_state != State::Flying) co_return;
    m_randAngle = eng::Random::Range(25, 65);
    // Tilted from straight up toward the way it was running.
    const float a = -static_cast<float>(m_randAngle * m_direction) * eng::kDeg2Rad;
    const eng::Vec2 dir{-std::sin(a), std::cos(a)};
    if (eng::CircleCollider2D* c = m_collider.get()) c->sharedMaterial = m_bounceMaterial;
    m_bouncing = true;
    if (eng::Rigidbody2D* rb = body()) {
        // The push of one physics step, given as its change of speed so the caps hold it at
        // once: a force left to the next step would carry the boss past them for that step.
        const float mass = std::max(rb->mass(), 1e-3f);
        rb->setVelocity(Capped(rb->velocity() + dir * (m_startFlyingForce * eng::Time::fixedDeltaTime() / mass)));
    }
}

eng::Vec2 Baby::Capped(eng::Vec2 v) const {
    return {std::clamp(v.x, -m_maxXVelocity, m_maxXVelocity), std::clamp(v.y, -m_maxYVelocity, m_maxYVelocity)};
}

void Baby::OnCollisionEnter2D(eng::Collision2D& collision) {
    eng::Collider2D* other = collision.collider();
    if (!other || isDead() || m_state != State::Flying) return;
    if (!other->gameObject().CompareTag("ground") && !other->gameObject().CompareTag("wall")) return;
    GameController::ShakeCamera();
    if (++m_bounceCounter >= m_maxBounceCount) Stun();
}

void Baby::Stun() {
    m_state = State::Stun;
    if (eng::Rigidbody2D* rb = body()) {
        rb->setConstraints(eng::kFreezePositionX | eng::kFreezeRotation);
        rb->setVelocity({0, rb->velocity().y});
    }
    PlayLoop(ANIM_STUN);
    if (eng::CircleCollider2D* c = m_collider.get()) c->sharedMaterial = m_plainMaterial;
    m_bouncing = false;
    eng::SetActive(m_smoke.get(), false);
    StartRoutine(IStun());
}

eng::Routine Baby::IStun() {
    co_await eng::Wait::Seconds(m_stunTime);
    if (isDead() || m_state != State::Stun) co_return;
    Turn(TowardBall());
    Move();
}

void Baby::OnAnimComplete(eng::TrackEntry& e) {
    if (isDead() || !m_start) return;
    if (e.animationName() == ANIM_SKILL_2_1 && m_state == State::Flying) {
        PlayLoop(ANIM_SKILL_2_2);
        StartRoutine(ILaunch());
    }
}

void Baby::OnBodyContact(eng::Collider2D* other) {
    if (!other || isDead()) return;
    if (!TouchBall(other->gameObject(), m_state == State::Stun && m_canHit)) return;
    if (isDead()) return;
    // The bump ends the dizzy spell at once.
    Move();
}

void Baby::Dead() {
    if (m_state == State::Dead) return;
    StopAllRoutines();
    m_state = State::Dead;
    m_bouncing = false;
    eng::SetActive(m_body.get(), false);
    eng::SetActive(m_smoke.get(), false);
    ObjectBoss::Dead();
    PlayOnce(ANIM_DIE, [this] {
        OnDeadFinish(true);
        DestroySelf();
    });
}

ENGINE_REGISTER(ObjectBossMushroomBaby)
} // namespace game
