/*
 * Turns a press by the accepted ball into trigger keys. OnTriggerEnter2D latches m_actived, plays
 * the pressed look and sends the keys; with no exit handler here, leaving the button does not
 * release the latch, while a ResetState message does.
 */
#include "twoball/ObjectSwitchRedBlue.h"

#include "core/SoundManager.h"
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

void ObjectSwitchRedBlue::DeclareFields(eng::FieldSet<ObjectSwitchRedBlue>& f) {
    ENGINE_FIELDS(f, m_acceptablePlayer, m_keys, m_button, m_cap, m_audio);
}

const eng::MessageTable* ObjectSwitchRedBlue::Messages() const {
    // The table lets ResetState be called by name through a message; it is built on the first call
    // and shared by all switches.
    static const eng::MessageTable t =
        eng::MessageTable::Of<ObjectSwitchRedBlue>({{"ResetState", &ObjectSwitchRedBlue::ResetState}});
    return &t;
}

void ObjectSwitchRedBlue::Start() {
    m_actived = false;
    if (eng::SkeletonAnimation* button = m_button.get(); button && button->valid())
        button->animationState().SetAnimation(0, "off", true);
}

void ObjectSwitchRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    PlayerViewRedBlue* ball = PlayerViewRedBlue::BallOf(other);
    if (!ball || ball->playerType != m_acceptablePlayer || m_actived) return;
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    // Latched before the keys go out, so an entry caused by a trigger cannot send them twice.
    m_actived = true;
    if (eng::SkeletonAnimation* button = m_button.get(); button && button->valid()) {
        button->animationState().SetAnimation(0, "on", false);
        // Queued behind "on", then loops.
        button->animationState().AddAnimation(0, "on2", true, 0);
    }
    if (eng::Transform* cap = m_cap.get()) eng::DOLocalMoveY(*cap, cap->localPosition().y - 0.15f, 0.15f);
    for (const std::string& key : m_keys) GameController::DoTrigger(key, true, &gameObject());
}

ENGINE_REGISTER(ObjectSwitchRedBlue)
} // namespace game
