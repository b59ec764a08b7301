/*
 * Gate messages drive the pipe: an entry goes through Enter, which hides the ball, attaches it to
 * the marker and starts a path tween; the tween's completion lets the ball out, and the exit
 * gate's leave message ends the ride. m_ball holds the state between these steps: carried while
 * travelling, then only held until Leave hands it back, and Enter refuses a new ball through both.
 * The mask works apart from the pipe: it switches its collider off when the ball touches it and on
 * again some time after the closing-screen event.
 */
#include "level/ObjectTeleportPipe.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

void ObjectTeleportPipe::DeclareFields(eng::FieldSet<ObjectTeleportPipe>& f) {
    ENGINE_FIELDS(f, m_speed, m_ease, m_delayMoveTime, m_destinations, m_firstGate, m_secondGate, m_pipeCollider,
        m_smokeEffect, m_charEffect, m_audioBallIn, m_audioMoving);
}

const eng::MessageTable* ObjectTeleportPipe::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectTeleportPipe>({
        {"PlayerInFirstGate", &ObjectTeleportPipe::PlayerInFirstGate},
        {"PlayerInSecondGate", &ObjectTeleportPipe::PlayerInSecondGate},
        {"PlayerOutFirstGate", &ObjectTeleportPipe::PlayerOutFirstGate},
        {"PlayerOutSecondGate", &ObjectTeleportPipe::PlayerOutSecondGate},
    });
    return &t;
}

void ObjectTeleportPipe::Awake() {
    // The ball let out at an exit and dying before it leaves the gate goes back to its own parent.
    m_ball.ReleaseOnDeath(m_subs, [this] {
        m_travel.Kill();
        StopSoundMove();
        if (auto* marker = m_charEffect.get()) marker->SetActive(false);
    });
}

// The collider's points become world positions once, here, so the path does not follow a pipe that
// moves later. Points (0, 0), (3, 0), (3, 4) give a length of 3 + 4 = 7, and at speed 3 a ride of
// about 2.33 seconds. This replaces the initial m_moveTime; a speed of zero or less gives 0.
void ObjectTeleportPipe::Start() {
    m_path.clear();
    if (const eng::EdgeCollider2D* edge = m_pipeCollider.get()) {
        const eng::Transform& t = edge->transform();
        for (eng::Vec2 p : edge->points) m_path.push_back(t.TransformPoint({p.x, p.y, 0}));
    }
    m_reversePath.assign(m_path.rbegin(), m_path.rend());
    m_distance = 0;
    for (std::size_t i = 1; i < m_path.size(); ++i) {
        const float dx = m_path[i].x - m_path[i - 1].x, dy = m_path[i].y - m_path[i - 1].y;
        m_distance += std::sqrt(dx * dx + dy * dy);
    }
    m_moveTime = m_speed > 0 ? m_distance / m_speed : 0;
}

void ObjectTeleportPipe::OnDestroy() {
    m_subs.Clear();
    m_travel.Kill();
    StopSoundMove();
    // A carried ball is still hidden on the marker, so it must be shown and released; one already
    // let out only has to be handed back.
    if (m_ball.carried()) {
        if (PlayerView* v = m_ball.view()) v->Visible(true);
        m_ball.Release();
    } else if (m_ball.holding()) {
        m_ball.HandBack();
    }
}

void ObjectTeleportPipe::Enter(eng::Collider2D* other, eng::Transform* gate, int exitIndex, const std::vector<eng::Vec3>& path) {
    if (!other || m_ball.holding() || !gate || path.empty()) return;
    eng::GameObject* marker = m_charEffect.get();
    if (!marker) return;
    // The marker is made active and placed at the gate before the catch, since the ball is
    // attached to it there.
    marker->SetActive(true);
    marker->transform().setPosition(gate->position());
    if (!CatchPlayer(*other)) return;
    // One index serves two purposes: the slot in m_destinations and the gate whose leave message
    // ends the ride. Entering the first gate stores 1, so the ball comes out at m_destinations[1]
    // and only Leave(1) can free the pipe.
    m_destinationIndex = exitIndex;
    Smoking(gate->position().x, gate->position().y);
    Move(path);
}

bool ObjectTeleportPipe::CatchPlayer(eng::Collider2D& other) {
    PlayerView* ball = CarriedBall::Eligible(other, false);
    if (!ball) return false;
    SoundManager::PlaySound(m_audioBallIn.clip, false, false, false);
    ball->Visible(false);
    m_ball.Capture(*ball, m_charEffect->transform(), true, true);
    // Set after the capture, so that zero means the marker's own position.
    ball->transform().setLocalPosition({0, 0, 0});
    return true;
}

// The sound starts at once, before the delay has passed. The completion callback keeps its own
// copy of the path, whose last point places the second puff of smoke.
void ObjectTeleportPipe::Move(const std::vector<eng::Vec3>& path) {
    PlaySoundMove();
    eng::Transform& marker = m_charEffect->transform();
    m_travel = eng::DOPath(marker, path, m_moveTime)
                   .SetDelay(m_delayMoveTime)
                   .SetEase(m_ease)
                   .OnUpdate([] {
                       // The travelling ball cannot be hurt.
                       if (MainModel::gameInfo) MainModel::gameInfo->startImmortalTime = static_cast<float>(eng::Time::time());
                   })
                   .OnComplete([this, path] { MoveComplete(path); });
}

void ObjectTeleportPipe::MoveComplete(const std::vector<eng::Vec3>& path) {
    StopSoundMove();
    ReleasePlayer();
    if (!path.empty()) Smoking(path.back().x, path.back().y);
}

void ObjectTeleportPipe::ReleasePlayer() {
    PlayerView* ball = m_ball.view();
    if (!ball) return;
    ball->Visible(true);
    // Still remembered: the pipe stays busy until the ball has left the exit gate.
    m_ball.Release(&transform(), true);
    // With an index out of range or an empty slot the ball stays where it was released.
    const int i = m_destinationIndex;
    if (i >= 0 && i < static_cast<int>(m_destinations.size()))
        if (eng::Transform* exit = m_destinations[i].get()) {
            ball->transform().setPosition(exit->position());
            // The body is moved along with the transform, so both hold the exit position.
            if (auto* rb = ball->GetComponent<eng::Rigidbody2D>()) rb->setPosition(exit->position().xy());
        }
    if (auto* marker = m_charEffect.get()) marker->SetActive(false);
}

void ObjectTeleportPipe::Leave(int gateIndex) {
    // Hiding and moving the ball can raise a leave at the entry gate; the carried and index tests
    // drop it.
    if (!m_ball.holding() || m_ball.carried() || m_destinationIndex != gateIndex) return;
    // The ball turning dynamic again at the exit renews its contacts (a leave, then an entry):
    // only a ball really out of the gate's area is handed back, or it would be swallowed again.
    eng::Transform* gate = (gateIndex == 0 ? m_firstGate : m_secondGate).get();
    const auto* area = gate ? gate->gameObject().GetComponent<eng::Collider2D>() : nullptr;
    const auto* ballShape = m_ball.view()->GetComponent<eng::Collider2D>();
    if (area && ballShape && area->bounds().Intersects(ballShape->bounds())) return;
    m_ball.HandBack();
}

void ObjectTeleportPipe::Smoking(float x, float y) {
    if (m_smokeEffect.key.empty()) return;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = eng::Vec3{x, y, 0};
    opt.rotation = 0;
    if (eng::GameObject* puff = eng::Templates::Instantiate(m_smokeEffect.key, opt)) puff->SetActive(true);
}

void ObjectTeleportPipe::PlaySoundMove() {
    // Stopping first keeps a sound still playing from losing its only handle here.
    StopSoundMove();
    m_soundMoving = SoundManager::PlaySound(m_audioMoving.clip, true, false, false);
}

void ObjectTeleportPipe::StopSoundMove() {
    if (AudioHelper* s = m_soundMoving.get()) s->Stop();
    m_soundMoving = nullptr;
}

// ---- mask

void ObjectTeleportMask::Start() {
    m_collider = GetComponent<eng::BoxCollider2D>();
    m_subs.Add(GameController::maskTeleClosedEvent, [this](eng::Vec3) {
        // The event reaches every subscribed mask, so inactive ones sit it out.
        if (!gameObject().activeInHierarchy()) return;
        // Only the latest closing counts: events at 0 and 1 seconds re-enable the collider at 3,
        // not at 2.
        StopRoutine(m_reactiveRoutine);
        m_reactiveRoutine = StartRoutine(IReactive());
    });
}

void ObjectTeleportMask::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    // Switched off before the teleport, so the ball cannot set it off again meanwhile.
    if (auto* c = m_collider.get()) c->setEnabled(false);
    GameController::Teleport(m_destination);
    if (m_hasDestroy) eng::Destroy(&gameObject());
}

eng::Routine ObjectTeleportMask::IReactive() {
    co_await eng::Wait::Seconds{kRearmTime};
    if (auto* c = m_collider.get()) c->setEnabled(true);
}

ENGINE_REGISTER(ObjectTeleportPipe)
ENGINE_REGISTER(ObjectTeleportMask)
} // namespace game
