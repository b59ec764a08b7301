/*
 * Runs a bomb that idles until a vision message sets m_active, then walks, turns at walls and
 * edges, and counts down to its blast in IActive. Its end comes either from that blast or from a
 * hit through OnHit or OnKilled, which stops the countdown and ends in Finish. Both ways check
 * isDead first, so one death is not handled twice. The gold form uses the same class as a
 * motionless statue, with its speed forced to zero.
 */
#include "monsters/base/ObjectMonsterGroundBoom.h"

#include "core/AudioHelper.h"
#include "monsters/base/MonsterBomb.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterGroundBoom::DeclareFields(eng::FieldSet<ObjectMonsterGroundBoom>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_explosionTime, m_groundLayer, m_collider, m_soundTiktok, m_soundTiktokFast,
        m_soundExplode, m_goldForm, m_audioDead, m_audioDeadCoin, m_isGold, m_coinExplode, m_friction1, m_explosionKey,
        vision, bomb);
}

const eng::MessageTable* ObjectMonsterGroundBoom::Messages() const {
    // Built on the first call and shared by all instances; the inherited entries keep the base
    // messages available beside OnVision.
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<ObjectMonsterGroundBoom>({{"OnVision", &ObjectMonsterGroundBoom::OnVision}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void ObjectMonsterGroundBoom::Start() {
    m_player = FindPlayer();
    // The subscription below hears only later changes, so a statue reads the ball's giant state
    // directly here.
    if (m_isGold) UpdateCollision(IsGiant(m_player.get()));
    Setup();
    m_subs.Add(MainController::sceneTransitionEvent, this, &ObjectMonsterGroundBoom::OnSceneTransition);
    m_subs.Add(GameController::activeDezEzurEvent, this, &ObjectMonsterGroundBoom::OnPlayerActiveDezEzur);
    m_subs.Add(GameController::triggerEvent, this, &ObjectMonsterGroundBoom::OnDestroyMonster);
}

AudioHelper* ObjectMonsterGroundBoom::PlayFuse(const eng::AudioClipRef& clip, bool loop) {
    return Play3D(clip, 20, transform().position().xy(), loop);
}

void ObjectMonsterGroundBoom::PlayDeathSound(const eng::AudioClipRef& clip) {
    PlaySoundDead3D(clip, 20, false, transform().position());
}

void ObjectMonsterGroundBoom::Setup() {
    ignoreHit = true;
    m_direction = 1;
    PlayLoop("idle");
    m_triggerController = GetComponent<TriggerController>();
    if (m_isGold) {
        // Idle was started just above, so clearing the tracks is what stills the statue; speed
        // zero then makes FixedUpdate return before it writes a velocity.
        if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        m_moveSpeed = 0;
        if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
    }
}

void ObjectMonsterGroundBoom::OnDestroy() {
    ObjectBase::OnDestroy();
    StopSounds();
    StopSoundDead();
}

void ObjectMonsterGroundBoom::StopSounds() {
    // Each handle is cleared after its stop, so a repeated call does nothing and OnVision's null
    // check can start a fresh tick.
    for (auto* h : {&m_tiktokObject, &m_tiktokFastObject, &m_explodeObject}) {
        if (AudioHelper* a = h->get()) a->Stop();
        *h = nullptr;
    }
}

void ObjectMonsterGroundBoom::OnVision(MonsterVisionData data) {
    // Once active, further sightings are ignored; otherwise each would reset the direction and
    // start another countdown.
    if (m_active || isDead()) return;
    m_active = data.isTrigger;
    m_direction = data.direction;
    if (eng::Rigidbody2D* rb = body()) rb->setFreezeRotation(false);
    if (!m_tiktokObject.get()) m_tiktokObject = PlayFuse(m_soundTiktok, true);
    // A time of 0 means no countdown: the bomb ticks and walks until something kills it.
    if (m_explosionTime != 0) m_activeRoutine = StartRoutine(IActive());
}

void ObjectMonsterGroundBoom::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (isDead() || m_moveSpeed == 0 || !m_active) return;
    eng::Rigidbody2D* rb = body();
    eng::Collider2D* c = m_collider.get();
    if (!rb || !c) return;
    // The turn comes before the velocity is written, so this same step already moves away;
    // vertical speed is passed through to leave falling alone.
    if (WallOrEdgeAhead(rb->position(), m_direction, c->bounds().extents, S_RAYCAST_DISTANCE, m_groundLayer)) m_direction = -m_direction;
    rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), rb->velocity().y});
}

// Slow tick for m_explosionTime, fast tick for the length of the danger animation, then the blast:
// 5 seconds plus a 1.5 second animation start it at 6.5. With no danger animation the second wait
// is 0.
eng::Routine ObjectMonsterGroundBoom::IActive() {
    co_await eng::Wait::Seconds(m_explosionTime);
    if (AudioHelper* a = m_tiktokObject.get()) a->Stop();
    m_tiktokObject = nullptr;
    if (!m_tiktokFastObject.get()) m_tiktokFastObject = PlayFuse(m_soundTiktokFast, true);
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce("danger"); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    if (AudioHelper* a = m_tiktokFastObject.get()) a->Stop();
    m_tiktokFastObject = nullptr;
    m_explodeObject = PlayFuse(m_soundExplode, false);
    // The bomb still counts as alive while this animation plays, so a stomp can land during it;
    // the callback then finds it dead and leaves the ending to Finish.
    PlayOnce("dead", [this] {
        // Its own blast: the hit points are untouched, so the death is raised here, once.
        if (isDead()) return;
        m_currentHp = 0;
        GameController::MonsterDead(&gameObject());
        if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
        if (MonsterBomb* b = bomb.get()) {
            b->gameObject().SetActive(true);
            // Moved out to the parent with its world position kept, because a child of this object
            // would be destroyed along with it.
            b->transform().SetParent(transform().parent(), true);
            b->Init(1);
        }
        StopSounds();
        DestroySelf();
    });
}

// A statue takes hits only from a collider tagged Player, so a null collider does nothing to it.
// For a living bomb null is allowed, and its own position serves as the source of the knock. A
// giant ball takes all hit points at once, any other hit takes one.
void ObjectMonsterGroundBoom::OnHit(eng::Collider2D* other) {
    if (isDead()) return;
    if (m_isGold && !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        KnockAway(other ? other->transform().position().xy() : transform().position().xy());
        OnKilled();
        return;
    }
    Stomped();
}

void ObjectMonsterGroundBoom::Stomped() {
    Hurt(1, "hit");
    if (!isDead()) return;
    // Reached only when the last point is gone: with 2 points, the first stomp leaves the
    // countdown running. Without this stop, IActive would go on to the fast tick and blast sound
    // over the death animation.
    m_activeRoutine.Stop();
    PlayDeathSound(m_isGold ? m_audioDeadCoin : m_audioDead);
    PlayOnce("dead", [this] { Finish(false); });
}

void ObjectMonsterGroundBoom::OnKilled() {
    if (isDead()) return;
    Hurt(m_currentHp, "hit");
    m_activeRoutine.Stop();
    // Drops are decided by the virtual DropsWhenKilled when the animation ends; a stomp passes
    // false instead.
    PlayOnce("dead", [this] { Finish(DropsWhenKilled()); });
}

void ObjectMonsterGroundBoom::Finish(bool dropItems) {
    if (destroying()) return;
    if (dropItems) DropItems();
    StopSounds();
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    PayCoins();
    CoinBurst(m_coinExplode);
    InitEffectDead();
    DestroySelf();
}

void ObjectMonsterGroundBoom::OnDestroyMonster(std::string key, bool, eng::GameObject*) {
    // An empty key means the bomb answers no trigger, even one raised with an empty key.
    if (!m_explosionKey.empty() && key == m_explosionKey) OnKilled();
}

bool ObjectMonsterGroundBoom::Transform() {
    // Checked before the sounds stop, so a bomb with no gold form keeps ticking.
    if (m_goldForm.empty()) return false;
    StopSounds();
    if (!SpawnGoldForm(m_goldForm, 2)) return false;
    InitEffectDead();
    return true;
}

void ObjectMonsterGroundBoom::UpdateCollision(bool isActiveDezEzur) {
    IgnoreBall(m_collider.get(), isActiveDezEzur);
    BodyEffector(!isActiveDezEzur);
}

void ObjectMonsterGroundBoom::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead()) return;
    if (m_isGold) UpdateCollision(isActive);
    else IgnoreBall(m_collider.get(), isActive);
}

void ObjectMonsterGroundBoom::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, {}, {});
    if (eng::GameObject* v = vision.get()) v->SetActive(true);
}

void ObjectMonsterGroundBoom::OnSceneTransition(bool isOpen, MainController::Action) {
    // Only the closing half of a transition matters: it halts the countdown and silences the bomb
    // before the scene goes.
    if (isOpen) return;
    StopAllRoutines();
    StopSounds();
    StopSoundDead();
}

ENGINE_REGISTER(ObjectMonsterGroundBoom)
} // namespace game
