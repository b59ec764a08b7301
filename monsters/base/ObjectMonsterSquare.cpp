/*
 * Walks a monster along its ground, turning at walls and edges, and frees the ball it holds when
 * it dies. Awake finds the player and subscribes, Start sets the animation and the gold form, and
 * FixedUpdate does the walking. A stomp or a kill fires the keys as soon as the last hit point
 * goes, while coins, drops and the rescue wait for the death animation and Finish.
 */
#include "monsters/base/ObjectMonsterSquare.h"

#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterSquare::DeclareFields(eng::FieldSet<ObjectMonsterSquare>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_groundLayer, m_collider, m_ballToSave, m_goldForm, m_audioDead, m_audioDeadCoin,
        m_isGold, m_coinExplode, m_friction1, m_explosionKey);
}

void ObjectMonsterSquare::Awake() {
    ObjectBase::Awake();
    m_player = FindPlayer();
    m_triggerController = GetComponent<TriggerController>();
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterSquare::OnPlayActiveDezEzur);
    m_subs.Add(GameController::triggerEvent, this, &ObjectMonsterSquare::OnDestroyMonster);
}

void ObjectMonsterSquare::Start() {
    m_direction = 1;
    PlayLoop("idle");
    // Second try, for a player that could not be found yet in Awake.
    if (!m_player) m_player = FindPlayer();
    if (m_isGold) {
        IgnoreBall(m_collider.get(), IsGiant(m_player.get()));
        BodyEffector(!IsGiant(m_player.get()));
        // Must follow PlayLoop, since it clears the tracks that call started.
        FreezeGold();
    }
}

void ObjectMonsterSquare::FreezeGold() {
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
    m_moveSpeed = 0;
    if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
}

void ObjectMonsterSquare::OnDestroy() {
    ObjectBase::OnDestroy();
    StopSoundDead();
}

void ObjectMonsterSquare::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (isDead() || m_moveSpeed == 0) return;
    eng::Rigidbody2D* rb = body();
    eng::BoxCollider2D* box = m_collider.get();
    if (!rb || !box) return;
    const eng::Vec2 half = box->bounds().extents;
    // The probe starts from the body's centre, so the collider's half size is passed along with
    // the extra ray distance.
    if (WallOrEdgeAhead(rb->position(), m_direction, half, S_RAYCAST_DISTANCE, m_groundLayer)) m_direction = -m_direction;
    rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), rb->velocity().y});
}

void ObjectMonsterSquare::HideBody() {
    // A monster without a child named body is left as it is.
    if (eng::Transform* part = transform().Find("body")) part->gameObject().SetActive(false);
}

void ObjectMonsterSquare::OnHit(eng::Collider2D* other) {
    if (isDead()) return;
    // Only a collider tagged Player can break the statue; a null one is turned away here, before
    // the fallback below.
    if (m_isGold && !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        KnockAway(other ? other->transform().position().xy() : transform().position().xy());
        OnKilled();
        return;
    }
    Stomped();
}

void ObjectMonsterSquare::Stomped() {
    Hurt(1, "hit");
    if (!isDead()) {
        PlayOnce("hit", [this] {
            // A later hit may have killed it meanwhile, and idle must not replace the death
            // animation.
            if (!isDead()) PlayLoop("idle");
        });
        return;
    }
    // The last stomp hides the body at once, before the death animation; OnKilled leaves it
    // showing.
    HideBody();
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    StopSoundDead();
    PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
    PlayOnce("dead", [this] { Finish(false); });
}

void ObjectMonsterSquare::OnKilled() {
    if (isDead()) return;
    // Takes whatever points are left, so one call kills at any health.
    Hurt(m_currentHp, "hit");
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    StopSoundDead();
    PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
    PlayOnce("dead", [this] { Finish(true); });
}

// Both endings give the same things; the flag only sets the order. A kill drops items and rescues
// the ball before the coins and effects, a stomp after them. DestroySelf comes last in either
// case.
void ObjectMonsterSquare::Finish(bool killed) {
    if (destroying()) return;
    if (killed) {
        DropItems();
        Rescue(m_ballToSave.get());
    }
    PayCoins();
    CoinBurst(m_coinExplode);
    InitEffectDead();
    if (!killed) {
        DropItems();
        Rescue(m_ballToSave.get());
    }
    DestroySelf();
}

void ObjectMonsterSquare::OnDestroyMonster(std::string key, bool, eng::GameObject*) {
    if (!m_explosionKey.empty() && key == m_explosionKey) OnKilled();
}

bool ObjectMonsterSquare::Transform() {
    if (!SpawnGoldForm(m_goldForm, 1)) return false;
    InitEffectDead();
    return true;
}

void ObjectMonsterSquare::OnPlayActiveDezEzur(bool isActive, std::string, std::string) {
    // Events are skipped while the object is inactive; StartBehaviour reads the giant state again,
    // which covers a change missed before it runs.
    if (isDead() || !gameObject().activeInHierarchy()) return;
    IgnoreBall(m_collider.get(), isActive);
    if (m_isGold) BodyEffector(!isActive);
}

void ObjectMonsterSquare::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (IsGiant(m_player.get())) OnPlayActiveDezEzur(true, {}, {});
}

ENGINE_REGISTER(ObjectMonsterSquare)
} // namespace game
