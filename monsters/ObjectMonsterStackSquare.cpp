/*
 * Runs one box of a square stack from its jumps to its death. Hits and falls end in Dead, which
 * cuts the box loose and knocks it away, and IWaitDestroy then plays the death animation and pays
 * out. OnUpdateAnimDead marks the box as the last one: it cancels the knock and the wait, and it
 * names the animation to play. m_otherHit carries the collider that struck from OnHit to Dead.
 */
#include "monsters/ObjectMonsterStackSquare.h"

#include "engine/anim/Ease.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <algorithm>

namespace game {

using SquareMember = ObjectMonsterStackSquare;

void SquareMember::DeclareFields(eng::FieldSet<SquareMember>& f) {
    ENGINE_FIELDS(f, m_collider, m_ballToSave);
}

const eng::MessageTable* SquareMember::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<SquareMember>(
            {{"OnFallDead", &SquareMember::OnFallDead}, {"OnUpdateAnimDead", &SquareMember::OnUpdateAnimDead}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void SquareMember::Awake() {
    ObjectBase::Awake();
    m_player = FindPlayer();
    m_subs.Add(GameController::activeDezEzurEvent, this, &SquareMember::OnPlayActiveDezEzur);
    m_subs.Add(ObjectStackSquare::onRefreshJumpStack, this, &SquareMember::OnRefreshJumpStack);
}

void SquareMember::Start() {
    if (!m_stack.get()) m_stack = gameObject().GetComponentInParent<ObjectStackSquare>();
    m_jumpState = BodyJumpState::Unknown;
    m_direction = 1;
    PlayLoop("idle");
    if (m_isGold) {
        UpdateCollision(IsGiant(m_player.get()));
        if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
    }
    m_animDead = "dead";
    // The ball's collider is the default hitter, so a death without a hit, as through OnFallDead,
    // still has something to ignore and to be pushed away from.
    if (PlayerView* p = m_player.get()) m_otherHit = p->gameObject().GetComponent<eng::Collider2D>();
}

// Half the box's width in world units, or 0.5 without a collider.
float SquareMember::DistanceBounsX() const {
    eng::BoxCollider2D* c = m_collider.get();
    return c ? c->bounds().extents.x : 0.5f;
}

// x stays locked during the tween and is released on landing. The Ref covers a box destroyed in
// mid-jump.
void SquareMember::Jump(eng::Vec2 finishPos, float force, float duration) {
    m_jumpState = BodyJumpState::Jumping;
    LockX(true);
    eng::Ref<SquareMember> self = this;
    eng::DOLocalJump(transform(), {finishPos.x, finishPos.y, 0}, force, 1, duration)
        .SetEase(eng::Ease::InBack)
        .SetTarget(&transform())
        .OnComplete([self] {
            if (SquareMember* me = self.get()) {
                me->m_jumpState = BodyJumpState::Done;
                me->LockX(false);
            }
        });
}

void SquareMember::OnRefreshJumpStack(eng::GameObject* stack) {
    ObjectStackSquare* mine = m_stack.get();
    // The event reaches the boxes of all stacks; just living boxes of the named stack become ready
    // to jump again.
    if (isDead() || !mine || stack != &mine->gameObject()) return;
    eng::Log::Debug("[DEBUG] - Name monster = {} - State Jump = {}", gameObject().name(), BodyJumpStateName(m_jumpState));
    m_jumpState = BodyJumpState::Unknown;
}

void SquareMember::OnHit(eng::Collider2D* other) {
    if (isDead()) return;
    if (m_isGold && !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        if (eng::Rigidbody2D* rb = body(); rb && other) {
            // Equal parts on both axes give a push of length 1500 (1060.66 times the root of 2) at
            // 45 degrees upward, away from the hitter.
            constexpr float k = 1060.6602f;
            rb->AddForce({transform().position().x < other->transform().position().x ? -k : k, k});
        }
        if (other) m_otherHit = other;
        OnKilled();
        return;
    }
    Hurt(1, "hit");
    if (isDead()) {
        // Dead takes the side of its knock from m_otherHit, so this has to be stored first.
        if (other) m_otherHit = other;
        Dead();
        return;
    }
    PlayOnce("hit", [this] {
        if (!isDead()) PlayLoop("idle");
    });
}

void SquareMember::OnUpdateAnimDead(std::string animDead) {
    m_isLastDead = true;
    m_animDead = std::move(animDead);
}

void SquareMember::Dead() {
    if (m_dying) return;
    m_dying = true;
    // Jump sets the transform as the tween's target, so this stops an unfinished jump that would
    // otherwise go on moving the dying box against the physics push.
    eng::Tweens::Kill(&transform());
    if (eng::Collider2D* hit = m_otherHit.get()) eng::Physics2D::IgnoreCollision(m_collider.get(), hit, true);
    const int monsterLayer = eng::Layers::NameToLayer("monster");
    // NameToLayer gives a negative number for an unknown layer, and then the box keeps its layer.
    if (monsterLayer >= 0) gameObject().setLayer(monsterLayer);
    // This comes before the m_isLastDead test below, so an OnUpdateAnimDead sent during the call
    // still cancels the knock.
    GameController::KillMonsterStackSquare(&gameObject());
    LockX(false);
    if (eng::Rigidbody2D* rb = body()) rb->setFreezeRotation(false);
    if (eng::Transform* b = transform().Find("body")) b->gameObject().SetActive(false);
    if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
    StopSoundDead();
    if (!m_isGold && !m_isLastDead)
        if (eng::Rigidbody2D* rb = body()) {
            constexpr float k = 0.70710677f;
            // Rolls below 0.5 are lifted to the minimum: 0.3 gives 450, raised to 750, while 0.8
            // gives 1200, about 849 on each axis.
            const float force = std::clamp(eng::Random::value() * S_MAX_FORCE_MONSTER, S_MIN_FORCE_MONSTER, S_MAX_FORCE_MONSTER);
            eng::Collider2D* hit = m_otherHit.get();
            // A box left of its hitter flies left; without a hitter it flies right.
            const float side = hit && transform().position().x < hit->transform().position().x ? -1.0f : 1.0f;
            rb->AddForce({side * k * force, k * force});
            // Both limits are negative, so S_MAX_TORQUE_MONSTER (-700) is the lower bound and must
            // stay first: a roll of 0.2 gives -140, clamped to -270, and 0.5 gives -350.
            rb->AddTorque(std::clamp(eng::Random::value() * S_MAX_TORQUE_MONSTER, S_MAX_TORQUE_MONSTER, S_MIN_TORQUE_MONSTER));
        }
    StartRoutine(IWaitDestroy());
}

// Leaves the knocked box about half a second of flight. A last box skips the wait, also when the
// flag arrives halfway, and m_animDead is read after the wait so that a late name still counts.
eng::Routine SquareMember::IWaitDestroy() {
    float waited = 0;
    while (!m_isLastDead && waited < 0.5f) {
        co_await eng::Wait::NextFrame();
        waited += eng::Time::deltaTime();
    }
    PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
    PlayOnce(m_animDead, [this] {
        PayCoins();
        if (m_isGold) CoinBurst(m_coinExplode);
        InitEffectDead();
        DestroySelf();
        DropItems();
        Rescue(m_ballToSave.get());
    });
}

void SquareMember::OnInitSkin(ObjectStackSquare::SkinPair skin) { ApplySkin(skin.first, skin.second); }

// A giant ball passes through the box; a gold box also has its effector off for that time.
void SquareMember::UpdateCollision(bool isActiveDezEzur) {
    if (m_isGold) BodyEffector(!isActiveDezEzur);
    IgnoreBall(m_collider.get(), isActiveDezEzur);
}

void SquareMember::OnPlayActiveDezEzur(bool isActive, std::string, std::string) {
    if (isDead() || !gameObject().activeInHierarchy()) return;
    UpdateCollision(isActive);
}

// Catches up with a giant ball that was active before this box started.
void SquareMember::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (IsGiant(m_player.get())) OnPlayActiveDezEzur(true, "", "");
}

ENGINE_REGISTER(ObjectMonsterStackSquare)
} // namespace game
