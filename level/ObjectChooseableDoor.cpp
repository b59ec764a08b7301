/*
 * Runs a door from its appearance to its closing. Enabling it scales it up and then opens it, and
 * OnAnimationComplete carries each one-shot animation on to its loop. The player's choice either
 * starts the jump-in routine or, for another door of the group, closes this one.
 */
#include "level/ObjectChooseableDoor.h"

#include "core/MainModel.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectChooseableDoor::Awake() {
    ObjectChooseable::Awake();
    if (auto* tele = m_teleport.get()) {
        tele->SetActive(false);
        m_teleportCollider = tele->GetComponent<eng::BoxCollider2D>();
    }
    skeleton = GetComponentInChildren<eng::SkeletonAnimation>(true);
    if (auto* tc = m_teleportCollider.get())
        if (auto* range = activeRange.get()) {
            // The portal's collider takes on the area in which the door can be chosen.
            tc->size = range->size;
            tc->offset = range->offset;
        }
    if (auto* skel = skeleton.get()) {
        // The skeleton needs a valid state before its Complete event can be subscribed to.
        if (!skel->valid()) skel->Initialize();
        if (skel->valid()) m_subs.Add(skel->state().Complete, this, &ObjectChooseableDoor::OnAnimationComplete);
    }
    Play(ANIM_IDLE, true);
}

void ObjectChooseableDoor::OnDestroy() {
    ObjectChooseable::OnDestroy();
    // The tween's completion callback captures this, so it must not outlive the door.
    show_.Kill();
}

void ObjectChooseableDoor::Play(const char* name, bool loop) {
    if (auto* skel = skeleton.get(); skel && skel->valid()) skel->state().SetAnimation(0, name, loop);
}

std::string ObjectChooseableDoor::animation() const {
    auto* skel = skeleton.get();
    if (!skel || !skel->valid()) return "";
    eng::TrackEntryPtr e = skel->state().GetCurrent(0);
    return e && e->animation() ? e->animationName() : "";
}

void ObjectChooseableDoor::OnShow() {
    // Ends a running tween first, so that two never drive the scale together.
    show_.Kill();
    transform().setLocalScale({0, 0, 1});
    show_ = eng::DOScale(transform(), eng::Vec3{1, 1, 1}, 1).OnComplete([this] { Play(ANIM_OPEN, false); });
}

void ObjectChooseableDoor::OnAnimationComplete(eng::TrackEntry& entry) {
    const std::string name = entry.animationName();
    if (name == ANIM_OPEN) {
        Play(ANIM_OPEN_LOOP, true);
    } else if (name == ANIM_CLOSE) {
        Play(ANIM_IDLE, true);
        // The area stays enabled until the closing animation has ended.
        if (auto* range = activeRange.get()) range->setEnabled(false);
    }
}

// A group door closes only when another door is chosen; a different kind of offer leaves it open.
void ObjectChooseableDoor::OnPlayerMakeChoice(ChoiceOffer* chosen) {
    if (choosen || !chosen) return;
    if (chosen == this) {
        choosen = true;
        MainModel::currentChoice.reset();
        StartRoutine(IPlayerJumpIn());
    } else if (m_group && dynamic_cast<ObjectChooseableDoor*>(chosen)) {
        Play(ANIM_CLOSE, false);
    }
}

eng::Routine ObjectChooseableDoor::IPlayerJumpIn() {
    if (auto* ball = player.get()) ball->KinematicBody(true);
    eng::Vec3 to = m_finishPos.get() ? m_finishPos->position() : transform().position();
    GameController::PlayerJumpInDoor(to);
    // The ball is released and the portal switched on after 0.6 s, and the door starts closing at
    // 1.6 s.
    co_await eng::Wait::Seconds(0.6f);
    // Fetched again, since the ball may have gone during the wait.
    if (auto* ball = player.get()) ball->DynamicBody();
    if (auto* tele = m_teleport.get()) tele->SetActive(true);
    co_await eng::Wait::Seconds(1);
    Play(ANIM_CLOSE, false);
}

ENGINE_REGISTER(ObjectChooseableDoor)
} // namespace game
