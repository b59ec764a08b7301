/*
 * Takes a key from its idle pulse through pick-up and trailing to its flight into a door.
 * OnTriggerEnter2D collects it once and ties it to the touching ball, Update trails m_target while
 * index is positive, OnPlayerChanged hands it over, and OnKeyActive unties it and starts the
 * flight. m_collected marks a key that was picked up, m_active one that is flying.
 */
#include "twoball/ObjectKeyRedBlue.h"

#include "core/SoundManager.h"
#include "level/base/KeyPickup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerMovementRedBlue.h"

namespace game {

void ObjectKeyRedBlue::DeclareFields(eng::FieldSet<ObjectKeyRedBlue>& f) {
    ENGINE_FIELDS(f, m_key, m_effect, m_audio, m_smoothTime, m_lightEff);
}

void ObjectKeyRedBlue::Start() {
    m_stop = m_active = false;
    m_subs.Add(GameController::keyActiveEvent, this, &ObjectKeyRedBlue::OnKeyActive);
    m_subs.Add(GameController::changePlayerEvent, this, &ObjectKeyRedBlue::OnPlayerChanged);
    pulse_ = KeyPulse(transform(), m_baseScale);
}

void ObjectKeyRedBlue::OnDestroy() {
    m_subs.Clear();
    ReleaseKey(*this, pulse_, fly_, m_target.get());
}

void ObjectKeyRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || m_stop || m_collected || !other.gameObject().CompareTag("Player")) return;
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    // Set at once, so a second ball touching the key cannot collect it again.
    m_collected = m_stop = true;
    pulse_.Kill();
    // The pulse may have been stopped at any size, so the scale is put back to the authored one.
    transform().setLocalScale(m_baseScale);
    ShowKeyPickup(transform(), m_effect.get(), m_key, m_subs);
    // The ball that touched it carries it, under control or not.
    if (m_target.get()) return;
    auto* ball = other.gameObject().GetComponent<PlayerMovementRedBlue>();
    if (!ball) return;
    CarriedBy(ball);
    eng::DOScale(transform(), eng::Vec3{1, 1, 1}, 0.5f);
    if (auto* light = m_lightEff.get()) light->SetActive(true);
}

void ObjectKeyRedBlue::CarriedBy(PlayerMovementRedBlue* ball) {
    ball->AddFollowingObject(this);
    m_target = ball;
}

void ObjectKeyRedBlue::Update() {
    auto* ball = m_target.get();
    if (!ball || index <= 0) return;
    eng::Vec3 b = ball->transform().position();
    // Example: with index 2 and the ball at (10, 3), the key aims at (8, 4), and a m_smoothTime of
    // 3 becomes 6, so keys further back follow more loosely.
    eng::Vec2 next = eng::Mathf::SmoothDamp(transform().position().xy(), FollowPoint(b.xy(), index), velocity,
                                            m_smoothTime * static_cast<float>(index), eng::Time::deltaTime());
    transform().setPosition({next.x, next.y, b.z});
}

// A key not yet picked up or already flying stays as it is. The old carrier lets go before the new
// one takes over, so the key is not left listed with both balls.
void ObjectKeyRedBlue::OnPlayerChanged(PlayerType, eng::GameObject* playerObject) {
    if (!m_collected || m_active || !playerObject) return;
    auto* ball = playerObject->GetComponent<PlayerMovementRedBlue>();
    if (!ball) return;
    if (auto* carrier = m_target.get()) carrier->RemoveFollowingObject(this);
    CarriedBy(ball);
}

void ObjectKeyRedBlue::OnKeyActive(std::string key, eng::Vec2 position) {
    if (key != m_key || m_active) return;
    if (auto* carrier = m_target.get()) carrier->RemoveFollowingObject(this);
    // Without a target and with index 0, Update returns early and cannot pull against the flight
    // tween.
    m_target = nullptr;
    index = 0;
    m_active = true;
    // The key leaves GameController at once, but its trigger fires only when the half-second
    // flight ends, just before the object is destroyed.
    GameController::RemoveKey(m_key);
    fly_ = eng::DOMove(transform(), eng::Vec3{position.x, position.y, 0}, 0.5f)
               .SetEase(eng::Ease::OutQuad)
               .OnComplete([this] {
                   GameController::DoTrigger(m_key, true, nullptr);
                   eng::Destroy(&gameObject());
               });
}

ENGINE_REGISTER(ObjectKeyRedBlue)
} // namespace game
