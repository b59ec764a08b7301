/*
 * Takes a thrown pickup from landing to being eaten. Update probes for ground, DelayFlyToPlayer
 * waits and then sets m_target, and from there Update closes in on the target. Touching a "Player"
 * object, as collision or trigger, leads to Eat in whatever phase the pickup is. Subclasses change
 * the target and the effect through FlyTarget and Eaten.
 */
#include "objects/base/ObjectDezEzur.h"

#include "core/SoundManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"
#include "objects/base/RewardText.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectDezEzur::DeclareFields(eng::FieldSet<ObjectDezEzur>& f) {
    ENGINE_FIELDS(f, duration, m_groundCheckDistance, m_canFly, m_audioEaten);
}

void ObjectDezEzur::Awake() {
    m_collider = GetComponent<eng::BoxCollider2D>();
    m_rigidbody = GetComponent<eng::Rigidbody2D>();
    m_onGround = false;
}

void ObjectDezEzur::Update() {
    // With m_canFly off the pickup never looks for ground or flies, but touching it still eats it.
    if (!m_canFly || m_eaten) return;
    if (eng::GameObject* target = m_target.get()) {
        transform().setPosition(eng::Vec3::Lerp(transform().position(), target->transform().position(), FrameShare(kHoming)));
    }
    if (m_onGround) return;
    eng::BoxCollider2D* box = m_collider.get();
    if (!box) return;
    const eng::Bounds b = box->bounds();
    // Measured from the centre, with half the width standing in for half the height: a 1 by 1 box
    // and the default 0.3 reach 0.8 down, which is 0.3 below its underside.
    const float reach = m_groundCheckDistance + b.size().x / 2;
    // The ray starts inside the pickup: its own collider does not count as ground.
    for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(b.center, {0, -1}, reach)) {
        eng::Collider2D* c = hit.collider.get();
        if (!c || &c->gameObject() == &gameObject() || c->isTrigger) continue;
        // Set before the routine starts, so one landing starts one delay.
        m_onGround = true;
        StartRoutine(DelayFlyToPlayer());
        break;
    }
}

eng::Routine ObjectDezEzur::DelayFlyToPlayer() {
    co_await eng::Wait::Seconds(kFlyDelay);
    // As a trigger it passes through walls, and the touch now arrives through OnTriggerEnter2D.
    if (auto* box = m_collider.get()) box->isTrigger = true;
    m_target = FlyTarget();
    // A kinematic body ignores gravity and forces, which would otherwise work against the
    // positions Update writes.
    if (auto* body = m_rigidbody.get()) body->setBodyType(eng::RigidbodyType2D::Kinematic);
}

void ObjectDezEzur::OnCollisionEnter2D(eng::Collision2D& collision) { Eat(collision.gameObject()); }

void ObjectDezEzur::OnTriggerEnter2D(eng::Collider2D& other) { Eat(&other.gameObject()); }

void ObjectDezEzur::Eat(eng::GameObject* other) {
    // Several contacts can arrive before the object is gone; m_eaten lets only the first one
    // count.
    if (m_eaten || !other || !other->CompareTag("Player")) return;
    m_eaten = true;
    SoundManager::PlaySound(m_audioEaten.clip, false, false, false);
    Eaten(*other);
    eng::Destroy(&gameObject());
}

eng::GameObject* ObjectDezEzur::FlyTarget() const {
    PlayerView* view = eng::Scene::FindObjectOfType<PlayerView>();
    // With no ball in the scene the target is null and the pickup stays where it landed.
    return view ? &view->gameObject() : nullptr;
}

void ObjectDezEzur::Eaten(eng::GameObject&) { GameController::EatDezEzurObject(duration, keyTrigger, secondKeyTrigger, hasAds); }

ENGINE_REGISTER(ObjectDezEzur)
} // namespace game
