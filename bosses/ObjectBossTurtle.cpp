/*
 * Runs the fight as a cycle in which the end of one animation picks the next move, with routines
 * supplying the waits between. StartBoss opens the m_start gate and schedules a shot; animation
 * events fire the bullets, completions lead on to the charge, and FixedUpdate drives the charge
 * until the second wall starts IStun. The stun ends by its timer or by HeadOnHit, and the end
 * animation's completion begins the next round, chosen by the hit points left. m_moving and
 * m_isStun tell the physics step and the touch handlers which phase is running.
 */
#include "bosses/ObjectBossTurtle.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Random.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Turtle = ObjectBossTurtle;

void Turtle::DeclareFields(eng::FieldSet<Turtle>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_maxShotAngle, m_bulletSpeed, m_stunTime, m_firstSkillDelay, m_skill3PrepareTime,
        m_shotPoint, m_virtualCamera, m_portal, m_collider, m_bullet, m_audioShot, m_audioDead, m_audioSkill3Loop,
        m_audioStun, m_audioHitWall, m_audioAppear);
}

const eng::MessageTable* Turtle::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<Turtle>({{"BodyOnHit", &Turtle::BodyOnHit}, {"HeadOnHit", &Turtle::HeadOnHit}})
            .Inherit(BossMessages());
    return &t;
}

// Clears the reference after stopping, so calling it again, or for a sound that was not started,
// does nothing.
void Turtle::Stop(eng::Ref<AudioHelper>& sound) {
    if (AudioHelper* s = sound.get()) s->Stop();
    sound = nullptr;
}

void Turtle::SetAfterimage(bool on) {
    if (eng::SkeletonAnimation* s = skeleton.get()) s->SetAfterimage(on);
}

void Turtle::Init() {
    m_baseScale = transform().localScale();
    // The skeleton's scale has to be saved before it is set to zero below: IVisible reveals the
    // boss by restoring it.
    if (eng::SkeletonAnimation* s = skeleton.get()) m_monsterScale = s->transform().localScale();
    m_direction = m_baseScale.x > 0 ? 1 : -1;
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale({0, 0, 0});
    if (eng::GameObject* portal = m_portal.get()) portal->transform().setLocalScale({0, 0, 0});
    m_shotDirections.clear();
    SetAfterimage(false);
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        // The handlers hold a Ref and check it, so a callback that comes after the boss is gone
        // does nothing.
        eng::Ref<Turtle> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (Turtle* me = self.get()) me->OnAnimComplete(e);
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            if (Turtle* me = self.get()) me->OnAnimEvent(e, ev);
        });
    }
}

void Turtle::OnDestroy() {
    ObjectBoss::OnDestroy();
    Stop(m_soundStun);
    Stop(m_soundSkill3Loop);
    m_growlRoutine.Stop();
}

void Turtle::OnAppear() { StartRoutine(IVisible()); }

eng::Routine Turtle::IVisible() {
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(1);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale(m_monsterScale);
    float wait = 0;
    // The growl borrows the shot animation. m_start is still false here, so its events fire no
    // bullet and its completion schedules none. Without an animation the wait stays zero.
    if (eng::TrackEntryPtr e = PlayOnce(ANIM_ATTACK_1); e && e->animation()) wait = e->animation()->duration;
    m_growlRoutine = StartRoutine(IVibrateCamera());
    Play2D(m_audioAppear);
    co_await eng::Wait::Seconds(wait);
    m_growlRoutine.Stop();
    PlayLoop(ANIM_IDLE);
    if (eng::GameObject* portal = m_portal.get()) {
        eng::Ref<eng::GameObject> p = portal;
        eng::DOScale(portal->transform(), 0.0f, 0.5f).SetTarget(portal).OnComplete([p] {
            if (eng::GameObject* g = p.get()) g->SetActive(false);
        });
    }
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

eng::Routine Turtle::IVibrateCamera() {
    co_await eng::Wait::Seconds(1);
    // Has no end of its own: IVisible stops it through m_growlRoutine when the growl is over, and
    // OnDestroy does so if the boss goes first.
    for (;;) {
        GameController::VibrateCamera(1.5f);
        co_await eng::Wait::NextFrame{};
    }
}

void Turtle::StartBoss() {
    m_start = true;
    StartRoutine(IScheduleShot());
}

// Despite the field's name, this delay comes before each single shot, since OnAnimComplete starts
// the routine again.
eng::Routine Turtle::IScheduleShot() {
    co_await eng::Wait::Seconds(m_firstSkillDelay);
    PlayOnce(ANIM_ATTACK_1);
}

void Turtle::ShootBullet(eng::Vec2 direction) {
    if (m_bullet.empty()) return;
    eng::InstantiateOptions opt;
    // The bullet becomes a sibling of the boss, so the boss's moves and flips do not carry over to
    // it.
    opt.parent = transform().parent();
    opt.position = m_shotPoint.get() ? m_shotPoint->position() : transform().position();
    opt.rotation = 0;
    opt.inactive = true;
    eng::GameObject* go = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!go) return;
    go->SetActive(true);
    if (auto* bullet = go->GetComponent<ObjectEnemyBullet>()) bullet->Init(direction, m_bulletSpeed, this);
    Play2D(m_audioShot);
}

// A positive angle tilts the shot upward on either side: 30 degrees gives about (0.87, 0.5) facing
// right and (-0.87, 0.5) facing left.
eng::Vec2 Turtle::FanDirection(float angle, int direction) {
    const float facing = direction <= 0 ? -1.0f : 1.0f;
    const float rad = angle * 3.14159265f / 180.0f;
    const eng::Vec2 r{facing * std::cos(rad), facing * std::sin(rad)};
    return angle > 0 ? eng::Vec2{r.x, std::fabs(r.y)} : eng::Vec2{r.x, -r.y};
}

void Turtle::CalculateShotDirections() {
    // Draws from -10 up to m_maxShotAngle - 10, so 60 gives -10 to 50 degrees. It appends to the
    // list; SecondSkill empties it first.
    for (int i = 0; i < 3; ++i) m_shotDirections.push_back(FanDirection(eng::Random::Range(-10.0f, m_maxShotAngle - 10), m_direction));
}

void Turtle::SecondSkill() {
    m_shotDirections.clear();
    m_skill2Counter = 0;
    CalculateShotDirections();
    PlayOnce(ANIM_ATTACK_2);
}

void Turtle::ThirdSkill() { PlayOnce(ANIM_ATTACK_3_1); }

void Turtle::OnAnimEvent(eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
    if (!m_start || isDead()) return;
    const std::string& anim = e.animationName();
    if (anim == ANIM_ATTACK_1) {
        // Counts events, not plays: with one event in the animation, the second play brings the
        // count to 2 and OnAnimComplete goes on to the charge.
        m_skill1Counter += 1;
        ShootBullet({m_direction <= 0 ? -1.0f : 1.0f, 0});
    } else if (anim == ANIM_ATTACK_2 && ev.name() == "attack") {
        // A fan has three directions: an animation with more events than that fires no more.
        if (m_skill2Counter < static_cast<int>(m_shotDirections.size())) ShootBullet(m_shotDirections[m_skill2Counter]);
        m_skill2Counter += 1;
    }
}

void Turtle::OnAnimComplete(eng::TrackEntry& e) {
    const std::string& anim = e.animationName();
    if (!m_start) return;
    // Once dead only the death animation goes on (its own completion pays the reward).
    if (isDead()) return;
    // HeadOnHit plays the hit mix on track 1; the end of such an overlay must not move the attack
    // cycle on.
    if (e.trackIndex() != 0) return;
    if (anim == ANIM_ATTACK_1) {
        PlayLoop(ANIM_IDLE);
        if (m_skill1Counter > 1) {
            m_skill1Counter = 0;
            ThirdSkill();
        } else {
            StartRoutine(IScheduleShot());
        }
    } else if (anim == ANIM_ATTACK_2) {
        PlayLoop(ANIM_IDLE);
        ThirdSkill();
    } else if (anim == ANIM_ATTACK_3_1) {
        PlayLoop(ANIM_ATTACK_3_2_LOOP);
        StartRoutine(IDelayMove());
        SetAfterimage(true);
        Stop(m_soundSkill3Loop);
        if (m_audioSkill3Loop.clip) m_soundSkill3Loop = SoundManager::PlaySound(m_audioSkill3Loop.clip, true, false, false);
    } else if (anim == ANIM_ATTACK_3_3_STUN) {
        // The flag is checked because the stun may be over before its opening animation is.
        if (m_isStun) PlayLoop(ANIM_ATTACK_3_4_STUN_LOOP);
    } else if (anim == ANIM_ATTACK_3_5_STUN_END) {
        PlayLoop(ANIM_IDLE);
        // With 10 hit points, the fan replaces the single shots from 5 down. The fan leads
        // straight to the charge, without a second volley.
        if (m_currentHp <= health / 2) SecondSkill();
        else StartRoutine(IScheduleShot());
    }
}

// The charge loop, afterimage and sound have already begun; the body starts moving only after this
// wait.
eng::Routine Turtle::IDelayMove() {
    co_await eng::Wait::Seconds(m_skill3PrepareTime);
    m_moving = true;
}

void Turtle::Turn() {
    // Uses the absolute base scale, so the result depends on m_direction alone, whichever way the
    // boss was placed.
    m_direction = -m_direction;
    transform().setLocalScale({std::fabs(m_baseScale.x) * static_cast<float>(m_direction), m_baseScale.y, m_baseScale.z});
}

void Turtle::FixedUpdate() {
    // Only the charge moves the boss; the base's crush check does not run for it.
    if (eng::Transform* c = center.get()) {
        c->setLocalScale({transform().localScale().x >= 0 ? 1.0f : -1.0f, 1, 1});
        c->setRotation(0);
    }
    if (isDead() || !m_start || !m_moving) return;
    eng::Rigidbody2D* rb = body();
    eng::BoxCollider2D* box = m_collider.get();
    if (!rb || !box) return;
    const eng::Bounds b = box->bounds();
    // The ray starts at the box's centre, so half the width is added to its length: a box 2 wide
    // gives 1 + 0.3, and a wall counts once it is within 0.3 of the front.
    m_isWalled = static_cast<bool>(
        eng::Physics2D::Raycast(b.center, {static_cast<float>(m_direction), 0}, b.extents.x + WALL_CHECK_DISTANCE, m_wallLayer));
    if (!m_isWalled) {
        rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), 0});
        return;
    }
    // Turning in the same step points the next ray away from this wall, so one wall is not counted
    // twice.
    Turn();
    GameController::ShakeCamera();
    Play2D(m_audioHitWall);
    m_wallHitCounter += 1;
    if (m_wallHitCounter >= 2) StartRoutine(IStun());
}

eng::Routine Turtle::IStun() {
    // A stun already running must not be restarted, or two timers would each play the end
    // animation.
    if (m_isStun) co_return;
    Stop(m_soundSkill3Loop);
    Stop(m_soundStun);
    if (m_audioStun.clip) m_soundStun = SoundManager::PlaySound(m_audioStun.clip, true, false, false);
    SetAfterimage(false);
    m_wallHitCounter = 0;
    m_moving = false;
    // A stunned turtle stands where the wall stopped it.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, rb->velocity().y});
    // Set before the animation starts, because its completion reads the flag to choose the stun
    // loop. From here the head can be hit and the body does no harm.
    m_isStun = true;
    PlayOnce(ANIM_ATTACK_3_3_STUN);
    co_await eng::Wait::Seconds(m_stunTime);
    Stop(m_soundStun);
    m_isStun = false;
    PlayOnce(ANIM_ATTACK_3_5_STUN_END);
}

void Turtle::PushBall(eng::Collider2D& other) {
    auto* rb = other.attachedRigidbody();
    ObjectBase::PushBall(rb, transform().position().xy(), m_ballForce);
}

void Turtle::BodyOnHit(eng::Collider2D* other) {
    if (!other || isDead() || !other->gameObject().CompareTag("Player") || m_isStun) return;
    PushBall(*other);
    GameController::UpdateHealth(-1);
}

void Turtle::HeadOnHit(eng::Collider2D* other) {
    if (!other || isDead() || !other->gameObject().CompareTag("Player") || !m_isStun) return;
    PushBall(*other);
    Stop(m_soundStun);
    // Cleared at once, so a further touch in the same stun takes no second hit point.
    m_isStun = false;
    // Cancels the wait in IStun, which would otherwise play the end animation again later.
    StopAllRoutines();
    Play2D(m_audioHit);
    Hurt(1, "hit");
    // Hurt may have killed the boss; the stun's end must not replace the death animation.
    if (isDead()) return;
    PlayOnce(ANIM_ATTACK_3_5_STUN_END);
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid() && s->skeletonData()->FindAnimation(ANIM_HIT_MIX))
        s->animationState().SetAnimation(1, ANIM_HIT_MIX, false);
}

void Turtle::Dead() {
    // Pending shots, charge delays and stun timers end here, so none of them can start another
    // animation over the death.
    StopAllRoutines();
    m_moving = false;
    Stop(m_soundStun);
    Stop(m_soundSkill3Loop);
    SetAfterimage(false);
    Play2D(m_audioDead);
    PlayOnce(ANIM_DEAD, [this] {
        OnDeadFinish(true);
        DestroySelf();
    });
}

ENGINE_REGISTER(ObjectBossTurtle)
} // namespace game
