/*
 * Runs a mushroom that follows a path or stands, and throws the ball up when its cap is hit.
 * MushroomSpring plays the squash, stops the walk and starts IPopUp, which later plays "attack" to
 * rise again. The animation callbacks keep the two flags: m_hasHide lasts from the first bounce
 * until "attack" starts, and m_hasSpring covers the squash itself. Control therefore passes
 * through the animation names, and renaming one breaks the cycle.
 */
#include "monsters/ObjectMonsterMushroomHide.h"

#include "engine/physics/Physics2D.h"
#include "monsters/base/MonsterPush.h"
#include "monsters/base/PathFlight.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Hide = ObjectMonsterMushroomHide;

void Hide::DeclareFields(eng::FieldSet<Hide>& f) {
    ENGINE_FIELDS(f, m_path, m_delayTimeDead, m_forceBall, m_moveTime, m_healthReduce, m_ignoreFlip, m_bodyEffector,
        m_body, m_coinEffect, m_audioHurt, m_deadForce);
}

// It answers the cap's spring only: stomps, weak points and bullets leave it as it is.
const eng::MessageTable* Hide::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<Hide>({{"MushroomSpring", &Hide::MushroomSpring}});
    return &t;
}

void Hide::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_lastPosX = transform().position().x;
    ignoreHit = true;
    m_player = FindPlayer();
    m_subs.Add(GameController::activeDezEzurEvent, this, &Hide::OnPlayerActiveDezEzur);
}

void Hide::Start() {
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Hide> self = this;
        m_subs.Add(s->animationState().Start, [self](eng::TrackEntry& e) {
            Hide* me = self.get();
            if (!me) return;
            const std::string& n = e.animationName();
            if (n == "attack") me->m_hasHide = false;
            else if (n == "dead") me->m_hasSpring = true;
            else if (n == "dead_idle") me->m_hasSpring = false;
        });
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            Hide* me = self.get();
            if (!me) return;
            const std::string& n = e.animationName();
            if (n == "dead") {
                // Without its resting animation the squash still ends.
                if (!me->PlayLoop("dead_idle")) me->m_hasSpring = false;
            } else if (n == "attack") {
                // Without a path there is nothing to resume, so the mushroom idles and its
                // sideways lock stays on.
                if (me->m_path.empty()) {
                    me->PlayLoop("idle");
                    return;
                }
                me->PlayLoop("walk");
                me->LockX(false);
                me->DoResumeSpeed();
            }
        });
    }
    m_hasSpring = m_hasHide = false;
    // A standing mushroom stays locked sideways so that pushes do not shift it; one with a path
    // must be free to move.
    LockX(true);
    if (!m_path.empty()) {
        LockX(false);
        m_moveTweener = PathFlight::Start(transform(), m_path, m_moveTime);
    }
    m_lastPosX = transform().position().x;
    PlayLoop(m_path.empty() ? "idle" : "walk");
}

void Hide::OnDestroy() {
    ObjectBase::OnDestroy();
    eng::Tweens::Kill(&transform());
}

void Hide::Update() {
    // Facing is updated only while the path tween is really moving, so a stopped mushroom keeps
    // the side it had.
    if (!m_moveTweener.IsActive() || isDead() || m_ignoreFlip || !PathFlight::Moving(m_moveTweener)) return;
    PathFlight::Face(transform(), m_baseScale, m_lastPosX, true);
}

void Hide::LockX(bool on) {
    if (eng::Rigidbody2D* rb = body()) {
        const int c = rb->constraints();
        // Only the X bit changes; other constraints, such as a frozen rotation, survive both
        // calls.
        rb->setConstraints(on ? (c | eng::kFreezePositionX) : (c & ~eng::kFreezePositionX));
    }
}

void Hide::DOSlowSpeed() {
    if (!isDead()) PathFlight::SetSpeed(m_moveTweener, 0);
}

void Hide::DoResumeSpeed() {
    if (!isDead()) PathFlight::SetSpeed(m_moveTweener, 1);
}

void Hide::MushroomSpring(eng::Collider2D* other) {
    if (!other || !other->gameObject().CompareTag("Player")) return;
    auto* move = other->gameObject().GetComponent<PlayerMovement>();
    if (!move) return;
    Play3D(m_audioHurt, 5, transform().position().xy());
    PlayOnce("dead");
    // Later bounces while it is down still throw the ball, but start no second IPopUp, so one rise
    // follows however many bounces came.
    if (!m_hasHide) {
        m_hasHide = true;
        LockX(true);
        DOSlowSpeed();
        StartRoutine(IPopUp());
    }
    // The force follows the mushroom's own up direction: upright with the default 4500 it is (0,
    // 4500), and a tilted mushroom throws along its tilt.
    const eng::Vec2 force = transform().up() * m_forceBall;
    move->AddSpringForce(force);
    GameController::AddForceSpringPet(force);
}

eng::Routine Hide::IPopUp() {
    co_await eng::Wait::Seconds(m_delayTimeDead);
    // The delay alone is not enough: a bounce just before it ends plays "dead" again and sets
    // m_hasSpring. Waiting for the flag lets that last squash finish before the mushroom rises.
    eng::Wait::While squashing([this] { return m_hasSpring; });
    co_await squashing;
    PlayOnce("attack");
}

void Hide::OnCollisionEnter2D(eng::Collision2D& c) {
    eng::Collider2D* other = c.collider();
    if (!other || isDead() || !other->gameObject().CompareTag("Player")) return;
    auto* view = other->gameObject().GetComponent<PlayerView>();
    // Bumping is harmless to the giant ball, with no health reduction set, and while the mushroom
    // is down. The amount of m_healthReduce only switches the damage on, as the loss is always 1.
    if (!view || view->DezEzur() || m_healthReduce <= 0 || m_hasHide) return;
    if (PlayerMovement* move = view->gameObject().GetComponent<PlayerMovement>()) PushBall(move->playerRigidbody.get(), transform().position().xy(), m_deadForce);
    GameController::UpdateHealth(-1);
}

void Hide::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    // An inactive mushroom skips the event, and StartBehaviour applies the giant state later if it
    // still holds.
    if (isDead() || !gameObject().activeInHierarchy()) return;
    MonsterPush::Enable(*this, m_bodyEffector.get(), !isActive);
}

void Hide::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, "", "");
}

ENGINE_REGISTER(ObjectMonsterMushroomHide)
} // namespace game
