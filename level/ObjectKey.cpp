/*
 * Links keys, lock gates and sliding doors by key name through GameController, so none of them
 * holds a pointer to another. A touched key follows the ball. A gate touched while that key is
 * held calls ActiveKey; the key listens on keyActiveEvent, flies to the given position and then
 * calls DoTrigger. Gates and doors listen on triggerEvent: a gate opens once for good, a door
 * toggles each time.
 */
#include "level/ObjectKey.h"

#include "level/base/KeyPickup.h"

#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"

namespace game {

// ---- key

void ObjectKey::Start() {
    m_stop = false;
    m_active = false;
    m_sortingGroup = GetComponent<eng::SortingGroup>();
    m_subs.Add(GameController::keyActiveEvent, this, &ObjectKey::OnKeyActive);
    pulse_ = KeyPulse(transform(), m_baseScale);
}

void ObjectKey::OnDestroy() {
    // The subscriptions go first; ShowKeyPickup is handed this same set, so it may hold more than
    // the key event.
    m_subs.Clear();
    ReleaseKey(*this, pulse_, fly_, m_target.get());
}

void ObjectKey::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || m_stop || !other.gameObject().CompareTag("Player")) return;
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    // The pulse has to stop before the scale is reset, or it would go on changing it.
    pulse_.Kill();
    transform().setLocalScale(m_baseScale);
    m_stop = true;
    // Counted as carried once the pick-up effect has played (at once without one).
    ShowKeyPickup(transform(), m_effect.get(), m_key, m_subs);
    // From here on the key is attached to the ball. A "Player" object without PlayerMovement still
    // picks the key up, but nothing is followed.
    if (m_target.get()) return;
    auto* ball = other.gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    if (auto* group = m_sortingGroup.get()) group->setEnabled(true);
    ball->AddFollowingObject(this);
    m_target = ball;
    eng::DOScale(transform(), eng::Vec3{1, 1, 1}, 0.5f);
    if (auto* light = m_lightEff.get()) light->SetActive(true);
}

void ObjectKey::Update() {
    auto* ball = m_target.get();
    if (!ball || index <= 0) return;
    eng::Vec3 b = ball->transform().position();
    eng::Vec3 p = transform().position();
    eng::Vec2 to = FollowPoint(b.xy(), index);
    // The smoothing time grows with the place in line: with m_smoothTime 0.1, index 3 trails at
    // 0.3 s. That makes keys further back lag more.
    eng::Vec2 next = eng::Mathf::SmoothDamp(p.xy(), to, velocity, m_smoothTime * index, eng::Time::deltaTime());
    transform().setPosition({next.x, next.y, b.z});
}

// Answers only while the key follows a ball, and only once.
void ObjectKey::OnKeyActive(std::string key, eng::Vec2 position) {
    if (key != m_key || m_active || !m_target.get()) return;
    m_target->RemoveFollowingObject(this);
    // Clearing the target stops Update from pulling the key back to the ball during its flight.
    m_target = nullptr;
    index = 0;
    m_active = true;
    GameController::RemoveKey(m_key);
    fly_ = eng::DOMove(transform(), eng::Vec3{position.x, position.y, 0}, 0.5f)
               .SetEase(eng::Ease::OutQuad)
               .OnComplete([this] {
                   // The trigger fires on arrival, so the lock opens when the key reaches it, half
                   // a second after the key was used up.
                   GameController::DoTrigger(m_key, true, nullptr);
                   eng::Destroy(&gameObject());
               });
}

// ---- lock gate

void ObjectDoorKey::Start() {
    m_stop = false;
    m_trigger = false;
    m_collider = GetComponent<eng::BoxCollider2D>();
    m_subs.Add(GameController::triggerEvent, this, &ObjectDoorKey::OnTrigger);
}

// The halves' tweens call back into the gate, so they are killed along with it.
void ObjectDoorKey::OnDestroy() {
    m_subs.Clear();
    eng::DOKill(transform());
    if (auto* t = m_top.get()) eng::DOKill(t->transform());
    if (auto* b = m_bot.get()) eng::DOKill(b->transform());
}

void ObjectDoorKey::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || m_stop || m_trigger || !MainModel::gameInfo) return;
    if (!MainModel::gameInfo->HasKey(m_key) || !other.gameObject().CompareTag("Player")) return;
    // Set before the call, so touching the gate again while the key is in flight does not spend it
    // twice.
    m_trigger = true;
    GameController::ActiveKey(m_key, transform().position().xy());
}

// m_trigger is not checked, so a trigger with this key name opens the gate even if the ball never
// touched it.
void ObjectDoorKey::OnTrigger(std::string key, bool, eng::GameObject*) {
    if (key != m_key || m_stop) return;
    eng::Ref<AudioHelper> sound = SoundManager::PlaySound3D(m_audioOpen.clip, 10, true, transform().position().xy());
    m_stop = true;
    if (auto* top = m_top.get())
        eng::DOLocalMoveY(top->transform(), 2.5f, 0.5f).OnComplete([this, sound] {
            // Each half keeps its collider until it has finished sliding, so the way stays blocked
            // for the half second.
            if (auto* c = m_topCollider.get()) c->setEnabled(false);
            if (auto* s = sound.get()) s->Stop();
        });
    if (auto* bot = m_bot.get())
        eng::DOLocalMoveY(bot->transform(), -2.5f, 0.5f).OnComplete([this] {
            if (auto* c = m_botCollider.get()) c->setEnabled(false);
            if (auto* c = m_collider.get()) c->setEnabled(false);
        });
}

// ---- sliding door

void ObjectDoor::Awake() {
    m_state = m_openFirst;
    m_subs.Add(GameController::triggerEvent, this, &ObjectDoor::OnTrigger);
    if (auto* door = m_door.get()) {
        eng::Vec3 p = door->transform().localPosition();
        // The door is placed at once, without a tween: raised by m_distance if it starts open, at
        // 0 if closed.
        door->transform().setLocalPosition({p.x, m_openFirst ? m_distance : 0.0f, 0});
    }
    if (auto* s = m_sprite.get()) s->m_maskInteraction = m_maskInteraction;
}

void ObjectDoor::OnDestroy() {
    m_subs.Clear();
    move_.Kill();
    StopSound();
}

// Every matching trigger flips the door, whatever state is passed. An inactive door ignores the
// event and keeps its state.
void ObjectDoor::OnTrigger(std::string key, bool, eng::GameObject*) {
    if (key != m_key || !gameObject().activeInHierarchy()) return;
    const bool wasOpen = m_state;
    m_state = !m_state;
    if (wasOpen) Close();
    else Open();
    if (!m_first && m_activeCamera) StartRoutine(IShow());
}

void ObjectDoor::StartSound() {
    // A door reversed halfway keeps the sound already playing instead of starting a second one.
    if (m_sound.get()) return;
    m_sound = SoundManager::PlaySound3D(m_audioOpen.clip, 10, true, transform().position().xy());
}

void ObjectDoor::StopSound() {
    if (auto* s = m_sound.get()) s->Stop();
    m_sound = nullptr;
}

void ObjectDoor::Open() {
    StartSound();
    StartRoutine(IOpen());
}

eng::Routine ObjectDoor::IOpen() {
    co_await eng::Wait::NextFrame();
    // Looked up after the wait, so no raw pointer is held over the frame.
    auto* door = m_door.get();
    if (!door) co_return;
    move_.Kill();
    move_ = eng::DOLocalMoveY(door->transform(), m_distance, m_time).OnComplete([this] {
        // The way is freed only once the door is fully open, while Close blocks it before the door
        // starts to move.
        if (auto* c = m_collider.get()) c->setEnabled(false);
        StopSound();
    });
}

void ObjectDoor::Close() {
    StartSound();
    if (auto* c = m_collider.get()) c->setEnabled(true);
    auto* door = m_door.get();
    if (!door) return;
    // Ends a running opening, whose completion would otherwise switch the collider off on a
    // closing door.
    move_.Kill();
    move_ = eng::DOLocalMoveY(door->transform(), 0, m_time).OnComplete([this] { StopSound(); });
}

eng::Routine ObjectDoor::IShow() {
    // Set at the start, so the camera shot plays once per door however often it is toggled.
    m_first = true;
    GameController::ActiveInput(false);
    if (auto* cam = m_virtualCamera.get()) cam->SetActive(true);
    // A door that takes 2 s is shown for 2.5 s, leaving a moment on the finished move.
    co_await eng::Wait::Seconds{m_time + 0.5f};
    // During a cutscene, input stays off rather than being handed back here.
    if (!MainModel::inCutscene) GameController::ActiveInput(true);
    if (auto* cam = m_virtualCamera.get()) cam->SetActive(false);
}

ENGINE_REGISTER(ObjectKey)
ENGINE_REGISTER(ObjectDoorKey)
ENGINE_REGISTER(ObjectDoor)
} // namespace game
