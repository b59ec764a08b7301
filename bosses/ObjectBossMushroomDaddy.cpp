#include "bosses/ObjectBossMushroomDaddy.h"

#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "monsters/base/ObjectBulletMushroom.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

using Daddy = ObjectBossMushroomDaddy;

void Daddy::DeclareFields(eng::FieldSet<Daddy>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_wallCheckDistance, m_groundLayer, m_stunTime, m_jumpEase, m_jumpDuration,
        m_collider, m_virtualCamera, m_fakeGround, m_bulletTemplate, m_shotPoints);
}

const eng::MessageTable* Daddy::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<Daddy>({{"OnBodyContact", &Daddy::OnBodyContact}}).Inherit(BossMessages());
    return &t;
}

void Daddy::Init() {
    // The ball passes through the body: the body's sensor tells the boss of a touch.
    IgnoreBall(m_collider.get(), true);
    m_start = false;
    m_baseScale = transform().localScale();
    if (eng::SkeletonAnimation* s = skeleton.get()) m_monsterScale = s->transform().localScale();
    m_isWalled = false;
    if (eng::CircleCollider2D* range = visibleCollider.get()) range->radius = visibleRange;
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    m_landing = true;
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Daddy> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (Daddy* me = self.get()) me->OnAnimComplete(e);
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            if (Daddy* me = self.get()) me->OnAnimEvent(e, ev);
        });
    }
}

void Daddy::OnDestroy() {
    ObjectBoss::OnDestroy();
    m_jump.Kill();
}

void Daddy::OnAppear() { StartRoutine(IIntro()); }

eng::Routine Daddy::IIntro() {
    PlayLoop(ANIM_IDLE_MUSHROOM);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(2);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(m_monsterScale);
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce(ANIM_APPEARANCE); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    if (eng::GameObject* ground = m_fakeGround.get()) eng::Destroy(ground);
    PlayLoop("idle");
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void Daddy::StartBoss() {
    m_start = true;
    Roll();
}

void Daddy::Turn(int direction) {
    m_direction = direction;
    FaceAlongX(direction, m_baseScale.x);
}

int Daddy::TowardBall() const { return SideOfBall(m_direction); }

float Daddy::Radius() const { return ScaledRadius(m_collider.get(), 0.5f); }

void Daddy::Roll() {
    Turn(TowardBall());
    PlayOnce("skill_1_1");
}

bool Daddy::WallCheck() {
    if (!body()) return false;
    m_isWalled = WallAhead(m_direction, Radius() + m_wallCheckDistance, m_groundLayer);
    return m_isWalled;
}

void Daddy::FixedUpdate() {
    // The hit-point bar stays upright and unflipped; there is no crush check for this boss.
    if (eng::Transform* c = center.get()) {
        c->setLocalScale({transform().localScale().x >= 0 ? 1.0f : -1.0f, 1, 1});
        c->setRotation(0);
    }
    if (!m_start || isDead()) return;
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    if (m_state == State::Jumping) {
        LandingCheck();
    } else if (m_state == State::Moving) {
        if (WallCheck()) {
            m_state = State::None;
            rb->setVelocity({0, rb->velocity().y});
            Turn(-m_direction);
            GameController::ShakeCamera();
            PlayOnce("skill_1_3");
        } else {
            rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), rb->velocity().y});
        }
    }
}

void Daddy::Leap() {
    if (m_state == State::Jumping) return;
    m_state = State::Jumping;
    PlayOnce("skill_2_1");
}

void Daddy::Jump() {
    PlayOnce("skill_2_2");
    eng::Rigidbody2D* rb = body();
    if (rb) {
        rb->setVelocity({0, 0});
        // The leap is the tween's: gravity waits until it is over.
        rb->setBodyType(eng::RigidbodyType2D::Kinematic);
    }
    eng::Vec3 to = transform().position();
    if (PlayerMovement* ball = player.get()) to = ball->transform().position() + eng::Vec3{0, kJumpAbove, 0};
    // The leap stays between the walls the boss stands between: a ball beyond them (back at a
    // check point, say) does not draw the boss out of its arena.
    const eng::Vec2 from = transform().position().xy();
    const float r = Radius();
    if (eng::RaycastHit2D left = eng::Physics2D::Raycast(from, {-1, 0}, eng::Physics2D::kInfinity, m_groundLayer))
        to.x = std::max(to.x, left.point.x + r);
    if (eng::RaycastHit2D right = eng::Physics2D::Raycast(from, {1, 0}, eng::Physics2D::kInfinity, m_groundLayer))
        to.x = std::min(to.x, right.point.x - r);
    m_jump.Kill();
    eng::Ref<Daddy> self = this;
    m_jump = eng::DOJump(transform(), to, kJumpHeight, 1, std::max(0.1f, m_jumpDuration))
                 .SetEase(m_jumpEase)
                 .SetTarget(this)
                 .OnComplete([self] {
                     Daddy* me = self.get();
                     if (!me) return;
                     if (eng::Rigidbody2D* b = me->body()) {
                         b->setBodyType(eng::RigidbodyType2D::Dynamic);
                         b->setVelocity({0, 0});
                     }
                 });
}

void Daddy::LandingCheck() {
    eng::Rigidbody2D* rb = body();
    if (m_landing || !rb || m_jump.IsActive() || std::fabs(rb->velocity().y) > 1e-3f) return;
    if (!eng::Physics2D::Raycast(rb->position(), {0, -1}, Radius() + 0.5f, m_groundLayer)) return;
    m_landing = true;
    PlayOnce("skill_2_4");
    GameController::ShakeCamera();
}

void Daddy::Stun() {
    m_state = State::Stun;
    PlayLoop(ANIM_STUN);
    StartRoutine(IStun());
}

eng::Routine Daddy::IStun() {
    co_await eng::Wait::Seconds(m_stunTime);
    if (isDead()) co_return;
    m_state = State::None;
    Choose();
}

void Daddy::Choose() {
    if (m_currentHp > health / 2) Roll();
    else Shoot();
}

void Daddy::Shoot() {
    m_state = State::Shooting;
    PlayOnce("skill_3");
}

void Daddy::Spores() {
    if (m_bulletTemplate.empty()) return;
    for (const auto& point : m_shotPoints) {
        eng::Transform* at = point.get();
        if (!at) continue;
        eng::InstantiateOptions opt;
        opt.parent = transform().parent();
        opt.position = at->position();
        opt.inactive = true;
        eng::GameObject* go = eng::Templates::Instantiate(m_bulletTemplate.key, opt);
        if (!go) continue;
        go->SetActive(true);
        if (auto* spore = go->GetComponent<ObjectBulletMushroom>()) spore->Init(at, &transform());
    }
}

void Daddy::OnAnimEvent(eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
    (void)ev;
    if (!isDead() && m_start && e.animationName() == "skill_3") Spores();
}

void Daddy::OnAnimComplete(eng::TrackEntry& e) {
    const std::string& anim = e.animationName();
    if (isDead() || !m_start) return;
    if (anim == "skill_1_1") {
        m_state = State::Moving;
        PlayLoop("skill_1_2");
    } else if (anim == "skill_1_3") {
        Leap();
    } else if (anim == "skill_2_1" && m_state == State::Jumping) {
        Jump();
    } else if (anim == "skill_2_2" && m_state == State::Jumping) {
        PlayLoop("skill_2_3");
        m_landing = false;
    } else if (anim == "skill_2_4") {
        PlayOnce("skill_2_5");
    } else if (anim == "skill_2_5") {
        PlayOnce("skill_2_6");
    } else if (anim == "skill_2_6") {
        m_state = State::None;
        m_landing = true;
        Stun();
    } else if (anim == "skill_3" && m_state == State::Shooting) {
        Roll();
    }
}

void Daddy::OnBodyContact(eng::Collider2D* other) {
    if (!other || isDead()) return;
    if (!TouchBall(other->gameObject(), m_state == State::Stun)) return;
    if (isDead()) return;
    m_state = State::None;
    Choose();
}

void Daddy::Dead() {
    if (m_state == State::Dead) return;
    ObjectBoss::Dead();
    StopAllRoutines();
    m_jump.Kill();
    m_state = State::Dead;
    if (eng::Rigidbody2D* rb = body()) {
        rb->setBodyType(eng::RigidbodyType2D::Dynamic);
        rb->setVelocity({0, rb->velocity().y});
    }
    PlayOnce(ANIM_DIE, [this] {
        OnDeadFinish(true);
        DestroySelf();
    });
}

ENGINE_REGISTER(ObjectBossMushroomDaddy)
} // namespace game
