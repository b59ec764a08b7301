/*
 * Three independent objects that react to whatever is tagged Player and pass the effect on to
 * GameController. The zone and the pickup work once and destroy themselves, while the tile stays
 * and can cost health at every new contact. Ghost mode reaches the tile in two ways, by an event
 * that changes its layer and by a flag in MainModel.
 */
#include "pets/ride/ObjectSlowMotion.h"

#include "core/MainModel.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectSlowMotion::DeclareFields(eng::FieldSet<ObjectSlowMotion>& f) {
    ENGINE_FIELDS(f, m_ratioSlowMotion);
}

void ObjectSlowMotion::Start() { m_boxCollider = GetComponent<eng::Collider2D>(); }

void ObjectSlowMotion::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_opened || !other.gameObject().CompareTag("Player")) return;
    // Set first, so another contact before the object is gone has no effect.
    m_opened = true;
    GameController::SlowMotion(m_ratioSlowMotion, true);
    if (auto* c = m_boxCollider.get()) c->setEnabled(false);
    eng::Destroy(&gameObject());
}

void ObjectGhostImmortal::DeclareFields(eng::FieldSet<ObjectGhostImmortal>& f) {
    ENGINE_FIELDS(f, m_maxVelocity, m_time);
}

void ObjectGhostImmortal::Awake() {
    m_opened = false;
    m_baseY = transform().position().y;
    m_immortalSequence = eng::Tweens::NewSequence();
}

void ObjectGhostImmortal::Start() {
    // Bobs without end, one second up and one down: from a base of 2 it goes to 2.3 and back.
    // OnDestroy kills the loop.
    m_immortalSequence.Append(eng::DOMoveY(transform(), m_baseY + 0.3f, 1).SetEase(eng::Ease::Linear))
        .Append(eng::DOMoveY(transform(), m_baseY, 1).SetEase(eng::Ease::Linear));
    m_immortalSequence.SetLoops(-1);
}

void ObjectGhostImmortal::OnDestroy() { m_immortalSequence.Kill(); }

void ObjectGhostImmortal::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_opened || !other.gameObject().CompareTag("Player")) return;
    m_opened = true;
    GameController::GhostImmortal(m_maxVelocity, m_time);
    eng::Destroy(&gameObject());
}

void ObjectTileDie::DeclareFields(eng::FieldSet<ObjectTileDie>& f) { ENGINE_FIELDS(f, m_reduceHealth); }

void ObjectTileDie::Awake() { m_subs.Add(GameController::onActiveGhostModeEvent, this, &ObjectTileDie::OnActiveGhostImmortal); }

// Remembers the layer the tile was placed on, so it can be restored when ghost mode ends.
void ObjectTileDie::Start() { m_nameLayer = gameObject().layer(); }

void ObjectTileDie::OnDestroy() { m_subs.Clear(); }

// Trigger and solid contacts both end here. The ghost flag is tested besides the layer change, so
// a contact that still gets through costs nothing; without gameInfo the player counts as not a
// ghost.
void ObjectTileDie::Touch(eng::GameObject* other) {
    if (!other || !other->CompareTag("Player")) return;
    if (MainModel::gameInfo && MainModel::gameInfo->activeGhost) return;
    GameController::UpdateHealth(-m_reduceHealth);
}

void ObjectTileDie::OnTriggerEnter2D(eng::Collider2D& other) { Touch(&other.gameObject()); }
void ObjectTileDie::OnCollisionEnter2D(eng::Collision2D& collision) { Touch(collision.gameObject()); }

void ObjectTileDie::OnActiveGhostImmortal(float, bool active) { gameObject().setLayer(active ? M_LAYER_DEFAULT : m_nameLayer); }

ENGINE_REGISTER(ObjectSlowMotion)
ENGINE_REGISTER(ObjectGhostImmortal)
ENGINE_REGISTER(ObjectTileDie)
} // namespace game
