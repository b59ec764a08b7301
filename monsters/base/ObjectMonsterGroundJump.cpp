/*
 * Moves a monster back and forth between two borders fixed at start, while a separate routine
 * makes it hop. FixedUpdate writes only the horizontal speed and IJump only the vertical one, so
 * the two do not disturb each other. Hits, kills and trigger keys lower the hit points through
 * Hurt, play the death animation and end in DeathSequence, which pays out and destroys the object.
 * A gold form has its speed zeroed in Setup and so never patrols.
 */
#include "monsters/base/ObjectMonsterGroundJump.h"

#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterGroundJump::DeclareFields(eng::FieldSet<ObjectMonsterGroundJump>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_jumpTime, m_jumpForce, m_groundLayer, m_collider, m_goldForm, m_borderLenght,
        m_audioDead, m_audioDeadCoin, m_borderOffset, m_isGold, m_coinExplode, m_friction1, m_explosionKey);
}

void ObjectMonsterGroundJump::Start() {
    m_player = FindPlayer();
    if (m_isGold) UpdateCollision(IsGiant(m_player.get()));
    Setup();
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterGroundJump::OnPlayerActiveDezEzur);
    m_subs.Add(GameController::triggerEvent, this, &ObjectMonsterGroundJump::OnDestroyMonster);
}

void ObjectMonsterGroundJump::Setup() {
    m_direction = 1;
    PlayLoop("idle");
    // A jump time of 0 means the monster never hops.
    if (m_jumpTime != 0) StartRoutine(IJump());
    if (m_moveSpeed == 0)
        if (eng::Rigidbody2D* rb = body()) rb->setFreezeRotation(true);
    m_triggerController = GetComponent<TriggerController>();
    const float x = transform().position().x;
    // Both borders are taken from the starting position once, so later movement does not shift
    // them. Start x 10, offset 1 and length 5 give 8.5 and 13.5.
    m_leftBorder = x + m_borderOffset - m_borderLenght / 2;
    m_righBorder = x + m_borderOffset + m_borderLenght / 2;
    if (m_isGold) {
        if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        m_moveSpeed = 0;
        if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
    }
}

void ObjectMonsterGroundJump::OnDestroy() {
    ObjectBase::OnDestroy();
    StopSoundDead();
}

void ObjectMonsterGroundJump::FixedUpdate() {
    // Even the base class's step waits until StartBehaviour has run.
    if (!m_startBehaviour) return;
    ObjectBase::FixedUpdate();
    if (isDead() || m_moveSpeed == 0) return;
    const float x = transform().position().x;
    // The direction is tested along with the position so that a monster past a border is not
    // flipped back on the next step. At 13.6 with a border of 13.5 it turns to -1 once, then keeps
    // left until the other border.
    if (m_direction == 1 && x >= m_righBorder) m_direction = -1;
    else if (m_direction == -1 && x <= m_leftBorder) m_direction = 1;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), rb->velocity().y});
}

eng::Routine ObjectMonsterGroundJump::IJump() {
    while (!isDead()) {
        co_await eng::Wait::Seconds(m_jumpTime);
        // It may have died during the wait, and a corpse must not hop.
        if (isDead()) co_return;
        if (eng::Rigidbody2D* rb = body()) rb->setVelocity({rb->velocity().x, m_jumpForce});
    }
}

void ObjectMonsterGroundJump::OnHit(eng::Collider2D* other) {
    if (isDead()) return;
    // A statue ignores everything but a collider tagged Player, null included.
    if (m_isGold && !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        // With no collider to knock it away from, its own position is used.
        KnockAway(other ? other->transform().position().xy() : transform().position().xy());
        Die(true);
        return;
    }
    Stomped();
}

void ObjectMonsterGroundJump::Stomped() {
    Hurt(1, "hit");
    if (isDead()) {
        StopSoundDead();
        PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
        PlayOnce("dead", [this] { DeathSequence(false); });
    } else {
        PlayOnce("hit", [this] {
            // Another hit may have killed it while this animation played; going back to idle would
            // then cut into the death.
            if (!isDead()) PlayLoop("idle");
        });
    }
}

void ObjectMonsterGroundJump::OnKilled() { Die(true); }

// Shared end for kills, trigger keys and a giant ball: it takes all remaining hit points and
// passes on whether items drop. A normal stomp goes its own way and drops none.
void ObjectMonsterGroundJump::Die(bool dropItems) {
    if (isDead()) return;
    Hurt(m_currentHp, "hit");
    StopSoundDead();
    PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
    PlayOnce("dead", [this, dropItems] { DeathSequence(dropItems); });
}

void ObjectMonsterGroundJump::DeathSequence(bool dropItems) {
    // The animation callback can arrive when destruction has already begun; returning here keeps
    // coins and keys from being given twice.
    if (destroying()) return;
    if (dropItems) DropItems();
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    PayCoins();
    CoinBurst(m_coinExplode);
    InitEffectDead();
    DestroySelf();
}

void ObjectMonsterGroundJump::OnDestroyMonster(std::string key, bool, eng::GameObject*) {
    if (!m_explosionKey.empty() && key == m_explosionKey) Die(true);
}

bool ObjectMonsterGroundJump::Transform() {
    if (!SpawnGoldForm(m_goldForm, 2)) return false;
    InitEffectDead();
    return true;
}

void ObjectMonsterGroundJump::UpdateCollision(bool isActiveDezEzur) {
    IgnoreBall(m_collider.get(), isActiveDezEzur);
    BodyEffector(!isActiveDezEzur);
}

void ObjectMonsterGroundJump::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead()) return;
    if (m_isGold) UpdateCollision(isActive);
    else IgnoreBall(m_collider.get(), isActive);
}

void ObjectMonsterGroundJump::StartBehaviour() {
    ObjectBase::StartBehaviour();
    // A ball that is already giant raises no new event, so its state is applied by hand.
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, {}, {});
}

ENGINE_REGISTER(ObjectMonsterGroundJump)
} // namespace game
