/*
 * Moves a bubble upward, lets a captured ball steer it, and spawns such bubbles on a timer. The
 * spawner sets the speed, grows the bubble and only then marks it ready, which turns on the
 * collider that can capture a ball. From there input events set the direction and the boost, and
 * FixedUpdate turns them into velocity while a ball is held. Explode is the one way to burst, and
 * m_burst stops the other methods from acting during the second before the object is destroyed.
 * Bubble and spawner share the item counts through Taken and RemoveChild.
 */
#include "objects/ObjectLumaBubble.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kBurstSoundRadius = 5;
constexpr float kBurstEffectTime = 1;
constexpr float kBubbleGrowTime = 1;
// The rising boost lasts this long after the last frame jump was held.
constexpr float kBoostTime = 0.3f;
} // namespace

void ObjectLumaBubble::DeclareFields(eng::FieldSet<ObjectLumaBubble>& f) {
    ENGINE_FIELDS(f, m_collider, m_rigidbody, m_bubbleSkeleton, m_explodeEff, m_moveUpSpeed, m_horizontalMoveSpeed,
        m_ballMoveSpeed, m_layerMask, m_coinTemplate, m_starTemplate, m_speedMultiply, m_audioPlayerIn, m_audioExplode);
}

void ObjectLumaBubble::Awake() {
    // These handlers run in every bubble, with or without a ball; the direction has an effect only
    // in FixedUpdate, which needs a held ball.
    m_subs.Add(InputController::leftAction, [this] { m_moveDir = -1; });
    m_subs.Add(InputController::rightAction, [this] { m_moveDir = 1; });
    m_subs.Add(InputController::releaseMove, [this] {
        m_moveDir = 0;
        // This is the speed that SmoothDamp carries from step to step. Clearing it on release
        // keeps the old push out of the slowdown.
        m_velocity = {};
    });
    m_subs.Add(InputController::jumpAction, this, &ObjectLumaBubble::OnJump);
    m_subs.Add(GameController::activeDezEzurEvent, [this](bool active, std::string, std::string) {
        if (active && m_ball.holding()) Explode();
    });
    // A ball that dies inside is let go at once; the bubble bursts empty.
    m_ball.ReleaseOnDeath(m_subs, [this] { Explode(); });
    if (auto* c = m_collider.get()) c->setEnabled(false);
    m_bonusSpeed = 1;
}

void ObjectLumaBubble::Start() {
    // Needs the speed that SpawnLuma writes after instantiating the bubble, so it must run after
    // that assignment.
    if (auto* rb = m_rigidbody.get()) rb->setVelocity({0, m_moveUpSpeed});
}

void ObjectLumaBubble::OnDestroy() {
    m_subs.Clear();
    m_moveBallTween.Kill();
    m_boost.Kill();
    for (auto* s : {m_soundPlayerIn.get(), m_soundExplode.get()})
        if (s) s->Stop();
    // Covers a bubble destroyed without bursting: the ball has to be let go before its carrier
    // disappears.
    if (m_ball.holding()) m_ball.Release();
    if (auto* spawner = m_spawner.get()) spawner->RemoveChild(*this);
}

// Only switching to ready touches the collider; passing false just clears the flag.
void ObjectLumaBubble::setReady(bool ready) {
    m_ready = ready;
    if (ready)
        if (auto* c = m_collider.get()) c->setEnabled(true);
}

void ObjectLumaBubble::Item(LumaItemType type, const eng::TemplateRef& tpl, eng::Ref<eng::GameObject>& slot) {
    m_itemType = type;
    eng::InstantiateOptions opt;
    opt.parent = &transform();
    if (eng::GameObject* go = eng::Templates::Instantiate(tpl.key, opt)) {
        go->transform().setLocalPosition({0, 0, 0});
        slot = go;
    }
}
void ObjectLumaBubble::AddCoin() { Item(LumaItemType::Coin, m_coinTemplate, m_coinObj); }
void ObjectLumaBubble::AddStar() { Item(LumaItemType::Star, m_starTemplate, m_starObj); }

void ObjectLumaBubble::PlayerEatItem() {
    if (auto* spawner = m_spawner.get()) spawner->Taken(m_itemType);
    // Cleared so that the same item cannot be reported twice. An empty bubble reports None, which
    // Taken ignores.
    m_itemType = LumaItemType::None;
}

void ObjectLumaBubble::DestroyItem() {
    for (auto* item : {m_coinObj.get(), m_starObj.get()})
        if (item && item->transform().parent() == &transform()) eng::Destroy(item);
    m_coinObj = m_starObj = nullptr;
}

void ObjectLumaBubble::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_ready || other.destroyed()) return;
    eng::GameObject& go = other.gameObject();
    // The range check comes first because shifting a 32-bit mask by 32 or more, or by a negative
    // amount, is undefined. A layer of 8 tests the bit worth 256.
    if (go.layer() < 0 || go.layer() >= 32 || !((m_layerMask >> go.layer()) & 1u)) return;
    if (!go.CompareTag("Player")) {
        // Its own coin or star is no wall.
        if (&go == m_coinObj.get() || &go == m_starObj.get()) return;
        Explode();
        return;
    }
    // Checked before capture, so a ball in this state bursts the bubble and is never taken in.
    if (auto* view = go.GetComponent<PlayerView>(); view && view->DezEzur()) {
        Explode();
        return;
    }
    if (m_ball.holding()) return;
    PlayerView* ball = CarriedBall::Eligible(other, true);
    // A ball that is not eligible is ignored, and the bubble floats on unharmed.
    if (!ball) return;
    PlayerEatItem();
    if (AudioHelper* s = m_soundPlayerIn.get()) s->Stop();
    m_soundPlayerIn = SoundManager::PlaySound(m_audioPlayerIn.clip, false, false, false);
    // Solid as it is: unlike the launch bubble, this one does not pass through ground.
    m_ball.Capture(*ball, transform(), false);
    // Control returns only when the ball reaches the centre after 0.5 s. Jumping stays off because
    // jump now drives the bubble. The ball is looked up again, as it may have been released
    // meanwhile.
    m_moveBallTween = eng::DOLocalMove(ball->transform(), {0, 0, 0}, kCentreTime).OnComplete([this] {
        if (PlayerMovement* m = m_ball.movement()) {
            m->ActiveMove(true);
            m->ActiveJump(false);
        }
    });
}

void ObjectLumaBubble::OnJump() {
    if (!m_ball.holding() || m_burst) return;
    m_bonusSpeed = m_speedMultiply;
    // With the default speed 2 and multiplier 2 the bubble rises at 4, and BoostEnded brings it
    // back to 2. The sideways speed is kept.
    if (auto* rb = m_rigidbody.get()) rb->setVelocity({rb->velocity().x, m_moveUpSpeed * m_bonusSpeed});
    if (eng::SkeletonAnimation* s = m_bubbleSkeleton.get(); s && s->valid()) s->state().SetAnimation(0, "active", false);
    // Restarting the delay on each jump event keeps the boost alive while the events go on.
    m_boost.Kill();
    m_boost = eng::Tweens::DelayedCall(kBoostTime, [this] { BoostEnded(); }, false);
}

void ObjectLumaBubble::BoostEnded() {
    if (eng::SkeletonAnimation* s = m_bubbleSkeleton.get(); s && s->valid()) s->state().SetAnimation(0, "idle", true);
    m_bonusSpeed = 1;
    if (auto* rb = m_rigidbody.get(); rb && !m_burst) rb->setVelocity({rb->velocity().x, m_moveUpSpeed});
}

void ObjectLumaBubble::FixedUpdate() {
    eng::Rigidbody2D* rb = m_rigidbody.get();
    PlayerMovement* ball = m_ball.movement();
    if (!rb || !ball || m_burst) return;
    const float dt = eng::Time::fixedDeltaTime();
    const eng::Vec2 v = rb->velocity();
    const float b = m_bonusSpeed, h = m_horizontalMoveSpeed;
    const int d = m_moveDir;
    eng::Transform& t = ball->transform();
    const float lx = t.localPosition().x;
    // The target runs ahead of the current speed and is then capped at h * b. With the defaults,
    // from rest and pushing right, 0 + 2 = 2 is cut to 1; during a boost of 2, 4 is cut to 2.
    float target = v.x + 2 * b * d;
    auto shift = [&](float dx) {
        eng::Vec3 p = t.localPosition();
        p.x += dx;
        t.setLocalPosition(p);
    };
    if (d > 0) {
        target = std::min(target, h * b);
        // The ball leans toward the push inside the bubble until it is just past 0.1 from the
        // centre.
        if (lx <= 0.1f) shift(m_ballMoveSpeed * d * dt);
    } else if (d < 0) {
        target = std::max(target, -h * b);
        if (lx >= -0.1f) shift(m_ballMoveSpeed * d * dt);
    } else {
        target = 0;
        // With no input the ball drifts back only when it is 0.5 or more off centre; a lean of 0.1
        // is left as it is.
        if (std::fabs(lx) >= 0.5f) shift(lx > 0 ? -m_ballMoveSpeed * dt : m_ballMoveSpeed * dt);
    }
    // The smoothing time is three physics steps. Vertical speed is its own target and is written
    // back unchanged, so steering never alters the rise.
    const eng::Vec2 next = eng::Mathf::SmoothDamp(v, {target, v.y}, m_velocity, dt * 3, dt);
    rb->setVelocity({next.x, v.y});
}

void ObjectLumaBubble::Explode() {
    if (m_burst) return;
    // Set before anything else, so that a call that comes back here during the release or cleanup
    // returns at once.
    m_burst = true;
    m_ready = false;
    m_moveBallTween.Kill();
    m_boost.Kill();
    if (AudioHelper* s = m_soundExplode.get()) s->Stop();
    m_soundExplode = SoundManager::PlaySound3D(m_audioExplode.clip, kBurstSoundRadius, false, transform().position().xy());
    DestroyItem();
    if (auto* rb = m_rigidbody.get()) {
        rb->setGravityScale(0);
        rb->setVelocity({});
    }
    if (auto* c = m_collider.get()) c->setEnabled(false);
    if (m_ball.holding()) m_ball.Release();
    if (auto* s = m_bubbleSkeleton.get()) s->gameObject().SetActive(false);
    if (auto* fx = m_explodeEff.get()) fx->SetActive(true);
    // The object outlives its burst by one second so that the effect, switched on above, has time
    // to show.
    eng::Destroy(&gameObject(), kBurstEffectTime);
}

// ---- spawner

void ObjectLumaSpawner::DeclareFields(eng::FieldSet<ObjectLumaSpawner>& f) {
    ENGINE_FIELDS(f, m_spawnDuration, m_lumaTemplate, m_startSpeed, m_coinItem, m_starItem);
}

void ObjectLumaSpawner::Start() {
    m_timer = 0;
    m_childs.clear();
}

void ObjectLumaSpawner::Update() {
    m_timer += eng::Time::deltaTime();
    if (m_timer < m_spawnDuration) return;
    // The remainder is dropped, so a long frame yields one bubble: with a duration of 5, a step of
    // 12 seconds does not spawn two.
    m_timer = 0;
    SpawnLuma();
}

ObjectLumaBubble* ObjectLumaSpawner::SpawnLuma() {
    eng::InstantiateOptions opt;
    // Bubbles become siblings of the spawner, so they do not follow it if it moves.
    opt.parent = transform().parent();
    opt.position = transform().position();
    opt.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(m_lumaTemplate.key, opt);
    auto* bubble = go ? go->GetComponent<ObjectLumaBubble>() : nullptr;
    if (!bubble) return nullptr;
    bubble->m_spawner = this;
    bubble->m_moveUpSpeed = m_startSpeed;
    go->transform().setLocalScale({0, 0, 0});
    // The bubble may be destroyed before the growth ends, so the callback holds a Ref and not the
    // raw pointer.
    eng::Ref<ObjectLumaBubble> ref = bubble;
    eng::DOScale(go->transform(), eng::Vec3{1, 1, 1}, kBubbleGrowTime).SetEase(eng::Ease::OutBack).OnComplete([ref] {
        if (auto* b = ref.get()) b->setReady(true);
    });
    // The star has priority; a coin is tried only when the star is refused, and when both are
    // refused the bubble rises empty.
    if (!AddStar(*bubble)) AddCoin(*bubble);
    return bubble;
}

bool ObjectLumaSpawner::Add(ObjectLumaBubble& bubble, const Item& item, int& appear, int& taken, bool star) {
    // Both limits are exclusive: with maxAppearAtATime 1, a second item is refused while the first
    // is counted, and with maxGetable 3 none is added after the third is taken. The default limits
    // of 0 refuse all.
    if (item.itemType == LumaItemType::None || appear >= item.maxAppearAtATime || taken >= item.maxGetable) return false;
    m_childs.emplace_back(&bubble);
    ++appear;
    if (star) bubble.AddStar();
    else bubble.AddCoin();
    return true;
}

void ObjectLumaSpawner::Taken(LumaItemType type) {
    if (type == LumaItemType::Star) ++m_takenStar;
    else if (type == LumaItemType::Coin) ++m_takenCoin;
}

void ObjectLumaSpawner::RemoveChild(ObjectLumaBubble& bubble) {
    if (bubble.m_itemType == LumaItemType::Star) --m_currentStarAppear;
    else if (bubble.m_itemType == LumaItemType::Coin) --m_currentCoinAppear;
    // Also sweeps out entries whose bubble no longer exists.
    std::erase_if(m_childs, [&](const eng::Ref<ObjectLumaBubble>& r) { return r.get() == &bubble || !r.get(); });
}

ENGINE_REGISTER(ObjectLumaBubble)
ENGINE_REGISTER(ObjectLumaSpawner)
} // namespace game
