/*
 * Moves a bubble from waiting to carrying, flying and bursting, and has its spawner replace it.
 * ISpawn creates the bubble and passes speed, aim and delay through Init, which arms it. The
 * ball's touch captures it and starts a tween to the centre, whose end starts IDelayShoot; that
 * sets m_moving, and FixedUpdate does the rest. Each way to burst goes through Explode, which
 * starts the spawner's next ISpawn.
 */
#include "level/ObjectBubbleCeleste.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/PlayerView.h"

#include <cmath>

namespace game {

namespace {
constexpr float kBurstSoundRadius = 15;
constexpr float kBurstEffectTime = 1;
} // namespace

void ObjectBubbleCeleste::DeclareFields(eng::FieldSet<ObjectBubbleCeleste>& f) {
    ENGINE_FIELDS(f, m_wallLayer, m_skeleton, m_crackVfx, m_trailVfx, m_rigidbody, m_circleCollider, m_audioPlayerIn,
        m_audioExplode, m_audioShoot);
}

void ObjectBubbleCeleste::Init(float speed, eng::Vec2 direction, float timeStartDelay, ObjectBubbleCelesteSpawner* spawner) {
    m_speed = speed;
    m_direction = direction;
    m_timeStartDelay = timeStartDelay;
    m_spawner = spawner;
    // Until this is set, touches and Explode are ignored, so a bubble that was never given its
    // values stays inert.
    m_ready = true;
}

void ObjectBubbleCeleste::Play(const char* anim, bool loop) {
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (s && s->valid()) s->state().SetAnimation(0, anim, loop);
}

void ObjectBubbleCeleste::Start() {
    Play(ANIM_IDLE, true);
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid())
        m_subs.Add(s->state().Complete, [this](eng::TrackEntry& e) {
            if (e.animationName() == ANIM_TOUCH) Play(ANIM_IDLE_CHAR, true);
        });
    // A ball that dies inside is let go where the bubble is; the bubble then bursts empty.
    m_ball.ReleaseOnDeath(m_subs, [this] { Explode(); });
}

void ObjectBubbleCeleste::OnDestroy() {
    m_subs.Clear();
    // The tween's callback uses this bubble, so it must not outlive it.
    m_moveBallTween.Kill();
    if (m_ball.carried()) m_ball.Release();
}

void ObjectBubbleCeleste::FixedUpdate() {
    if (!m_moving) return;
    // Written again at each physics step, which holds the flight at a constant speed whatever else
    // acts on the body.
    if (auto* rb = m_rigidbody.get()) rb->setVelocity({m_speed * m_direction.x, m_speed * m_direction.y});
}

void ObjectBubbleCeleste::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_ready || other.destroyed()) return;
    if (other.gameObject().CompareTag("Player") && !m_ball.holding()) {
        auto* view = other.gameObject().GetComponent<PlayerView>();
        if (!view) return;
        // Here the bubble bursts without taking the ball in.
        if (view->DezEzur()) {
            Explode();
            return;
        }
        PlayerView* ball = CarriedBall::Eligible(other, true);
        if (!ball) return;
        SoundManager::PlaySound(m_audioPlayerIn.clip, false, false, false);
        m_ball.Capture(*ball, transform(), true);
        Play(ANIM_TOUCH, false);
        // The delay starts only after the centring: with 0.5 s here and the spawner's default
        // delay of 1 s, the bubble leaves about 1.5 s after the touch.
        m_moveBallTween = eng::DOLocalMove(ball->transform(), {0, 0, 0}, kCentreTime).OnComplete([this] {
            StartRoutine(IDelayShoot());
        });
        return;
    }
    const bool otherBubble = other.gameObject().GetComponent<ObjectBubbleCeleste>() != nullptr;
    // Another bubble bursts this one only while it holds a ball, so an empty one survives the
    // contact. A wall bursts it either way. The mask has one bit per layer: with 256, layer 8 is a
    // wall, as 256 >> 8 is 1.
    if ((otherBubble && m_ball.holding()) || IsInLayer(other.gameObject().layer(), m_wallLayer)) Explode();
}

eng::Routine ObjectBubbleCeleste::IDelayShoot() {
    co_await eng::Wait::Seconds{m_timeStartDelay};
    if (!m_ready) co_return;
    m_moving = true;
    SoundManager::PlaySound(m_audioShoot.clip, false, false, false);
    Play(ANIM_MOVE, true);
    if (auto* trail = m_trailVfx.get()) trail->SetActive(true);
}

void ObjectBubbleCeleste::Explode() {
    if (!m_ready) return;  // bursts once
    // Lowered before anything else, so a call that comes back here during the burst stops at the
    // check above.
    m_ready = false;
    m_moving = false;
    StopAllRoutines();
    // The routine runs on the spawner because this bubble is destroyed after 1 s, while the
    // default wait for the next one is 3 s.
    if (auto* spawner = m_spawner.get()) spawner->StartRoutine(spawner->ISpawn(false));
    // A centring tween left running would complete and start IDelayShoot on a burst bubble.
    m_moveBallTween.Kill();
    SoundManager::PlaySound3D(m_audioExplode.clip, kBurstSoundRadius, false, transform().position().xy());
    if (auto* rb = m_rigidbody.get()) rb->setVelocity({});
    if (auto* c = m_circleCollider.get()) c->setEnabled(false);
    if (auto* s = m_skeleton.get()) s->gameObject().SetActive(false);
    if (auto* crack = m_crackVfx.get()) crack->SetActive(true);
    if (m_ball.holding()) m_ball.Release();
    // The object stays for the length of the crack effect; with its collider off and m_ready false
    // it no longer reacts.
    eng::Destroy(&gameObject(), kBurstEffectTime);
}

// ---- spawner

void ObjectBubbleCelesteSpawner::DeclareFields(eng::FieldSet<ObjectBubbleCelesteSpawner>& f) {
    ENGINE_FIELDS(f, m_duration, m_bubbleSpeed, m_bubbleDelayTime, m_bubbleTemplate, m_target);
}

void ObjectBubbleCelesteSpawner::Start() { StartRoutine(ISpawn(true)); }

eng::Vec2 ObjectBubbleCelesteSpawner::Aim() const {
    const eng::Transform* target = m_target.get();
    if (!target) return {};
    const eng::Vec2 from = transform().position().xy(), to = target->position().xy();
    // From (2, 1) to (5, 5) the difference is (3, 4) with length 5, so the aim is (0.6, 0.8). Its
    // length of 1 leaves the speed to m_bubbleSpeed alone.
    return eng::Vec2{to.x - from.x, to.y - from.y}.Normalized();
}

eng::Routine ObjectBubbleCelesteSpawner::ISpawn(bool firstSpawn) {
    if (firstSpawn) co_await eng::Wait::NextFrame();
    else co_await eng::Wait::Seconds{m_duration};
    eng::InstantiateOptions opt;
    // The bubble becomes a sibling of the spawner, so it doesn't follow the spawner's own
    // movement.
    opt.parent = transform().parent();
    opt.position = transform().position();
    opt.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(m_bubbleTemplate.key, opt);
    if (!go) co_return;
    // The aim is taken at each spawn. A target that moves afterwards changes the next bubble, not
    // this one.
    if (auto* bubble = go->GetComponent<ObjectBubbleCeleste>()) bubble->Init(m_bubbleSpeed, Aim(), m_bubbleDelayTime, this);
}

ENGINE_REGISTER(ObjectBubbleCeleste)
ENGINE_REGISTER(ObjectBubbleCelesteSpawner)
} // namespace game
