/*
 * Turns trigger-key events into platform motion. OnTrigger filters by key and by change of state,
 * then calls the virtual Forward or Backward, which drive the MovingPlatform on the same object.
 * The moving ground and the path elevator also listen for the heart event and, once a reset is
 * allowed, clear their own state and tell the source to clear its own. The arrow elevator instead
 * adds a speed, a colour and an arrow direction to each move.
 */
#include "level/ObjectMoveableGround.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "level/ObjectSwitch.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

// ---- the shared channel side

void KeyDrivenMover::Subscribe() {
    m_movingPlatform = GetComponent<MovingPlatform>();
    m_subs.Add(GameController::triggerEvent, this, &KeyDrivenMover::OnTrigger);
}

// Drops the heart subscription of the derived classes too, since they add it to the same m_subs.
void KeyDrivenMover::Unsubscribe() { m_subs.Clear(); }

void KeyDrivenMover::OnTrigger(std::string key, bool state, eng::GameObject* source) {
    // A repeated state is dropped, so a second "on" does not restart the move; an "off" before any
    // "on" is dropped too, as m_state begins false.
    if (key != OwnKey() || state == m_state) return;
    // A null source keeps the earlier one, so ResetSource still has an object to tell.
    if (source) m_triggerSource = source;
    m_state = state;
    if (state) Forward();
    else Backward();
}

void KeyDrivenMover::Forward() {
    if (auto* p = m_movingPlatform.get()) p->MoveForward();
}

void KeyDrivenMover::Backward() {
    if (auto* p = m_movingPlatform.get()) p->MoveBackward();
}

void KeyDrivenMover::ResetSource() {
    if (eng::GameObject* src = m_triggerSource.get())
        src->SendMessage("ResetState", {}, eng::SendMessageOptions::DontRequireReceiver);
}

// ---- moving ground

void ObjectMoveableGround::Awake() {
    Subscribe();
    m_subs.Add(GameController::buffHeartEvent, this, &ObjectMoveableGround::OnBuffHeart);
}

void ObjectMoveableGround::OnDestroy() {
    Unsubscribe();
}

void ObjectMoveableGround::OnBuffHeart(eng::Vec2) {
    if (!canReset) return;
    ResetSource();
    // Without this the next "on" would look like a repeat and OnTrigger would drop it.
    m_state = false;
    if (auto* p = m_movingPlatform.get()) p->ResetPlatform();
    if (auto* backup = m_backupTrigger.get()) backup->SetActive(true);
}

// ---- path elevator

void ObjectElevatorPath::Awake() {
    Subscribe();
    m_subs.Add(GameController::buffHeartEvent, this, &ObjectElevatorPath::OnBuffHeart);
}

void ObjectElevatorPath::OnDestroy() {
    Unsubscribe();
}

void ObjectElevatorPath::OnBuffHeart(eng::Vec2) {
    if (!canReset) return;
    // The leg stays; the check point puts the platform back where it recorded it.
    m_state = false;
    // m_state is already false here, so an "off" sent while the source resets is ignored and does
    // not start the platform backward.
    ResetSource();
}

// ---- arrow elevator

void ObjectElevatorArrow::Awake() {
    if (auto* press = m_press.get()) press->SetKey(m_key);
    m_state = false;
    ShowLook(0);
    if (auto* r = m_arrowRenderer.get()) m_arrow = &r->gameObject();
    Subscribe();
}

void ObjectElevatorArrow::OnDestroy() { Unsubscribe(); }

void ObjectElevatorArrow::ShowLook(int i) {
    auto* r = m_renderer.get();
    if (r && i >= 0 && i < static_cast<int>(m_sprites.size())) r->setColor(m_sprites[i]);
}

void ObjectElevatorArrow::Forward() {
    // Cancels the arrow turn still pending if the key comes on again during the ride back.
    m_checkStop = false;
    auto* p = m_movingPlatform.get();
    if (p) {
        p->MoveForward();
        p->UpdateVelocity(1);
    }
    ShowLook(1);
    PointArrow(true);
}

void ObjectElevatorArrow::Backward() {
    m_checkStop = true;
    if (auto* p = m_movingPlatform.get()) {
        p->MoveBackward();
        p->UpdateVelocity(m_slowSpeedRatio);
    }
    ShowLook(0);
    PointArrow(false);
}

void ObjectElevatorArrow::Update() {
    auto* p = m_movingPlatform.get();
    // The arrow points back during the return and turns forward again when the platform's
    // autoStart goes off; clearing m_checkStop makes this happen once per return.
    if (m_checkStop && p && !p->autoStart) {
        PointArrow(true);
        m_checkStop = false;
    }
}

float ObjectElevatorArrow::ArrowAngle(eng::Vec2 d) {
    float len = d.Length();
    d = len > 0.00001f ? d / len : eng::Vec2{};
    const eng::Vec2 from{-1, 0};
    float a = 0;
    if (d.Length() * from.Length() >= 1e-15f) {
        // Rounding can push the dot product just past 1, where acos gives NaN.
        float dot = std::clamp(eng::Vec2::Dot(from, d), -1.0f, 1.0f);
        a = std::acos(dot) * eng::kRad2Deg;
        if (eng::Vec2::Cross(from, d) < 0) a = -a;
    }
    // The angle is measured from -x, then shifted by 180: up (0, 1) gives -90 + 180 = 90, left
    // gives 0 + 180 = 180, right gives 360. A zero direction skips the block and gives 180.
    return a + 180;
}

void ObjectElevatorArrow::PointArrow(bool forward) {
    auto* arrow = m_arrow.get();
    auto* p = m_movingPlatform.get();
    // The first leg alone sets the direction, so two nodes are needed.
    if (!arrow || !p || p->worldNode().size() < 2) return;
    eng::Vec2 d = (p->worldNode()[1] - p->worldNode()[0]).xy();
    arrow->transform().setRotation(ArrowAngle(forward ? d : eng::Vec2{-d.x, -d.y}));
}

ENGINE_REGISTER(ObjectMoveableGround)
ENGINE_REGISTER(ObjectElevatorPath)
ENGINE_REGISTER(ObjectElevatorArrow)
} // namespace game
