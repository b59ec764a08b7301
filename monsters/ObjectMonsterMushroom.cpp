/*
 * Walks a mushroom along the ground, lets it take hits and ends it in a blast or a flat squash.
 * OnHit takes one point and leaves the rest to the end of the hit animation, which picks idle, the
 * exploding death or the flattened one. DieAtOnce skips that step and goes straight to the
 * flattened death. The routes meet in PlayEffDead, which pays, shows the effects and destroys the
 * object, so it has to come last.
 */
#include "monsters/ObjectMonsterMushroom.h"

#include "monsters/base/MonsterBomb.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterMushroom::DeclareFields(eng::FieldSet<ObjectMonsterMushroom>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_groundLayer, m_collider, m_body, m_goldForm, m_isGold, m_coinExplode, m_friction1,
        m_bomb, m_audioDead, m_audioDeadCoin, m_audioExplode);
}

void ObjectMonsterMushroom::Awake() {
    ObjectBase::Awake();
    m_player = FindPlayer();
    m_triggerController = GetComponent<TriggerController>();
    m_baseScale = transform().localScale();
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterMushroom::OnPlayActiveDezEzur);
}

void ObjectMonsterMushroom::Start() {
    // The skeleton (a child) is built by now.
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<ObjectMonsterMushroom> self = this;
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent&) {
            ObjectMonsterMushroom* me = self.get();
            // Only the animation named "dead" leads to the blast; "dead2" does not match, so
            // flattened deaths stay quiet. The destroying test keeps a second event in the same
            // animation from setting off another blast.
            if (me && !me->destroying() && e.animationName() == ANIM_DEAD) me->Expolde();
        });
    }
    m_direction = 1;
    PlayLoop(m_moveSpeed > 0 ? ANIM_WALK : ANIM_IDLE);
    if (m_isGold) {
        IgnoreBall(m_collider.get(), IsGiant(m_player.get()));
        if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        // A speed of 0 makes FixedUpdate return before it probes or sets a velocity, so the gold
        // form stands still.
        m_moveSpeed = 0;
        if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
    }
}

void ObjectMonsterMushroom::OnDestroy() {
    ObjectBase::OnDestroy();
    StopSoundDead();
}

void ObjectMonsterMushroom::UpdateDirection(int value) {
    m_direction = value;
    eng::Vec3 s = transform().localScale();
    // The scale is rebuilt from the base value, so repeated turns cannot add up: a base of 2 gives
    // 2 or -2.
    s.x = m_baseScale.x * static_cast<float>(value);
    transform().setLocalScale(s);
}

void ObjectMonsterMushroom::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (isDead() || m_moveSpeed == 0 || m_hitting) return;
    eng::Rigidbody2D* rb = body();
    eng::BoxCollider2D* box = m_collider.get();
    if (!rb || !box) return;
    const eng::Vec2 from = center.get() ? center->position().xy() : rb->position();
    // The turn comes before the velocity is set, so the same step already moves away from the wall
    // or edge. The vertical speed is kept, which lets the mushroom fall.
    if (WallOrEdgeAhead(from, m_direction, box->bounds().extents, S_RAYCAST_DISTANCE, m_groundLayer)) UpdateDirection(-m_direction);
    rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), rb->velocity().y});
}

void ObjectMonsterMushroom::OnHit(eng::Collider2D* other) {
    if (isDead()) return;
    // A gold mushroom reacts only to a collider tagged Player; a null collider is refused too. A
    // plain one accepts both.
    if (m_isGold && !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        DieAtOnce();
        return;
    }
    Hurt(1, ANIM_HIT);
    // Holds FixedUpdate back until the hit animation ends, so no walking velocity is set during
    // it.
    m_hitting = true;
    const bool killed = isDead();
    // The body and the keys are dealt with at once, not after the animation, so a dying mushroom
    // no longer has its body object active.
    if (killed) {
        if (eng::GameObject* b = m_body.get()) b->SetActive(false);
        if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    }
    PlayOnce(ANIM_HIT, [this] {
        m_hitting = false;
        if (!isDead()) PlayLoop(ANIM_IDLE);
        else if (!m_isGold) PlayOnce(ANIM_DEAD);  // its authored event sets off the blast
        else PlayOnce(ANIM_DEAD_FLATTENED, [this] { PlayEffDead(); });
    });
}

void ObjectMonsterMushroom::OnKilled() { DieAtOnce(); }

void ObjectMonsterMushroom::DieAtOnce() {
    if (isDead()) return;
    // Takes exactly the points that are left, so 3 points lose 3, whatever the starting amount
    // was.
    Hurt(m_currentHp, ANIM_HIT);
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    Play2D(m_audioDead);
    PlayOnce(ANIM_DEAD_FLATTENED, [this] { PlayEffDead(); });
}

void ObjectMonsterMushroom::Expolde() {
    if (destroying()) return;
    Play2D(m_audioExplode);
    if (MonsterBomb* bomb = m_bomb.get()) {
        bomb->gameObject().SetActive(true);
        // The bomb is moved out from under the mushroom first, because PlayEffDead destroys the
        // mushroom and its children with it.
        bomb->transform().SetParent(transform().parent(), true);
        bomb->Init(1);
    }
    PlayEffDead();
}

void ObjectMonsterMushroom::PlayEffDead() {
    if (destroying()) return;
    PayCoins();
    CoinBurst(m_coinExplode);
    InitEffectDead();
    DestroySelf();
}

bool ObjectMonsterMushroom::Transform() {
    // If no gold form appears, the caller gets false and no death effect is shown.
    if (!SpawnGoldForm(m_goldForm, 1)) return false;
    InitEffectDead();
    return true;
}

void ObjectMonsterMushroom::OnPlayActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead() || !gameObject().activeInHierarchy()) return;
    IgnoreBall(m_collider.get(), isActive);
}

void ObjectMonsterMushroom::StartBehaviour() {
    ObjectBase::StartBehaviour();
    // The event handler ignores inactive objects, so a mushroom that missed the change catches up
    // here.
    if (IsGiant(m_player.get())) OnPlayActiveDezEzur(true, {}, {});
}

ENGINE_REGISTER(ObjectMonsterMushroom)
} // namespace game
