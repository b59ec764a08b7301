/*
 * Splashes for the ball of its own colour and drowns the other one. Entry starts IKill, which
 * starts ISink; IKill takes input and health step by step, while ISink raises a flag that makes
 * Update add mass. Exit stops both routines and gives back the mass and, for a living ball, the
 * input. One victim is tracked at a time, in m_victim and m_playerMass.
 */
#include "twoball/ObjectWaterRedBlue.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

namespace {
// Missing game info counts as zero health, so the kill loop ends at once.
int SharedHealth() { return MainModel::gameInfo ? MainModel::gameInfo->health : 0; }

// A two-ball ball with a body that moves.
PlayerViewRedBlue* MovingBall(eng::Collider2D& other) {
    PlayerViewRedBlue* ball = PlayerViewRedBlue::BallOf(other);
    const eng::Rigidbody2D* rb = ball ? other.attachedRigidbody() : nullptr;
    return rb && rb->bodyType() != eng::RigidbodyType2D::Static ? ball : nullptr;
}
} // namespace

void ObjectWaterRedBlue::DeclareFields(eng::FieldSet<ObjectWaterRedBlue>& f) {
    ENGINE_FIELDS(f, m_collider, m_type, m_size3, m_buoyancyEffector, m_renderer, m_audioPlayerIn);
}

void ObjectWaterRedBlue::Start() {
    PlayerViewRedBlue* own = TwoBalls::Find().of(m_type);
    if (!own) return;
    m_acceptablePlayer = own->GetComponent<eng::Collider2D>();
    if (eng::Collider2D* ball = m_acceptablePlayer.get())
        if (eng::BoxCollider2D* water = m_collider.get()) eng::Physics2D::IgnoreCollision(ball, water, true);
}

void ObjectWaterRedBlue::Splash(eng::Vec2 at) const { SoundManager::PlaySound3D(m_audioPlayerIn.clip, 10, false, at); }

void ObjectWaterRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    PlayerViewRedBlue* ball = PlayerViewRedBlue::BallOf(other);
    if (!ball) return;
    const eng::Vec2 at = other.transform().position().xy();
    if (ball->playerType == m_type) {
        Splash(at);
        return;
    }
    eng::Rigidbody2D* rb = other.attachedRigidbody();
    if (!rb || rb->bodyType() == eng::RigidbodyType2D::Static) return;
    Splash(at);
    m_victim = &ball->transform();
    // Taken before sinking adds to it, as the value the exit restores.
    m_playerMass = rb->mass();
    // A repeated entry must not leave two kill loops hurting together.
    StopRoutine(m_kill);
    StopRoutine(m_sink);
    m_kill = StartRoutine(IKill());
}

eng::Routine ObjectWaterRedBlue::IKill() {
    m_sink = StartRoutine(ISink());
    while (SharedHealth() > 0) {
        // The wait comes first, so a ball that leaves within kKillStep loses neither health nor
        // input.
        co_await eng::Wait::Seconds(kKillStep);
        m_tookInput = true;
        GameController::ActiveInput(false);
        // Inside the balls' grace window after a hurt this is ignored: try again until it lands.
        GameController::UpdateHealth(-10);
    }
}

eng::Routine ObjectWaterRedBlue::ISink() {
    co_await eng::Wait::Seconds(kSinkDelay);
    m_sinking = true;
}

void ObjectWaterRedBlue::Update() {
    if (!m_sinking) return;
    eng::Transform* victim = m_victim.get();
    eng::Rigidbody2D* rb = victim ? victim->gameObject().GetComponent<eng::Rigidbody2D>() : nullptr;
    if (!rb) {
        m_sinking = false;
        return;
    }
    // Added once per frame, so the gain follows the frame count: after 10 frames it is 10 times
    // kMassPerFrame.
    rb->setMass(rb->mass() + kMassPerFrame);
}

void ObjectWaterRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    PlayerViewRedBlue* ball = MovingBall(other);
    if (!ball) return;
    if (ball->playerType == m_type) {
        Splash(other.transform().position().xy());
        return;
    }
    StopRoutine(m_kill);
    StopRoutine(m_sink);
    // ISink may already have ended, so stopping it is not enough to halt Update.
    m_sinking = false;
    if (eng::Rigidbody2D* rb = other.attachedRigidbody()) rb->setMass(m_playerMass);
    m_victim = nullptr;
    // Out alive: the control the water took comes back (a death's revival gives it back anyway).
    if (m_tookInput && SharedHealth() > 0 && !ball->isDead()) GameController::ActiveInput(true);
    m_tookInput = false;
}

void ObjectWaterRedBlue::AdjustComponentSizes() {
    if (eng::BoxCollider2D* box = m_collider.get()) {
        box->size = m_size3;
        // A height of 4 shifts the box down by 0.5, so it spans -2.5 to 1.5, while the surface
        // level is 2 and the look is 4.5 tall.
        box->offset = eng::Vec2{0, -m_size3.y * 0.125f};
    }
    if (eng::BuoyancyEffector2D* b = m_buoyancyEffector.get()) b->surfaceLevel = m_size3.y / 2;
    if (eng::Transform* look = m_renderer.get()) look->setLocalScale({m_size3.x, m_size3.y + 0.5f, 1});
}

ENGINE_REGISTER(ObjectWaterRedBlue)
} // namespace game
