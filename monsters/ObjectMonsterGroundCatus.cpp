/*
 * Drives the cactus from hiding through a run and a faster run to the hug, with a walk home if the
 * ball escapes. Trigger zones send the messages that change the state; FixedUpdate sets the
 * velocity only in the two run states, while the walk home and the final exit are tweens on x. The
 * hug is a coroutine that takes the ball's input, physics and draw order, and ReleaseBall is the
 * one way they are given back. Hug is a final state: the handlers ignore the ball from then on,
 * and the cactus ends by destroying itself.
 */
#include "monsters/ObjectMonsterGroundCatus.h"

#include "engine/anim/Ease.h"
#include "engine/assets/Template.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Cactus = ObjectMonsterGroundCatus;

void Cactus::DeclareFields(eng::FieldSet<Cactus>& f) {
    ENGINE_FIELDS(f, m_speed, m_runSpeedRatio, m_hugDuration, m_heartBonus, m_collider, m_hugPos, m_playerScream,
        m_goldForm, m_isGold, m_loseHealthEff, m_colliderRun, m_colliderEscape, m_colliderHug, m_skinDumb, m_skinAngry,
        m_animIdle, m_animRun, m_animFoot, m_animFootIdle, m_animHug1, m_animHug2, m_animHug3End);
}

const eng::MessageTable* Cactus::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Cactus>({{"OnPlayerEntry", &Cactus::OnPlayerEntry},
                                                    {"OnRun2", &Cactus::OnRun2},
                                                    {"OnHug", &Cactus::OnHug},
                                                    {"OnPlayerEscape", &Cactus::OnPlayerEscape},
                                                    {"OnWait", &Cactus::OnWait}});
        // Not the base's: a cactus answers no stomp, kill or touch.
        return table;
    }();
    return &t;
}

void Cactus::Awake() {
    ObjectBase::Awake();
    m_baseScale = transform().localScale();
    m_player = FindPlayer();
    m_triggerController = GetComponent<TriggerController>();
    m_subs.Add(GameController::activeDezEzurEvent, this, &Cactus::OnPlayerActiveDezEzur);
}

void Cactus::Start() {
    // Read before a hug can raise it, since ReleaseBall restores this value.
    if (PlayerView* p = m_player.get()) m_playerBaseOrderLayer = p->GetSkeletonLayer();
    // The escape zone moves up to the parent, keeping its world position, so it stays at home
    // while the cactus runs. Being detached, it has to be destroyed separately at the end of the
    // hug.
    if (eng::Collider2D* esc = m_colliderEscape.get()) {
        esc->transform().SetParent(transform().parent(), true);
        esc->transform().setLocalScale({1, 1, 1});
    }
    m_basePos = transform().position();
    m_baseSpeed = m_speed;
    if (m_isGold) {
        // Frozen and solid like the gold flower; the giant ball passes through it.
        UpdateCollision(IsGiant(m_player.get()));
        if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
        m_speed = m_baseSpeed = 0;
        Enable(m_colliderRun, false);
        Enable(m_colliderHug, false);
        // Leaves before Root, so a gold cactus stays in State::None and never enters the cycle.
        return;
    }
    Root();
    // The living cactus does not block the ball; it meets it through its zones.
    UpdateCollision(true);
}

void Cactus::OnDestroy() {
    ObjectBase::OnDestroy();
    m_move.Kill();
    // Destroyed mid-hug (the level torn down, a potion): the ball must not stay frozen.
    ReleaseBall();
    StopSoundDead();
}

void Cactus::UpdateCollision(bool passThrough) {
    BodyEffector(!passThrough);
    IgnoreBall(m_collider.get(), passThrough);
}

void Cactus::StopMoves() {
    m_routineRun.Stop();
    m_move.Kill();
}

// The run and hug zones stay off while hidden, so the ball has to wake the cactus through
// OnPlayerEntry first; StartRun turns them on.
void Cactus::Root() {
    if (m_isGold || m_state == State::Hide || m_state == State::Hug) return;
    m_state = State::Hide;
    m_speed = m_baseSpeed;
    Enable(m_colliderRun, false);
    Enable(m_colliderHug, false);
    PlayLoop(m_animFootIdle);
    StopMoves();
}

// Turns only once the target has been passed: facing right at x 4 with the target at 2 it flips to
// -1, facing right at x 1 it keeps going.
void Cactus::FaceToward(float x) {
    const float mine = transform().position().x;
    if (m_direction == 1 && mine >= x) m_direction = -1;
    else if (m_direction == -1 && mine <= x) m_direction = 1;
    FaceScaleX(m_baseScale.x, m_direction);
}

void Cactus::FixedUpdate() {
    ObjectBase::FixedUpdate();
    // In the other states a tween may own the position, and a velocity set here would fight it.
    if (m_state != State::Run1 && m_state != State::Run2) return;
    if (PlayerView* p = m_player.get()) FaceToward(p->transform().position().x);
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity(transform().right() * (m_speed * static_cast<float>(m_direction)));
}

void Cactus::StartRun() {
    Enable(m_colliderRun, true);
    Enable(m_colliderHug, true);
    m_isPlayerEscaped = false;
    m_routineRun.Stop();
    if (m_state != State::Run1 && m_state != State::Run2) {
        m_state = State::Run1;
        PlayLoop(m_animRun);
    }
    m_speed = m_baseSpeed;
}

void Cactus::OnPlayerEntry(eng::Collider2D* other) {
    // While it hugs, the hug runs to its end: it alone gives the ball back.
    if (!IsBall(other) || m_isGold || m_state == State::Run1 || m_state == State::Run2 || m_state == State::Hug) return;
    // A ball exactly level in x counts as being on the left.
    m_direction = other->transform().position().x - transform().position().x <= 0 ? -1 : 1;
    FaceScaleX(m_baseScale.x, m_direction);
    // A hidden cactus must first pull its feet out; one that waits or walks home can run at once.
    if (m_state == State::Hide) {
        PlayOnce(m_animFoot, [this] {
            // Something such as OnWait may have changed the state during the animation, and then
            // the run must not start.
            if (m_state == State::Hide) StartRun();
        });
    } else {
        // Kills the walk home, whose completion would otherwise put a running cactus into Wait.
        StopMoves();
        StartRun();
    }
}

void Cactus::OnRun2(eng::Collider2D* other) {
    if (!IsBall(other) || m_state == State::Run2 || m_state == State::Hug) return;
    m_state = State::Run2;
    m_isPlayerEscaped = false;
    // Computed from the base speed, so repeated entries do not compound: 5 times 2.5 gives 12.5
    // with the defaults.
    m_speed = m_baseSpeed * m_runSpeedRatio;
}

void Cactus::OnPlayerEscape(eng::Collider2D* other) {
    if (!IsBall(other) || m_state == State::Return || m_state == State::Wait || m_state == State::Hug || m_state == State::Hide)
        return;
    m_isPlayerEscaped = true;
    StopMoves();
    // The faster run cannot be triggered on the way home; arriving turns this zone on again.
    Enable(m_colliderRun, false);
    PlayLoop(m_animRun);
    m_speed = m_baseSpeed;
    m_baseScale = transform().localScale();
    m_state = State::Return;
    FaceToward(m_basePos.x);
    // Half a second per unit, so 6 units take 3 seconds. The distance counts height as well, while
    // the tween moves x only, so a cactus that ended up higher or lower walks home more slowly.
    const float distance = eng::Vec2::Distance(transform().position().xy(), m_basePos.xy());
    eng::Ref<Cactus> self = this;
    m_move = eng::DOMoveX(transform(), m_basePos.x, distance * 0.5f).SetEase(eng::Ease::Linear).OnComplete([self] {
        Cactus* me = self.get();
        if (!me) return;
        Enable(me->m_colliderRun, true);
        Enable(me->m_colliderHug, true);
        me->m_state = State::Wait;
        me->PlayLoop(me->m_animIdle);
    });
}

// Takes no collider and so makes no ball check. From Wait, the next OnPlayerEntry starts the run
// without the foot animation.
void Cactus::OnWait() {
    if (m_isGold || m_state == State::Wait || m_state == State::Hug) return;
    m_state = State::Wait;
    m_speed = m_baseSpeed;
    PlayLoop(m_animIdle);
    StopMoves();
}

void Cactus::OnHug(eng::Collider2D* other) {
    if (!IsBall(other) || m_isGold || m_state == State::Hug) return;
    m_state = State::Hug;
    m_isPlayerEscaped = false;
    StopMoves();
    // FixedUpdate stops setting the velocity in this state, so the last run speed would carry on
    // without this.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    m_hugRoutine = StartRoutine(IHug());
}

eng::Routine Cactus::IHug() {
    PlayerView* p = m_player.get();
    GameController::ActiveInput(false);
    // Set together with the input lock, so a cactus disabled or destroyed from here on still
    // returns the ball.
    m_holding = true;
    Enable(m_colliderRun, false);
    Enable(m_colliderHug, false);
    PlayLoop(m_animIdle);
    float scream = 0;
    if (p) {
        if (m_playerScream.clip) Play3D(m_playerScream, 5, p->transform().position().xy());
        if (eng::TrackEntryPtr e = p->PlayAnim("18_cut_screen_1", false); e && e->animation()) scream = e->animation()->duration;
    }
    co_await eng::Wait::Seconds(scream * 0.5f);
    float hug1 = 0;
    if (eng::TrackEntryPtr e = PlayOnce(m_animHug1); e && e->animation()) hug1 = e->animation()->duration;
    co_await eng::Wait::Seconds(hug1);
    // The ball is looked up again after the waits, because it may have been destroyed meanwhile.
    if ((p = m_player.get())) {
        p->SetSkeletonLayer(kHugDrawOrder);
        // A kinematic ball is not pulled by gravity while the tween draws it to the hug position
        // and holds it there.
        if (PlayerMovement* mv = p->gameObject().GetComponent<PlayerMovement>()) mv->KinematicBody(true);
        if (eng::Transform* at = m_hugPos.get()) eng::DOMove(p->transform(), at->position(), 0.1f);
    }
    PlayLoop(m_animHug2);
    co_await eng::Wait::Seconds(m_hugDuration + hug1);
    std::string skin;
    if (eng::SkeletonAnimation* s = skeleton.get()) skin = s->m_initialSkinName;
    // The skeleton's initial skin decides the outcome: the m_skinAngry name gives m_heartBonus
    // hearts, the m_skinDumb name costs one health, and another name does neither.
    if (skin == m_skinAngry) {
        GameController::UpdateHeart(m_heartBonus, (p = m_player.get()) ? OptVec3(p->transform().position()) : OptVec3{});
    } else if (skin == m_skinDumb) {
        if (!m_loseHealthEff.empty()) {
            eng::InstantiateOptions opt;
            opt.parent = transform().parent();
            opt.position = center.get() ? center->position() : transform().position();
            if (eng::GameObject* fx = eng::Templates::Instantiate(m_loseHealthEff.key, opt)) {
                fx->transform().setLocalScale({1, 1, 1});
                if (auto* mark = fx->GetComponent<HealthMark>()) mark->Init(fx->transform().position(), transform().parent());
            }
        }
        GameController::UpdateHealth(-1);
    }
    // Cleared before the animation starts, so the wait below ends on this play's callback.
    m_hugEnded = false;
    PlayOnce(m_animHug3End, [this] { m_hugEnded = true; });
    co_await eng::Wait::Until([this] { return m_hugEnded; });
    // The ball is freed before the cactus leaves, so it is not locked during the exit.
    ReleaseBall();
    PlayLoop(m_animRun);
    // The exit is to the left wherever the ball is. The state is still Hug, so FixedUpdate leaves
    // the movement to the tween.
    m_direction = -1;
    FaceScaleX(m_baseScale.x, m_direction);
    float leftX = transform().position().x - 30;
    if (eng::Camera* cam = eng::Camera::main()) {
        const eng::Rect safe = eng::ScreenMetrics::safeArea();
        // One unit past the left edge of the safe area: an edge at -8 gives -9. Without a camera
        // the target is 30 units to the left.
        leftX = cam->ScreenToWorldPoint({safe.x, safe.y, 0}).x - 1;
    }
    eng::Ref<Cactus> self = this;
    m_move = eng::DOMoveX(transform(), leftX, 1).OnComplete([self] {
        Cactus* me = self.get();
        if (!me) return;
        if (eng::Collider2D* esc = me->m_colliderEscape.get()) eng::Destroy(&esc->gameObject());
        me->DestroySelf();
    });
}

// May be called at any time and repeatedly: m_holding lets only the first call after a hug began
// do anything, so the end of the hug, OnDisable, OnDestroy and Transform can all use it.
void Cactus::ReleaseBall() {
    if (!m_holding) return;
    m_holding = false;
    GameController::ActiveInput(true);
    if (PlayerView* p = m_player.get()) {
        p->SetSkeletonLayer(m_playerBaseOrderLayer);
        if (PlayerMovement* mv = p->gameObject().GetComponent<PlayerMovement>()) mv->DynamicBody();
    }
}

void Cactus::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (!gameObject().activeInHierarchy()) return;
    if (m_isGold) UpdateCollision(isActive);
    else IgnoreBall(m_collider.get(), isActive);
}

void Cactus::StartBehaviour() {
    ObjectBase::StartBehaviour();
    // The event handler ignores an inactive cactus, so a ball that turned giant meanwhile is
    // caught up with here.
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, {}, {});
    m_baseScale = transform().localScale();
}

bool Cactus::Transform() {
    // The ball is returned before the swap, whether or not the gold form can be spawned.
    ReleaseBall();
    return SpawnGoldForm(m_goldForm, 1) != nullptr;
}

ENGINE_REGISTER(ObjectMonsterGroundCatus)
} // namespace game
