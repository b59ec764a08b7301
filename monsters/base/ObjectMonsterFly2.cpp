/*
 * Moves a monster along a path tween, takes hits from stomps and body contact, and runs its death
 * through to removal. Contact messages and the trigger event lead to OnHitCount, which calls Dead
 * once the hit points run out; Dead stops the flight and leaves the rest to IAfterDead when the
 * animation completes. With m_isGold set there is no path: the same class becomes a solid body
 * that falls. The giant-form event switches collisions for both forms.
 */
#include "monsters/base/ObjectMonsterFly2.h"

#include "monsters/base/PathFlight.h"
#include "monsters/base/TriggerController.h"
#include "monsters/base/MonsterPush.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using Fly2 = ObjectMonsterFly2;

void Fly2::DeclareFields(eng::FieldSet<Fly2>& f) {
    ENGINE_FIELDS(f, m_path, m_moveTime, m_healthReduce, m_ignoreFlip, m_bodyEffector, m_body, m_coinEffect,
        m_audioHurt, m_audioDeadCoin, m_deadForce, m_goldForm, m_isGold, m_coinExplode, m_friction1, m_explosionKey);
}

// The table is built on first use and shared by all instances; Inherit keeps the base's messages
// reachable beside the two added here.
const eng::MessageTable* Fly2::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Fly2>({{"OnBodyTriggerEnter2D", &Fly2::OnBodyTriggerEnter2D},
                                                  {"OnTopTriggerEnter2D", &Fly2::OnTopTriggerEnter2D}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Fly2::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_lastPosX = transform().position().x;
    ignoreHit = true;
    m_player = FindPlayer();
    if (m_isGold) {
        // The ball may already be giant when the gold form appears, before this object has
        // subscribed to the event below.
        UpdateCollision(IsGiant(m_player.get()));
        Freeze();
        if (auto* c = GetComponent<eng::Collider2D>()) c->sharedMaterial = m_friction1;
    }
    m_subs.Add(GameController::activeDezEzurEvent, this, &Fly2::OnPlayerActiveDezEzur);
    m_subs.Add(GameController::triggerEvent, this, &Fly2::OnDestroyMonster);
}

void Fly2::Start() {
    if (!m_isGold) m_moveTweener = PathFlight::Start(transform(), m_path, m_moveTime);
    m_lastPosX = transform().position().x;
}

void Fly2::OnDestroy() {
    ObjectBase::OnDestroy();
    eng::Tweens::Kill(&transform());
}

void Fly2::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (!m_moveTweener.IsActive() || isDead() || m_ignoreFlip || !PathFlight::Moving(m_moveTweener)) return;
    PathFlight::Face(transform(), m_baseScale, m_lastPosX);
}

void Fly2::OnBodyTriggerEnter2D(eng::Collider2D* other) {
    if (!other || isDead() || !other->gameObject().CompareTag("Player")) return;
    auto* view = other->gameObject().GetComponent<PlayerView>();
    if (!view) return;
    // Contact is fatal to the fly when the ball is giant, the fly is gold or m_healthReduce is
    // below 1: all remaining points go in as damage, 3 when 3 are left. Otherwise the ball pays
    // one health.
    if (view->DezEzur() || m_healthReduce < 1 || m_isGold) {
        if (!m_isGold) MonsterPush::KnockOff(body(), transform().position().x, other->transform().position().x, m_deadForce);
        OnHitCount(m_currentHp);
        return;
    }
    GameController::UpdateHealth(-1);
}

void Fly2::OnTopTriggerEnter2D(eng::Collider2D* other) {
    if (other && !isDead() && other->gameObject().CompareTag("Player")) OnHitCount(1);
}

void Fly2::OnHitCount(int damage) {
    if (isDead()) return;
    Hurt(damage, "hit");
    // Hurt may leave the fly alive, so death is decided from the points left after it.
    if (!isDead()) return;
    Dead();
    if (eng::Transform* top = transform().Find("top")) top->gameObject().SetActive(false);
}

void Fly2::OnDestroyMonster(std::string key, bool, eng::GameObject*) {
    if (!m_explosionKey.empty() && key == m_explosionKey) OnHitCount(m_currentHp);
}

void Fly2::Dead() {
    if (m_dying) return;
    m_dying = true;
    Play3D(m_isGold ? m_audioDeadCoin : m_audioHurt, 10, transform().position().xy());
    if (MonsterCoins* fx = m_coinEffect.get()) fx->Init(coin, transform().parent());
    eng::Tweens::Kill(&transform());
    if (eng::Effector2D* e = m_bodyEffector.get()) eng::Destroy(e);
    if (!m_isGold)
        if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    // PlayOnce drops the callback if another animation replaces this one, so removal depends on
    // "dead" playing to its end.
    PlayOnce("dead", [this] { StartRoutine(IAfterDead()); });
}

eng::Routine Fly2::IAfterDead() {
    co_await eng::Wait::Seconds(0.5f);
    DropItems();
    if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
    CoinBurst(m_coinExplode);
    InitEffectDead();
    DestroySelf();
}

// The speed passed is 0, so the path halts rather than slows. Once dying, the tween has been
// killed and is left alone.
void Fly2::DOSlowSpeed() {
    if (!m_dying) PathFlight::SetSpeed(m_moveTweener, 0);
}

void Fly2::DoResumeSpeed() {
    if (!m_dying) PathFlight::SetSpeed(m_moveTweener, 1);
}

// True means the gold object was made; without a template or a spawned object, no death effect is
// shown.
bool Fly2::Transform() {
    if (m_goldForm.empty()) return false;
    if (!SpawnGoldForm(m_goldForm, 0)) return false;
    InitEffectDead();
    return true;
}

// Used for the gold form only. Its body turns solid and stops touching the ball while that is
// giant, and the top's effector works only for the ball's normal form.
void Fly2::UpdateCollision(bool activeDezEzur) {
    if (eng::Transform* b = transform().Find("body"))
        if (auto* c = b->gameObject().GetComponent<eng::Collider2D>()) {
            c->isTrigger = false;
            c->usedByEffector = false;
            IgnoreBall(c, activeDezEzur);
        }
    if (eng::Transform* top = transform().Find("top"))
        if (auto* c = top->gameObject().GetComponent<eng::Collider2D>()) c->usedByEffector = !activeDezEzur;
}

// With the tracks cleared no animation plays on, and gravity pulls the gold form down, since no
// path carries it.
void Fly2::Freeze() {
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
    if (eng::Rigidbody2D* rb = body()) rb->setGravityScale(3);
}

void Fly2::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead() || !gameObject().activeInHierarchy()) return;
    if (m_isGold) {
        UpdateCollision(isActive);
        return;
    }
    MonsterPush::Enable(*this, m_bodyEffector.get(), !isActive);
}

// OnPlayerActiveDezEzur ignores an inactive fly, so a ball that turned giant in the meantime is
// caught up with here.
void Fly2::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, "", "");
}

ENGINE_REGISTER(ObjectMonsterFly2)
} // namespace game
