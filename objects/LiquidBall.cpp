/*
 * Runs a pool's hold on the ball. Take stores the ball and its entry mass, ISink adds mass frame
 * by frame, and Release undoes that. Leave and IDrown serve pools that drain health over time,
 * while DeadlyEnter, DeadlyExit and IDeadlyKill serve pools that kill after a delay. The deadly
 * methods share two flags: killing guards one pending kill, and inside tells the kill routine
 * whether the ball is still there.
 */
#include "objects/LiquidBall.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "objects/HazardRules.h"
#include "play/hub/GameController.h"
#include "engine/time/Time.h"

namespace game {

eng::Rigidbody2D* LiquidBall::MovingBody(const eng::Collider2D& c) {
    eng::Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->bodyType() != eng::RigidbodyType2D::Static ? rb : nullptr;
}

void LiquidBall::SinkBox(const eng::Collider2D& c) {
    if (!c.gameObject().CompareTag("object-box")) return;
    // The mass is set, not added, so a box that falls in twice still weighs 40.
    if (eng::Rigidbody2D* rb = MovingBody(c)) rb->setMass(kBoxMass);
}

void LiquidBall::Take(eng::GameObject& ball) {
    // Call this once per stay: a second call while the ball sinks would store the grown mass as
    // its entry mass.
    player = &ball;
    eng::Rigidbody2D* rb = body();
    playerMass = rb ? rb->mass() : 1;
}

void LiquidBall::Release() {
    // The mass goes back before the reset, because body() finds the ball through player. With no
    // ball held, this does nothing.
    if (eng::Rigidbody2D* rb = body()) rb->setMass(playerMass);
    player.reset();
}

eng::Rigidbody2D* LiquidBall::body() const {
    eng::GameObject* ball = player.get();
    return ball ? ball->GetComponent<eng::Rigidbody2D>() : nullptr;
}

eng::Routine LiquidBall::ISink(eng::Ref<eng::GameObject> bubble) {
    co_await eng::Wait::Seconds{kSinkDelay};
    // The ball may have been let go during the delay; the bubble then stays hidden.
    if (eng::GameObject* b = bubble.get(); b && player.get()) b->SetActive(true);
    while (eng::GameObject* ball = player.get()) {
        if (eng::GameObject* b = bubble.get()) b->transform().setPosition(ball->transform().position());
        // A ball of mass 1 held for two seconds past the delay weighs about 1 + 30 * 2 = 61.
        if (eng::Rigidbody2D* rb = ball->GetComponent<eng::Rigidbody2D>())
            rb->setMass(rb->mass() + kMassPerSecond * eng::Time::deltaTime());
        co_await eng::Wait::NextFrame{};
    }
    if (eng::GameObject* b = bubble.get()) b->SetActive(false);
}

bool LiquidBall::Leave(eng::Behaviour& owner, eng::Collider2D& other, const eng::ClipPtr& splash, eng::GameObject* bubble) {
    if (hazard::Gone(&other) || !MovingBody(other)) return false;
    if (!hazard::IsBall(other)) {
        SoundManager::PlaySound3D(splash, 10, false, other.transform().position().xy());
        return false;
    }
    // Stopping the routines also cuts ISink off before its last line, so the bubble has to be
    // hidden here by hand.
    owner.StopAllRoutines();
    if (bubble) bubble->SetActive(false);
    Release();
    GameController::ActiveInput(true);
    return true;
}

eng::Routine LiquidBall::IDrown(eng::Ref<eng::GameObject> bubble) {
    // Health is checked before each wait, so a ball with 3 health lasts about three seconds if
    // every hurt lands.
    while (hazard::BallHealth() > 0) {
        co_await eng::Wait::Seconds{1};
        GameController::ActiveInput(false);
        hazard::Hurt(1);
    }
    if (eng::GameObject* b = bubble.get()) b->SetActive(false);
}

namespace {
constexpr float kSinkGravity = 0.5f;
constexpr float kBallGravity = 3;
}

void LiquidBall::DeadlyEnter(eng::Behaviour& owner, eng::GameObject& ball, float preWait, float delay) {
    // Set before the pending-kill check, so a ball that comes back during the delay counts as
    // inside without being taken again.
    inside = true;
    if (killing) return;
    killing = true;
    Take(ball);
    owner.StartRoutine(IDeadlyKill(owner, preWait, delay));
    if (eng::Rigidbody2D* rb = body()) {
        rb->setGravityScale(kSinkGravity);
        rb->setVelocity({0, -1});
    }
}

void LiquidBall::DeadlyExit(eng::Behaviour& owner, eng::Collider2D& other, const eng::ClipPtr& sound) {
    if (hazard::Gone(&other) || !MovingBody(other)) return;
    bool ball = hazard::IsBall(other);
    if (!ball || killing) SoundManager::PlaySound3D(sound, 10, false, other.transform().position().xy());
    if (!ball) return;
    // Cleared even while a kill is pending, since IDeadlyKill reads it after the kill to decide
    // whether to release the ball.
    inside = false;
    if (killing) return;
    // Reached only with no kill pending, so what this can end is the retry loop of IDeadlyKill,
    // not the first kill.
    owner.StopAllRoutines();
    if (eng::Rigidbody2D* rb = body()) rb->setGravityScale(kBallGravity);
    Release();
    GameController::ActiveInput(true);
}

eng::Routine LiquidBall::IDeadlyKill(eng::Behaviour& owner, float preWait, float delay) {
    if (preWait > 0) co_await eng::Wait::Seconds{preWait};
    sankRoutine.Stop();
    // ISink has its own 0.5 s delay: with a `delay` of 2 the ball gains mass for about 1.5 s, some
    // 45 units.
    sankRoutine = owner.StartRoutine(ISink({}));
    GameController::ActiveInput(false);
    co_await eng::Wait::Seconds{delay};
    if (eng::Rigidbody2D* rb = body()) rb->setGravityScale(kBallGravity);
    hazard::KillBall();
    // Cleared before the retry loop, so that a ball leaving during the retries takes the full exit
    // path in DeadlyExit.
    killing = false;
    sankRoutine.Stop();
    while (hazard::BallHealth() > 0) {
        bool ghost = MainModel::gameInfo && MainModel::gameInfo->activeGhost;
        if (!inside || ghost) {
            if (!inside) Release();  // no exit comes any more to give the mass back
            GameController::ActiveInput(true);
            co_return;
        }
        co_await eng::Wait::NextFrame{};
        hazard::KillBall();
    }
}

} // namespace game
