/*
 * Runs the volley as a chain of routines, tweens and skeleton callbacks, without a per-frame
 * update. Ready brings a ball out, IScheduleShoot starts the attack animation, that animation's
 * event calls Shoot, and its completion schedules the next Ready. After the last colour Finish
 * fires the exit key, and with recall the open and close animations lead back to the first ball.
 * m_currentState decides which triggers count, while m_ballColor and the order of m_currentBullets
 * tie each projectile to its slot. Awake must accept the setup first, because several later steps
 * use it unchecked.
 */
#include "objects/ObjectGumBall.h"

#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/time/Random.h"
#include "objects/HazardRules.h"
#include "objects/ObjectBallBullet.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectGumBall::DeclareFields(eng::FieldSet<ObjectGumBall>& f) {
    ENGINE_FIELDS(f, m_keyActiveTrigger, m_keyExcuse, m_skeleton, m_rendererBalls, m_realPositionBalls, m_readyPoints,
        m_recallPoint, m_layerObstacle, m_stickLever, m_visibleCollider, m_attackCollider, m_bullet, m_visibleRange,
        m_heightBullet, m_timeReady, m_timeNextBallReady, m_timeDelayShoot, m_timeRecall, m_timeDelayClose, m_timeLever,
        m_speedRecall, m_isRecall, m_audioGumBallFlying, m_audioGumBallEject, m_audioGumBallOpen, m_audioGumBallClose,
        m_audioGumBallFlyingIn, m_audioGumBallFlyingInImpact, m_audioGumBallOperatingLoop);
}

const eng::MessageTable* ObjectGumBall::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectGumBall>({{"OnActiveShoot", &ObjectGumBall::OnActiveShoot}});
    return &t;
}

namespace {
template <typename T> bool AllSet(const std::vector<eng::Ref<T>>& list, std::size_t n) {
    if (list.size() != n) return false;
    return std::all_of(list.begin(), list.end(), [](const eng::Ref<T>& r) { return r.get() != nullptr; });
}
} // namespace

// The requirements are all tested before giving up, so one log line names everything that is
// lacking. A refused machine returns before it subscribes to the key event, and m_refused stops
// Start and OnActiveShoot.
void ObjectGumBall::Awake() {
    std::string missing;
    auto need = [&](bool ok, const char* what) {
        if (!ok) missing += missing.empty() ? what : std::string(", ") + what;
    };
    need(AllSet(m_rendererBalls, kBalls), "five slot balls");
    need(AllSet(m_realPositionBalls, kBalls), "five slots");
    need(m_readyPoints.size() >= 2 && AllSet(m_readyPoints, m_readyPoints.size()), "two ready points");
    need(m_recallPoint.get(), "a recall point");
    need(m_stickLever.get(), "a lever");
    need(m_attackCollider.get(), "an attack area");
    need(!m_bullet.empty(), "a projectile");
    need(m_skeleton.get(), "its animation");
    if (!missing.empty()) {
        eng::Log::Error("gumball machine '{}' refused: it needs {}", gameObject().name(), missing);
        m_refused = true;
        return;
    }
    m_currentBullets.clear();
    m_arrayCollider.reserve(M_LIMIT_OBSTACLE);
    if (eng::CircleCollider2D* eye = m_visibleCollider.get()) eye->radius = m_visibleRange;
    m_subs.Add(GameController::triggerEvent, this, &ObjectGumBall::OnKeyTrigger);
}

void ObjectGumBall::Start() {
    if (!m_refused) StartRoutine(ISetUp());
}

eng::Routine ObjectGumBall::ISetUp() {
    m_currentState = State::Idle;
    m_ballColor = BallColor::Green;
    co_await eng::Wait::Frames{2};
    if (eng::SkeletonAnimation* sk = m_skeleton.get()) {
        m_subs.Add(sk->animationState().EventFired, [this](eng::TrackEntry& e, const eng::SkeletonEvent& ev) { OnEvent(e, ev); });
        m_subs.Add(sk->animationState().Complete, [this](eng::TrackEntry& e) { OnComplete(e); });
    }
    PlayAnim(M_ANIM_IDLE, true);
}

// The ready sequence's callbacks hold a raw this, so it has to be killed here; the jumps of Recall
// check a reference to the machine instead.
void ObjectGumBall::OnDestroy() {
    StopLoopSound();
    m_subs.Clear();
    m_sequenceReady.Kill();
}

void ObjectGumBall::PlayAnim(const char* name, bool loop) {
    eng::SkeletonAnimation* sk = m_skeleton.get();
    if (sk && sk->valid()) sk->animationState().SetAnimation(0, name, loop);
}

void ObjectGumBall::Sound(const eng::AudioClipRef& clip, float radius) {
    SoundManager::PlaySound3D(clip.clip, radius, false, transform().position().xy());
}

void ObjectGumBall::StartLoopSound() {
    StopLoopSound();
    m_audioLoopGumball = SoundManager::PlaySound3D(m_audioGumBallOperatingLoop.clip, 20, true, transform().position().xy());
}

void ObjectGumBall::StopLoopSound() {
    if (AudioHelper* s = m_audioLoopGumball.get()) s->Stop();
    m_audioLoopGumball.reset();
}

// ---- Starting.

void ObjectGumBall::OnActiveShoot(eng::Collider2D* other) {
    // Gone has to be asked before the collider is dereferenced for IsBall. The state does not
    // return to Idle after a volley, so this way of starting works once.
    if (m_refused || hazard::Gone(other) || !hazard::IsBall(*other) || m_currentState != State::Idle) return;
    m_currentState = State::Attack;
    StartLoopSound();
    Ready(m_ballColor);
}

void ObjectGumBall::OnKeyTrigger(std::string key, bool, eng::GameObject*) {
    if (m_keyActiveTrigger.empty() || key != m_keyActiveTrigger) return;
    switch (m_currentState) {
    case State::Finish:
        PlayAnim(M_ANIM_OPEN, false);
        Sound(m_audioGumBallOpen, 20);
        break;
    case State::Idle:
        m_currentState = State::Attack;
        Ready(m_ballColor);
        break;
    case State::Attack: break;
    }
}

// ---- One ball's way out and its throw.

void ObjectGumBall::Ready(BallColor color) {
    const int c = static_cast<int>(color);
    eng::GameObject* slotBall = m_rendererBalls[static_cast<std::size_t>(c)].get();
    // Each of the three moves below lasts this long. Three points and 5 s give about 1.67 s a
    // move, roughly 5.1 s with the pause; two points give 2.5 s a move and 7.6 s in all.
    const float d = m_timeReady / static_cast<float>(m_readyPoints.size());
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = m_readyPoints[1]->transform().position();
    opt.rotation = 0;
    eng::GameObject* go = eng::Templates::Instantiate(m_bullet.key, opt);
    ObjectBallBullet* bullet = go ? go->GetComponent<ObjectBallBullet>() : nullptr;
    if (!bullet) {
        eng::Log::Error("gumball machine '{}': projectile '{}' has no gumball; the volley stops", gameObject().name(), m_bullet.key);
        if (go) eng::Destroy(go);
        return;
    }
    go->SetActive(true);
    bullet->Init(c);
    // One entry is added per colour, from 0 up, so an index in this list is also the slot number
    // that Recall uses. A destroyed ball leaves an empty reference, which keeps the later ones in
    // place.
    m_currentBullets.emplace_back(bullet);

    eng::Vec2 o;
    if (auto* circle = slotBall ? slotBall->GetComponent<eng::CircleCollider2D>() : nullptr) o = circle->offset;
    // Taking off the offset brings the circle's centre, not the pivot, onto the point. For an
    // unscaled, unrotated ball with offset (0, 0.5) and a point at y 3, the pivot goes to y 2.5.
    eng::Vec3 first = m_readyPoints[0]->transform().position() - eng::Vec3(o);
    eng::Vec3 second = m_readyPoints[1]->transform().position() - eng::Vec3(o);
    eng::Vec3 last = m_readyPoints.back()->transform().position();
    last.z = 0;
    eng::Ref<eng::GameObject> slot = slotBall;
    eng::Ref<ObjectBallBullet> shot = bullet;
    m_sequenceReady = eng::Tweens::NewSequence();
    // Two objects share the way out: the slot ball travels to the second point and is hidden
    // there, and the projectile, created at that point, covers the rest. With just two points the
    // last move has no way to go but still takes its time.
    m_sequenceReady.Append(eng::DOMove(slotBall->transform(), first, d).SetEase(eng::Ease::Linear))
        .Append(eng::DOMove(slotBall->transform(), second, d).SetEase(eng::Ease::Linear))
        .AppendInterval(0.1f)
        .AppendCallback([this, slot, shot, d] {
            if (eng::GameObject* s = slot.get()) s->SetActive(false);
            if (ObjectBallBullet* b = shot.get())
                eng::DOLocalRotate(b->transform(), 359, d, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear);
            Sound(m_audioGumBallEject, 20);
        })
        .Append(eng::DOMove(go->transform(), last, d).SetEase(eng::Ease::Linear))
        .OnComplete([this] { StartRoutine(IScheduleShoot()); });
}

eng::Routine ObjectGumBall::IScheduleShoot() {
    co_await eng::Wait::Seconds{m_timeDelayShoot};
    if (m_currentBullets.empty()) co_return;
    // The newest entry is the ball just brought out. If it is gone the animation still plays,
    // because its completion is what schedules the next ball.
    if (ObjectBallBullet* ball = m_currentBullets.back().get()) {
        ball->UpdateBullet();
        PlayAnim(M_ANIM_ATTACK, false);
        if (eng::Transform* lever = m_stickLever.get()) ball->transform().SetParent(lever, true);
    } else {
        PlayAnim(M_ANIM_ATTACK, false);
    }
    StartRoutine(IActionStickLever());
}

eng::Routine ObjectGumBall::IActionStickLever() {
    // The lever starts late so that it reaches its top 0.5333 s after the attack animation began:
    // with the default rise of 0.175 s it waits 0.3583 s.
    co_await eng::Wait::Seconds{M_POINT_TIME_ATTACK - m_timeLever};
    eng::Transform* lever = m_stickLever.get();
    if (!lever) co_return;
    eng::Sequence s = eng::Tweens::NewSequence();
    s.Append(eng::DOLocalMoveY(*lever, kLeverTop, m_timeLever).SetEase(eng::Ease::Linear))
        .Append(eng::DOLocalMoveY(*lever, 0, kLeverFall).SetEase(eng::Ease::Linear));
}

void ObjectGumBall::OnEvent(eng::TrackEntry&, const eng::SkeletonEvent& e) {
    if (!e.data || e.data->name != M_EVENT_ATTACK || m_currentBullets.empty()) return;
    Shoot(m_currentBullets.back().get());
}

// Finds the flight time first, then the velocity that covers the distance in it. From (0, 0) to
// (6, 0) with height 5 and g -10, rise and fall take 1 s each, so t is 2 and the result is (3,
// 10).
eng::Vec2 ObjectGumBall::LaunchVelocity(eng::Vec2 from, eng::Vec2 to, float height, float g) {
    if (g >= 0) return {};  // nothing falls: no arc to aim
    float rise = to.y + height - from.y;
    float t1 = 0, t2;
    if (rise >= 0) {
        t1 = std::sqrt(-2 * rise / g);
        t2 = std::sqrt(-2 * height / g);
    } else {
        // The wanted top lies below the start, so the time is that of a plain drop. From y 20 to y
        // 0 with height 10 and g -10 it is 2 s, and the vertical speed becomes -10 + 10 = 0, a
        // level throw.
        t2 = std::sqrt(-2 * (from.y - to.y) / g);
    }
    float t = t1 + t2;
    if (t <= 0) return {};
    return {(to.x - from.x) / t, (to.y - from.y) / t - g * t / 2};
}

void ObjectGumBall::Shoot(ObjectBallBullet* ball) {
    if (!ball) return;
    eng::Vec2 target = ChooseRandomPoint(*m_attackCollider);
    // The arc is aimed from the lever's top above the last ready point, not from where the ball is
    // at this moment.
    eng::Vec2 launch = m_readyPoints.back()->transform().position().xy() + eng::Vec2{0, kLeverTop};
    auto* rb = ball->GetComponent<eng::Rigidbody2D>();
    float g = eng::Physics2D::gravity().y * (rb ? rb->gravityScale() : 1.0f);
    eng::Vec2 v = LaunchVelocity(launch, target, m_heightBullet, g);
    ball->transform().SetParent(transform().parent(), true);
    ball->Shoot();
    Sound(m_audioGumBallFlying, 30);
    // An impulse changes velocity by itself divided by the mass, so this gives a resting ball the
    // speed v whatever it weighs.
    if (rb) rb->AddForce(v * rb->mass(), eng::ForceMode2D::Impulse);
}

// Points are picked in the collider's local space and then transformed, so a turned or scaled area
// still bounds them.
eng::Vec2 ObjectGumBall::ChooseRandomPoint(const eng::BoxCollider2D& area) {
    const int n = eng::Random::Range(10, 20);
    std::vector<eng::Vec2> points;
    points.reserve(static_cast<std::size_t>(n));
    const eng::Transform& t = area.transform();
    for (int i = 0; i < n; ++i) {
        const eng::Vec2 size = area.size;
        eng::Vec2 local{eng::Random::Range(-size.x / 2, size.x / 2), eng::Random::Range(-size.y / 2, size.y / 2)};
        points.push_back(t.TransformPoint(eng::Vec3(local + area.offset)).xy());
    }
    eng::Vec2 pick = points.front();
    // The same point can be drawn twice, so a clear one may be missed. If every draw is blocked
    // the last one is returned, and the throw still has a target.
    for (int draw = 0; draw <= n; ++draw) {
        pick = points[static_cast<std::size_t>(eng::Random::Range(0, n))];
        if (!IsObstacle(pick, {1, 1})) break;
    }
    return pick;
}

// One hit is enough for the answer, so the cap on results does not affect it.
bool ObjectGumBall::IsObstacle(eng::Vec2 point, eng::Vec2 size) {
    // The test area is centred on the point.
    eng::ContactFilter2D filter;
    filter.SetLayerMask(m_layerObstacle);
    m_arrayCollider.clear();
    return eng::Physics2D::OverlapBox(point, size, 0, filter, m_arrayCollider, M_LIMIT_OBSTACLE) > 0;
}

// ---- Volleys.

void ObjectGumBall::OnComplete(eng::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (name == M_ANIM_ATTACK) {
        PlayAnim(M_ANIM_IDLE, true);
        StartRoutine(IScheduleReadyBall());
    } else if (name == M_ANIM_OPEN) {
        if (m_isRecall) StartRoutine(IScheduleRecall());
        else PlayAnim(M_ANIM_OPEN_LOOP, true);
    } else if (name == M_ANIM_CLOSE) {
        // Closing ends a recall round and the next volley starts here: Finish has set the colour
        // back to Green, and Recall has emptied the projectile list.
        m_currentState = State::Attack;
        StartLoopSound();
        Ready(m_ballColor);
    }
}

eng::Routine ObjectGumBall::IScheduleReadyBall() {
    co_await eng::Wait::Seconds{m_timeNextBallReady};
    // Blue is the last colour, so the cast below stays inside the enum: Orange, 3, becomes Blue,
    // 4, and after Blue the round ends.
    if (m_ballColor == BallColor::Blue) {
        Finish();
        co_return;
    }
    m_ballColor = static_cast<BallColor>(static_cast<int>(m_ballColor) + 1);
    Ready(m_ballColor);
}

void ObjectGumBall::Finish() {
    m_currentState = State::Finish;
    m_ballColor = BallColor::Green;
    StopLoopSound();
    if (!m_keyExcuse.empty()) GameController::DoTrigger(m_keyExcuse, true, nullptr);
    if (m_isRecall) {
        PlayAnim(M_ANIM_OPEN, false);
        Sound(m_audioGumBallOpen, 20);
    }
}

eng::Routine ObjectGumBall::IScheduleRecall() {
    co_await eng::Wait::Seconds{m_timeRecall};
    Recall();
}

void ObjectGumBall::Recall() {
    Sound(m_audioGumBallFlyingIn, 30);
    float longest = 0;
    // The callbacks of all the jumps share this flag, so the impact sounds once, for whichever
    // ball lands first.
    auto firstLanding = std::make_shared<bool>(true);
    eng::Vec3 home = m_recallPoint->position();
    for (std::size_t i = 0; i < m_currentBullets.size() && i < static_cast<std::size_t>(kBalls); ++i) {
        ObjectBallBullet* ball = m_currentBullets[i].get();
        if (!ball) continue;
        int order = 0;
        if (eng::GameObject* slot = m_rendererBalls[i].get())
            if (auto* r = slot->GetComponentInChildren<eng::Renderer>(true)) order = r->sortingOrder();
        ball->Recall(order);
        float t = eng::Vec3::Distance(ball->transform().position(), home) / m_speedRecall;
        longest = std::max(longest, t);
        eng::Ref<ObjectBallBullet> keep = ball;
        int c = static_cast<int>(i);
        // The jump belongs to the ball and may outlive the machine (a level torn down mid-recall).
        eng::Ref<ObjectGumBall> self = this;
        eng::DOJump(ball->transform(), home, m_heightBullet, 1, t).SetEase(eng::Ease::Linear).OnComplete([self, keep, c, firstLanding] {
            ObjectGumBall* me = self.get();
            if (!me) return;
            if (*firstLanding) {
                *firstLanding = false;
                me->Sound(me->m_audioGumBallFlyingInImpact, 30);
            }
            me->StartRoutine(me->IRefreshBall(keep, c));
        });
    }
    m_currentBullets.clear();
    // The slowest ball sets the close: with a longest flight of 2 s and the default delay of 3 s
    // the animation starts after 5 s. The delay also leaves time for the flight from the recall
    // point into the slots.
    StartRoutine(IScheduleResetReady(longest));
}

// Ready left the hidden slot ball at the second ready point, so it goes back to its parent's
// origin before it is shown. It appears in the same callback that destroys the projectile, so the
// two swap in place.
eng::Routine ObjectGumBall::IRefreshBall(eng::Ref<ObjectBallBullet> ball, int c) {
    co_await eng::Wait::Frames{3};
    eng::GameObject* slotBall = m_rendererBalls[static_cast<std::size_t>(c)].get();
    eng::GameObject* slot = m_realPositionBalls[static_cast<std::size_t>(c)].get();
    if (slotBall) slotBall->transform().setLocalPosition({0, 0, 0});
    ObjectBallBullet* b = ball.get();
    if (!b || !slot) co_return;
    eng::Vec3 to = slot->transform().position();
    float t = eng::Vec3::Distance(b->transform().position(), to) / m_speedRecall;
    eng::Ref<eng::GameObject> shown = slotBall;
    eng::DOMove(b->transform(), to, t).SetEase(eng::Ease::Linear).OnComplete([ball, shown] {
        if (eng::GameObject* s = shown.get()) s->SetActive(true);
        if (ObjectBallBullet* bb = ball.get()) eng::Destroy(&bb->gameObject());
    });
}

eng::Routine ObjectGumBall::IScheduleResetReady(float duration) {
    co_await eng::Wait::Seconds{duration + m_timeDelayClose};
    PlayAnim(M_ANIM_CLOSE, false);
    Sound(m_audioGumBallClose, 20);
}

ENGINE_REGISTER(ObjectGumBall)
} // namespace game
