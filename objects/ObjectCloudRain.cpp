/*
 * Drives the cloud through a chain of stages. A touch plays the hit clip, its completion sets
 * m_following and starts the shower routine, and Update moves the cloud after its target. The stop
 * event clears m_following, ILeave waits for the showers to end and sets m_finish, and Update then
 * steers to the finish point and destroys the cloud. Contacts arrive as messages by name, and game
 * events through subscriptions dropped in OnDestroy.
 */
#include "objects/ObjectCloudRain.h"

#include "core/SoundManager.h"
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "objects/base/ForcePush.h"
#include "play/hub/GameController.h"

namespace game {

const eng::MessageTable* ObjectCloudRain::Messages() const {
    // The names are matched as text, so they must stay spelled exactly as the senders spell them.
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectCloudRain>(
        {{"TransformCloudAngry", &ObjectCloudRain::TransformCloudAngry},
         {"SlowRainDrops", &ObjectCloudRain::SlowRainDrops},
         {"NomralMovementBall", &ObjectCloudRain::NomralMovementBall},
         {"BlossomRainbow", &ObjectCloudRain::BlossomRainbow}});
    return &t;
}

void ObjectCloudRain::Start() {
    RainArea(false);
    m_playerMovement.reset();
    m_target.reset();
    // The finish point stays where it was put while the cloud moves.
    if (eng::Transform* f = m_finishPos.get()) f->SetParent(transform().parent(), true);
    m_subs.Add(GameController::onStopRainEvent, this, &ObjectCloudRain::OnStopRain);
    m_subs.Add(GameController::stopPlayerEvent, this, &ObjectCloudRain::OnStopPlayer);
    m_subs.Add(GameController::resumePlayerEvent, this, &ObjectCloudRain::OnResumePlayer);
    if (auto* a = m_cloudRain.get(); a && a->valid()) {
        m_subs.Add(a->state().Complete, [this](eng::TrackEntry& e) {
            // The looping idle completes too, as do other clips, so only the hit clip may start
            // the following, and only while the cloud is not following already.
            if (!e.animation() || e.animation()->name != m_animHit || m_following) return;
            m_following = true;
            float cycle = 1;
            if (auto* s = m_cloudRain.get(); s && s->valid()) {
                if (eng::TrackEntryPtr t = s->state().SetAnimation(0, m_animIdle2, true); t && t->animation())
                    cycle = t->animation()->duration;
            }
            StopRoutine(m_followRoutine);
            m_followRoutine = StartRoutine(IShowers(cycle));
        });
    }
}

void ObjectCloudRain::OnDestroy() {
    StopAllRoutines();
    StopSound(m_soundRain);
    m_subs.Clear();
}

// The collider itself holds the raining state, so there is no second flag to keep in step. No
// collider means not raining.
bool ObjectCloudRain::raining() const {
    const eng::BoxCollider2D* c = m_colliderRains.get();
    return c && c->enabled();
}

void ObjectCloudRain::RainArea(bool on) {
    if (auto* c = m_colliderRains.get()) c->setEnabled(on);
}

void ObjectCloudRain::TransformCloudAngry(eng::Collider2D* other) {
    // m_isTransform is never cleared, so a cloud turns angry once and later touches do not replay
    // the hit or resend the key.
    if (m_isTransform || !other) return;
    PlayerMovement* ball = BallEntering(*other);
    if (!ball) return;
    m_playerMovement = ball;
    m_isTransform = true;
    m_target = &ball->transform();
    if (auto* a = m_cloudRain.get(); a && a->valid()) a->state().SetAnimation(0, m_animHit, false);
    if (!m_keyCloudAngry.empty()) GameController::DoTrigger(m_keyCloudAngry, true, nullptr);
}

eng::Routine ObjectCloudRain::IShowers(float firstWait) {
    m_showersRunning = true;
    co_await eng::Wait::Seconds{firstWait};
    co_await eng::Wait::Seconds{m_delayStartRains};
    for (;;) {
        if (auto* fx = m_rainEffect.get()) fx->Play();
        RainArea(true);
        // The old sound is stopped before its reference is overwritten; afterwards nothing here
        // could reach it.
        StopSound(m_soundRain);
        m_soundRain = SoundManager::PlaySound3D(m_audioRainMedium.clip, m_radiusAudioRain, true, transform().position().xy());
        co_await eng::Wait::Seconds{m_timeRains};
        StopSound(m_soundRain);
        // m_following is tested after each wait, so a stop during a shower or a pause takes effect
        // when that wait ends.
        if (!m_following) break;  // the rain effect is left to run out
        if (auto* fx = m_rainEffect.get()) fx->Stop();
        RainArea(false);
        co_await eng::Wait::Seconds{m_timeStopRains};
        if (!m_following) break;
    }
    // ILeave polls this flag, so it must be cleared on the way out or the cloud would never leave.
    m_showersRunning = false;
    m_followRoutine = {};
}

void ObjectCloudRain::MoveToward(eng::Vec3 to, float smoothTime) {
    eng::Vec3 at = transform().position();
    // The velocity member carries the speed from frame to frame and is shared by following and
    // leaving, so the change of course is smooth. Depth is kept, as only x and y are damped.
    eng::Vec2 p = eng::Mathf::SmoothDamp(at.xy(), to.xy(), velocity, smoothTime, eng::Time::deltaTime());
    transform().setPosition({p.x, p.y, at.z});
    // The rain sound rides with the cloud.
    if (AudioHelper* h = m_soundRain.get()) h->transform().setPosition({p.x, p.y, 0});
}

void ObjectCloudRain::Update() {
    eng::Transform* target = m_target.get();
    if (m_following && !m_stop && target) MoveToward(target->position() + eng::Vec3{0, m_maximumHeight, 0}, m_smoothTimeFollow);
    if (m_finish && !m_following) {
        eng::Transform* f = m_finishPos.get();
        if (!f) {
            eng::Destroy(gameObject());
            return;
        }
        MoveToward(f->position(), m_smoothTimeFinish);
        // Damping slows down near its goal, so arriving within one unit is enough. A gap of (0.6,
        // 0.7) gives 0.85 and ends the trip; comparing squares spares the root.
        eng::Vec2 d = transform().position().xy() - f->position().xy();
        if (d.x * d.x + d.y * d.y < 1) {
            m_finish = false;
            eng::Destroy(gameObject());
        }
    }
}

void ObjectCloudRain::SlowRainDrops(eng::Collider2D* other) {
    // Further contacts while the ball is slowed are ignored, so the ratios are applied once per
    // stay in the rain.
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player") || m_slowMove) return;
    PlayerMovement* ball = m_playerMovement.get();
    if (!ball) ball = other->gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    m_playerMovement = ball;
    m_slowMove = true;
    ball->UpdateMoveSpeed(m_ratioSlowSpeed);
    ball->UpdateJumpSpeed(m_ratioSlowJump);
}

void ObjectCloudRain::NomralMovementBall(eng::Collider2D* other) {
    // Speeds are reset only if this cloud slowed the ball, which leaves other slowdowns alone when
    // its rain did nothing.
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player") || !m_slowMove) return;
    m_slowMove = false;
    if (PlayerMovement* ball = m_playerMovement.get()) {
        ball->ResetMoveSpeed();
        ball->ResetJumpSpeed();
    }
}

void ObjectCloudRain::BlossomRainbow(eng::Collider2D* other) {
    if (m_hasBlossom || !other || other->destroyed() || !other->gameObject().CompareTag("flower-rainbow")) return;
    m_hasBlossom = true;
    // The cloud now hovers over the flower instead of the ball. TransformCloudAngry can't take the
    // target back, since it runs through only once.
    m_target = &other->transform();
    GameController::BlossomRainbow();
}

void ObjectCloudRain::OnStopRain() {
    m_following = false;
    RainArea(false);
    // A ball still slowed by this cloud's rain runs at its own speed again.
    if (m_slowMove) {
        m_slowMove = false;
        if (PlayerMovement* ball = m_playerMovement.get()) {
            ball->ResetMoveSpeed();
            ball->ResetJumpSpeed();
        }
    }
    StartRoutine(ILeave());
}

eng::Routine ObjectCloudRain::ILeave() {
    // The flag is looked at again after one frame before the showers are taken as over.
    if (!m_showersRunning) co_await eng::Wait::NextFrame{};
    while (m_showersRunning) co_await eng::Wait::NextFrame{};
    co_await eng::Wait::Seconds{1};
    m_finish = true;
}

void ObjectCloudRain::OnStopPlayer(bool) { m_stop = true; }

// Following stays paused for one more second after the player resumes.
void ObjectCloudRain::OnResumePlayer() { StartRoutine(IResume()); }

eng::Routine ObjectCloudRain::IResume() {
    co_await eng::Wait::Seconds{1};
    m_stop = false;
}

ENGINE_REGISTER(ObjectCloudRain)
} // namespace game
