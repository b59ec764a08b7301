/*
 * Moves a fighter between patrol, chase and attack, and plays its death. StickFighterPart turns
 * trigger events into calls: the follow handlers call Move and Idle, the attack handlers
 * EnterAttack and LeaveAttack. m_state decides who may set the speed: FixedUpdate patrols only in
 * Idle, and Move is held back during Attack and Hit. Animation track 0 carries the stance and
 * track 1 the attack over it.
 */
#include "monsters/MonsterStickFighter.h"

#include "core/PresentationHelpers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void MonsterStickFighter::DeclareFields(eng::FieldSet<MonsterStickFighter>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_rangeMoveAuto, m_rangeFollow, m_rangeAttack, m_skeleton, m_body, m_boxFollow,
        m_boxAttack, m_audioHurt);
}

const eng::MessageTable* MonsterStickFighter::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<MonsterStickFighter>({});
    return &t;
}

void MonsterStickFighter::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_direction = 1;
    m_movingRight = true;
    m_basePos = transform().position();
    // Kept because DOSlowSpeed overwrites m_moveSpeed; DoResumeSpeed restores it from here.
    m_baseSpeed = m_moveSpeed;
}

void MonsterStickFighter::Start() {
    // Idle returns early if the state is already Idle, so another state is set first to make it
    // start the animation and the constraints.
    m_state = State::Run;
    Idle();
    if (eng::AnimationState* a = Anim()) {
        // The handler holds a reference instead of a bare pointer and checks it before use.
        eng::Ref<MonsterStickFighter> self = this;
        m_subs.Add(a->Complete, [self](eng::TrackEntry& e) {
            if (MonsterStickFighter* me = self.get()) me->OnComplete(e);
        });
    }
}

eng::AnimationState* MonsterStickFighter::Anim() const {
    eng::SkeletonAnimation* s = m_skeleton.get();
    // Null without a usable skeleton; callers then skip the animation but still change state.
    return s && s->valid() ? &s->animationState() : nullptr;
}

void MonsterStickFighter::Constrain(bool lockX) {
    if (eng::Rigidbody2D* rb = body()) rb->setConstraints(eng::kFreezeRotation | (lockX ? eng::kFreezePositionX : 0));
}

void MonsterStickFighter::Idle() {
    // Keeps repeated calls from restarting the looped animation.
    if (m_state == State::Idle) return;
    m_state = State::Idle;
    if (eng::AnimationState* a = Anim()) a->SetAnimation(0, m_rangeMoveAuto != 0 ? WalkAnim() : "idle", true);
    // A fighter without a patrol range is locked in x, so it can't be shoved along while it waits.
    Constrain(m_rangeMoveAuto == 0);
}

void MonsterStickFighter::Face(int direction) {
    m_direction = direction;
    transform().setLocalScale({m_baseScale.x * static_cast<float>(direction), m_baseScale.y, m_baseScale.z});
}

void MonsterStickFighter::FixedUpdate() {
    ObjectBase::FixedUpdate();
    // The speed test also halts the patrol after DOSlowSpeed has set the speed to 0.
    if (isDead() || m_state != State::Idle || m_rangeMoveAuto == 0 || m_moveSpeed < 0.01f) return;
    // The range is centred on the starting x: a range of 6 around x 10 turns the fighter at 13 and
    // at 7.
    const float half = m_rangeMoveAuto * 0.5f;
    const float x = transform().position().x;
    int dir;
    if (x > m_basePos.x + half) {
        m_movingRight = false;
        dir = -1;
    } else if (x < m_basePos.x - half) {
        m_movingRight = true;
        dir = 1;
    } else {
        // Between the edges it keeps its last heading; beyond an edge the heading is forced back
        // inward, however it got there.
        dir = m_movingRight ? 1 : -1;
    }
    transform().setLocalScale({static_cast<float>(dir) * m_baseScale.x, m_baseScale.y, m_baseScale.z});
    // Patrols at half speed and keeps the vertical velocity, so gravity still acts.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({static_cast<float>(dir) * m_moveSpeed * 0.5f, rb->velocity().y});
}

void MonsterStickFighter::Move(int direction) {
    // Turns toward the ball even in Attack or Hit; only the run is held back.
    if (!isDead()) Face(direction);
    if (isDead() || m_state == State::Attack || m_state == State::Hit) return;
    // The run animation starts only on leaving Idle, since FollowStay calls this repeatedly and
    // would restart it.
    if (m_state == State::Idle) {
        Constrain(false);  // before the speed: a locked body drops what it is given
        if (eng::AnimationState* a = Anim()) a->SetAnimation(0, "run", true);
    }
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({m_moveSpeed * static_cast<float>(direction), rb->velocity().y});
    m_state = State::Run;
}

void MonsterStickFighter::PlayAttack(const char* anim) {
    m_state = State::Attack;
    if (eng::AnimationState* a = Anim()) {
        // The stance loops on track 0 so that there is a pose under the attack once track 1 is
        // emptied.
        a->SetAnimation(0, "idle", true);
        a->SetAnimation(1, anim, false);
    }
    Constrain(true);
}

void MonsterStickFighter::EmptyTrack1() {
    if (eng::AnimationState* a = Anim()) a->SetEmptyAnimation(1, 0.1f);
}

bool MonsterStickFighter::IsBall(const eng::Collider2D& other) const {
    // Also false once the fighter is dead, which silences the trigger handlers that ask it.
    return !isDead() && other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PlayerView>();
}

void MonsterStickFighter::TouchBall(eng::Collider2D& other) {
    if (IsBall(other)) GameController::UpdateHealth(-1);
}

void MonsterStickFighter::OnCollisionEnter2D(eng::Collision2D& c) {
    if (eng::Collider2D* other = c.collider()) TouchBall(*other);
}

void MonsterStickFighter::DOSlowSpeed() {
    if (!isDead()) m_moveSpeed = 0;
}

void MonsterStickFighter::DoResumeSpeed() {
    if (isDead()) return;
    m_moveSpeed = m_baseSpeed;
    if (LogsResume()) eng::Log::Info("stick fighter '{}': speed back to {}", gameObject().name(), m_moveSpeed);
}

void MonsterStickFighter::Dead() {
    // Lets the death sequence run once, however many times this is called.
    if (m_dying) return;
    m_dying = true;
    if (eng::CapsuleCollider2D* b = m_body.get()) b->gameObject().SetActive(false);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    // Has to come before IFade is started below, or it would stop the fade as well.
    if (StopsRoutinesAtDeath()) StopAllRoutines();
    Play3D(m_audioHurt, 10, transform().position().xy());
    float delay = 0;
    if (eng::AnimationState* a = Anim()) {
        a->SetEmptyAnimation(1, 0.1f);
        // The wait before removal lasts as long as the death animation, or 0 if none could be set.
        if (eng::TrackEntryPtr e = a->SetAnimation(0, DeadAnim(), false); e && e->animation()) delay = e->animation()->duration;
    }
    StartRoutine(IFade(delay));
}

eng::Routine MonsterStickFighter::IFade(float delay) {
    if (eng::SkeletonAnimation* s = skeleton.get())
        if (auto* fx = s->gameObject().GetComponent<HurtFlashEffect>()) fx->Fade(0);
    co_await eng::Wait::Seconds(delay);
    DestroySelf();
}

void MonsterStickFighter::SizeRange(eng::BoxCollider2D* box, float width) {
    if (!box) return;
    float bodyWidth = 0;
    if (eng::CapsuleCollider2D* b = m_body.get()) bodyWidth = b->size->x;
    box->size = {width, box->size->y};
    // Lines the box's rear edge up with that of a centred body, so the range extends forward.
    // Width 6 and body width 2 give an offset of 2, spanning -1 to 5.
    box->offset = {width * 0.5f - bodyWidth * 0.5f, box->offset->y};
}

void MonsterStickFighter::UpdateFollow() { SizeRange(m_boxFollow.get(), m_rangeFollow); }
void MonsterStickFighter::UpdateAttack() { SizeRange(m_boxAttack.get(), m_rangeAttack); }

void StickFighterPart::Bind(eng::Ref<MonsterStickFighter>& authored) {
    // A fighter set beforehand wins; otherwise the nearest one found through the parents is
    // written back into the caller's field.
    if (!authored.get()) authored = gameObject().GetComponentInParent<MonsterStickFighter>();
    m_fighter = authored;
}

void StickFighterPart::FollowStay(eng::Collider2D& other) {
    MonsterStickFighter* f = Fighter();
    // The side is measured from this part's own position; an equal x gives -1.
    if (f && f->IsBall(other)) f->Move(transform().position().x < other.transform().position().x ? 1 : -1);
}

void StickFighterPart::FollowExit(eng::Collider2D& other) {
    MonsterStickFighter* f = Fighter();
    if (f && f->IsBall(other)) f->Idle();
}

void StickFighterPart::AttackEnter(eng::Collider2D& other) {
    MonsterStickFighter* f = Fighter();
    // Here the side is measured from the fighter's position, not this part's.
    if (f && f->IsBall(other)) f->EnterAttack(f->transform().position().x < other.transform().position().x ? 1 : -1);
}

void StickFighterPart::AttackExit(eng::Collider2D& other) {
    MonsterStickFighter* f = Fighter();
    if (f && f->IsBall(other)) f->LeaveAttack();
}

void StickFighterPart::Touch(eng::Collider2D& other) {
    if (MonsterStickFighter* f = Fighter()) f->TouchBall(other);
}

} // namespace game
