/*
 * Holds back one ball and lets the other through by switching collisions between the barrier box
 * and each ball's circle collider. Start finds the balls, applies the authored state and
 * subscribes; OnTrigger then opens or closes the door, and OnPlayerEnable sets the collision pairs
 * again. m_isOpen is the present state, while m_opened latches once a key has opened the door.
 */
#include "twoball/ObjectLaserDoor.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectLaserDoor::DeclareFields(eng::FieldSet<ObjectLaserDoor>& f) {
    ENGINE_FIELDS(f, m_key, m_playerType, m_laser, m_boxCollider, m_audioFadeOut, m_horizontalSize, m_top, m_bottom,
        m_activeCamera, m_showTime, m_virtualCamera, m_openTime, m_openEase, m_isOpen);
}

// Does nothing when the ball, its circle collider or the barrier is missing, so callers pass their
// references unchecked.
void ObjectLaserDoor::IgnoreBarrier(PlayerViewRedBlue* ball, eng::Collider2D* barrier, bool ignore) {
    if (!ball || !barrier) return;
    if (auto* circle = ball->GetComponent<eng::CircleCollider2D>()) eng::Physics2D::IgnoreCollision(circle, barrier, ignore);
}

void ObjectLaserDoor::Start() {
    m_opened = false;
    if (eng::ShapeRenderer* laser = m_laser.get()) laser->gameObject().SetActive(true);
    m_players = TwoBalls::Find();
    m_acceptedPlayer = m_players.of(m_playerType);
    m_anotherPlayer = m_players.other(m_playerType);
    IgnoreBarrier(m_acceptedPlayer.get(), m_boxCollider.get(), true);
    // A door authored open starts with its beam already invisible, without a fade or sound.
    // m_opened stays false, so a key with false can still close it.
    if (m_isOpen) {
        IgnoreBarrier(m_anotherPlayer.get(), m_boxCollider.get(), true);
        if (eng::ShapeRenderer* laser = m_laser.get()) laser->setAlpha(0);
        if (eng::BoxCollider2D* box = m_boxCollider.get()) box->setEnabled(false);
    }
    m_subs.Add(GameController::triggerEvent, this, &ObjectLaserDoor::OnTrigger);
    m_subs.Add(GameController::playerEnableEvent, this, &ObjectLaserDoor::OnPlayerEnable);
}

void ObjectLaserDoor::OnDestroy() {
    m_subs.Clear();
    m_fade.Kill();
}

// Example: the states false, true, false close the door, open it for good, and are then ignored,
// because the second one set m_opened.
void ObjectLaserDoor::OnTrigger(std::string key, bool state, eng::GameObject*) {
    if (key != m_key || m_opened) return;
    m_opened = state;
    if (state) OpenDoor();
    else CloseDoor();
    // IShow sets m_first, so the camera is shown for one change only.
    if (!m_first && m_activeCamera) StartRoutine(IShow());
}

void ObjectLaserDoor::OpenDoor() {
    m_isOpen = true;
    IgnoreBarrier(m_anotherPlayer.get(), m_boxCollider.get(), true);
    // An unfinished closing fade would otherwise fight this one over the beam's alpha.
    m_fade.Kill();
    if (eng::ShapeRenderer* laser = m_laser.get()) m_fade = eng::DOFade(*laser, 0, m_openTime, this).SetEase(m_openEase);
    // The box goes off at once, so the way is free while the beam is still fading over m_openTime.
    if (eng::BoxCollider2D* box = m_boxCollider.get()) box->setEnabled(false);
    if (m_audioFadeOut.clip) SoundManager::PlaySound3D(m_audioFadeOut.clip, 10, false, transform().position().xy());
}

void ObjectLaserDoor::CloseDoor() {
    m_isOpen = false;
    IgnoreBarrier(m_anotherPlayer.get(), m_boxCollider.get(), false);
    m_fade.Kill();
    if (eng::ShapeRenderer* laser = m_laser.get()) m_fade = eng::DOFade(*laser, 1, 0.5f, this).SetEase(eng::Ease::InElastic);
    if (eng::BoxCollider2D* box = m_boxCollider.get()) box->setEnabled(true);
}

eng::Routine ObjectLaserDoor::IShow() {
    m_first = true;
    GameController::ActiveInput(false);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(m_showTime);
    // Input stays off if a cutscene is running by the end of the wait; the door's camera is
    // switched off either way.
    if (!MainModel::inCutscene) GameController::ActiveInput(true);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
}

void ObjectLaserDoor::OnPlayerEnable() { UpdateCollision(); }

// Only ever loosens the barrier: the accepted ball's pair is always ignored, the other ball's only
// while the door is open.
void ObjectLaserDoor::UpdateCollision() {
    IgnoreBarrier(m_acceptedPlayer.get(), m_boxCollider.get(), true);
    if (!m_isOpen) return;
    IgnoreBarrier(m_anotherPlayer.get(), m_boxCollider.get(), true);
    if (eng::BoxCollider2D* box = m_boxCollider.get()) box->setEnabled(false);
}

// m_horizontalSize is the extent along local y: a value of 3 puts the top at 1.5 and the bottom at
// -1.5, with a box 1 wide and 3 high.
void ObjectLaserDoor::UpdateSize() {
    // The beam keeps its authored width.
    if (eng::ShapeRenderer* laser = m_laser.get()) laser->m_size = eng::Vec2{laser->m_size->x, m_horizontalSize};
    if (eng::Transform* top = m_top.get()) top->setLocalPosition({0, m_horizontalSize / 2, 0});
    if (eng::Transform* bottom = m_bottom.get()) bottom->setLocalPosition({0, -m_horizontalSize / 2, 0});
    if (eng::BoxCollider2D* box = m_boxCollider.get()) box->size = eng::Vec2{1, m_horizontalSize};
}

ENGINE_REGISTER(ObjectLaserDoor)
} // namespace game
