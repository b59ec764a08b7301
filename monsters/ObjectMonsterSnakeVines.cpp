/*
 * Runs a vine snake that waits hidden, drops to the ground, crawls, chases the ball and dies from
 * its own successful strike. WakeUp turns it upright and ComeOut switches on its colliders and
 * dynamic body; after that FixedUpdate crawls whenever the ground is under it. Messages set the
 * target and begin or cancel an attack, while animation callbacks decide how the attack ends.
 * m_bodyState links these parts, and its Attack and Dead values stop the crawl.
 */
#include "monsters/ObjectMonsterSnakeVines.h"

#include "engine/physics/Physics2D.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Vines = ObjectMonsterSnakeVines;

void Vines::DeclareFields(eng::FieldSet<Vines>& f) {
    ENGINE_FIELDS(f, m_speed, m_timeRotate, m_groundLayer, m_collider, m_colliderGround, m_colliderWall, m_body,
        m_rangeFollow, m_audioHurt, m_ignoreColliders);
}

const eng::MessageTable* Vines::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Vines>({{"WakeUp", &Vines::WakeUp},
                                                   {"FollowTarget", &Vines::FollowTarget},
                                                   {"LoseTrackTarget", &Vines::LoseTrackTarget},
                                                   {"AttackEnter", &Vines::AttackEnter},
                                                   {"AttackExit", &Vines::AttackExit}});
        // Adds the base class's messages to the five above, so the snake still answers those as
        // well.
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Vines::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_bodyState = BodyState::Unknown;
}

void Vines::Start() {
    m_direction = 1;
    m_target = nullptr;
    m_triggerController = GetComponent<TriggerController>();
    // The follow range moves out to the parent so that it stays in place while the snake turns,
    // flips and crawls.
    if (eng::GameObject* r = m_rangeFollow.get()) r->transform().SetParent(transform().parent(), true);
    if (auto* c = m_colliderWall.get()) c->setEnabled(false);
    if (auto* c = m_colliderGround.get()) c->setEnabled(false);
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    // Kinematic keeps gravity from pulling the waiting snake down; ComeOut makes it dynamic.
    if (eng::Rigidbody2D* rb = body()) rb->setBodyType(eng::RigidbodyType2D::Kinematic);
    for (auto& ref : m_ignoreColliders)
        if (eng::Collider2D* c = ref.get()) eng::Physics2D::IgnoreCollision(c, m_collider.get(), true);
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Vines> self = this;
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            Vines* me = self.get();
            // The strike lands only if the ball is still in reach when the event fires, because
            // AttackExit clears m_attacking.
            if (!me || e.animationName() != M_ANIM_ATTACK || ev.name() != M_EVENT_ATTACK || !me->m_attacking) return;
            // Set before the health is taken and long before Dead runs, so the crawl, new attacks
            // and touch damage are off for the rest of the animation.
            me->m_bodyState = BodyState::Dead;
            GameController::UpdateHealth(-1);
        });
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            Vines* me = self.get();
            if (!me || e.animationName() != M_ANIM_ATTACK) return;
            // A hit ends the snake when its attack animation is over; a miss sends it back to
            // crawling.
            if (me->m_bodyState == BodyState::Dead) {
                me->Dead();
            } else {
                me->m_bodyState = BodyState::Run;
                me->PlayLoop(M_ANIM_RUN);
            }
        });
    }
}

void Vines::OnDestroy() {
    ObjectBase::OnDestroy();
    m_rotate.Kill();
}

void Vines::WakeUp(eng::Collider2D* other) {
    if (!IsBall(other) || m_transform) return;
    // Set at once so that a second WakeUp during the turn is ignored. FixedUpdate already runs
    // from here on, but the ground collider is still off, so the snake does not crawl yet.
    m_transform = true;
    PlayOnce(M_ANIM_TRANS);
    m_direction = transform().position().x < other->transform().position().x ? 1 : -1;
    // Squaring compares the angle with 0.00001 whatever its sign: 0 comes out at once, while -90
    // gives 8100 and has to turn first.
    if (std::fabs(transform().localRotation()) * std::fabs(transform().localRotation()) < 1e-10f) {
        ComeOut();
    } else {
        eng::Ref<Vines> self = this;
        m_rotate = eng::DOLocalRotate(transform(), 0, m_timeRotate).OnComplete([self] {
            if (Vines* me = self.get()) me->ComeOut();
        });
    }
}

void Vines::ComeOut() {
    m_transform = true;
    if (auto* c = m_colliderWall.get()) c->setEnabled(true);
    if (auto* c = m_colliderGround.get()) c->setEnabled(true);
    if (eng::GameObject* b = m_body.get()) b->SetActive(true);
    if (eng::Rigidbody2D* rb = body()) rb->setBodyType(eng::RigidbodyType2D::Dynamic);
}

void Vines::FixedUpdate() {
    if (!m_transform) return;
    if (eng::BoxCollider2D* g = m_colliderGround.get(); g && g->enabled()) {
        eng::Bounds b = g->bounds();
        // The ray starts at the centre and reaches 0.1 below the collider: a half height of 0.5
        // gives a length of 0.6. Only an object tagged "ground" counts, even if something else on
        // the layer is hit.
        eng::RaycastHit2D hit = eng::Physics2D::Raycast(b.center, {0, -1}, b.extents.y + 0.1f, m_groundLayer);
        m_grounded = hit && hit.collider.get() && hit.collider->gameObject().CompareTag("ground");
    } else {
        m_grounded = false;
    }
    if (isDead() || m_speed < 0.01f || !m_grounded || m_bodyState == BodyState::Attack || m_bodyState == BodyState::Dead) return;
    // The picture faces against the sign of its scale: a base of 2 and direction 1 give -2. This
    // runs before the direction is chosen below, so a turn shows one step later.
    transform().setLocalScale({std::fabs(m_baseScale.x) * static_cast<float>(-m_direction), m_baseScale.y, m_baseScale.z});
    eng::Transform* target = m_target.get();
    // While it chases, the wall and ledge probes are skipped and only the target's side sets the
    // direction.
    if (m_following && target) {
        m_direction = transform().position().x < target->position().x ? 1 : -1;
    } else if (eng::BoxCollider2D* w = m_colliderWall.get()) {
        // The wall probe runs a little below the middle; the ledge probe drops from the leading
        // edge at the middle's height, so it starts above the ground the snake crawls on.
        const eng::Bounds b = w->bounds();
        const float d = static_cast<float>(m_direction);
        const bool wall = !!eng::Physics2D::Raycast({b.center.x, b.center.y - 0.3f}, {d, 0}, b.extents.x + 0.4f, m_wallLayer);
        // A miss means there is no ground ahead. With the centre at 3, a half width of 0.5 and
        // direction 1, the ray drops from 3.5.
        const bool ledge = !wall && !eng::Physics2D::Raycast({b.center.x + d * b.extents.x, b.center.y}, {0, -1},
                                                              b.extents.y + 0.1f, m_wallLayer);
        if (wall || ledge) m_direction = -m_direction;
    }
    if (eng::Rigidbody2D* rb = body()) {
        rb->setVelocity({m_speed * static_cast<float>(m_direction), 0});
        // Entering Run happens once, so the loop is not restarted in each step. Height is frozen
        // from then on, which fits the vertical speed of 0 set above.
        if (m_bodyState != BodyState::Run) {
            m_bodyState = BodyState::Run;
            rb->setConstraints(rb->constraints() | eng::kFreezePositionY);
            PlayLoop(M_ANIM_RUN);
        }
    }
}

void Vines::FollowTarget(eng::Collider2D* other) {
    // The first target is kept until LoseTrackTarget clears it; further calls meanwhile change
    // nothing.
    if (!IsBall(other) || m_following) return;
    m_following = true;
    m_target = &other->transform();
    m_direction = transform().position().x < other->transform().position().x ? 1 : -1;
}

void Vines::LoseTrackTarget(eng::Collider2D* other) {
    if (!IsBall(other)) return;
    // The direction is left as it was, so the snake goes on patrolling the way it was chasing.
    m_following = false;
    m_target = nullptr;
}

void Vines::AttackEnter(eng::Collider2D* other) {
    if (!IsBall(other) || !m_transform || m_bodyState == BodyState::Attack || m_bodyState == BodyState::Dead) return;
    m_bodyState = BodyState::Attack;
    m_attacking = true;
    // FixedUpdate returns early during an attack and sets no velocity, so the snake has to be
    // stopped here.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    PlayOnce(M_ANIM_ATTACK);
}

void Vines::AttackExit(eng::Collider2D* other) {
    if (!IsBall(other) || !m_transform || m_bodyState == BodyState::Dead || !m_attacking) return;
    // The state stays Attack: the animation plays on, its event does nothing, and its end brings
    // back Run.
    m_attacking = false;
}

void Vines::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_bodyState == BodyState::Dead || !IsBall(&other) || !other.gameObject().GetComponent<PlayerMovement>()) return;
    GameController::UpdateHealth(-1);
}

void Vines::Dead() {
    if (m_deathStarted) return;  // once: the strike's end and a bar cannot both run it
    m_deathStarted = true;
    Play3D(m_audioHurt, 10, transform().position().xy());
    PlayOnce(M_ANIM_DEAD, [this] {
        if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
        // The range was moved out of the snake in Start, so it would be left behind if it were not
        // destroyed here.
        if (eng::GameObject* r = m_rangeFollow.get()) eng::Destroy(r);
        InitEffectDead(nullptr, eng::Vec2{0, 0.5f});
        DestroySelf();
    });
    // Collider, physics and body go off while the death animation still plays, so the dying snake
    // is only a picture.
    if (eng::Collider2D* c = m_collider.get()) c->setEnabled(false);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
}

ENGINE_REGISTER(ObjectMonsterSnakeVines)
} // namespace game
