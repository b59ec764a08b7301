/*
 * Blinks a talk bubble until the blossom event, then switches the flower's animation and, after a
 * delay, tweens the slide's fill from 0 to 1. When the tween completes, the keys go out and the
 * rain is stopped. Start records the slide's full size and offset, from which SetFill works out
 * each partial one.
 */
#include "objects/ObjectFlowerRainbow.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectFlowerRainbow::Awake() {
    m_isBlossom = false;
    m_subs.Add(GameController::onBlossomRainbowEvent, this, &ObjectFlowerRainbow::OnBlossom);
}

void ObjectFlowerRainbow::Start() {
    if (eng::ShapeRenderer* s = m_slideRainbow.get()) {
        // Must be read before SetFill(0) below, which overwrites both on the renderer.
        m_slideSize = s->m_size;
        m_slideOffset = s->m_offset;
    }
    SetFill(0);
    if (eng::ShapeRenderer* s = m_slideRainbow.get()) s->gameObject().SetActive(false);
    m_talk = StartRoutine(ITalk());
}

void ObjectFlowerRainbow::OnDestroy() {
    // The tween's callbacks use this component, so the tween must not outlive it.
    m_blossom.Kill();
    m_subs.Clear();
}

void ObjectFlowerRainbow::SetFill(float amount) {
    m_fill = amount;
    eng::ShapeRenderer* s = m_slideRainbow.get();
    if (!s) return;
    // Our slide has no cut-off material: it is drawn from its left end up to the fill.
    s->m_size = {m_slideSize.x * amount, m_slideSize.y};
    // A slide 4 wide at offset 0 and filled to 0.25 becomes 1 wide at offset -1.5: it spans -2 to
    // -1, so its left end has not moved.
    s->m_offset = {m_slideOffset.x - m_slideSize.x * (1 - amount) * 0.5f, m_slideOffset.y};
}

eng::Routine ObjectFlowerRainbow::ITalk() {
    for (;;) {
        if (auto* b = m_bubbleTalk.get()) b->SetActive(true);
        co_await eng::Wait::Seconds{m_timeOnTalk};
        if (auto* b = m_bubbleTalk.get()) b->SetActive(false);
        co_await eng::Wait::Seconds{m_timeOffTalk};
    }
}

void ObjectFlowerRainbow::OnBlossom() {
    if (m_isBlossom) return;
    m_isBlossom = true;
    // Stopped before the bubble is hidden, or the loop would show it again.
    StopRoutine(m_talk);
    if (auto* b = m_bubbleTalk.get()) b->SetActive(false);
    if (eng::ShapeRenderer* s = m_slideRainbow.get()) s->gameObject().SetActive(true);
    if (auto* a = m_flowerRainbow.get(); a && a->valid()) a->state().SetAnimation(0, m_animIdle1, true);
    m_blossom = eng::Tweens::Float(0, 1, m_timeBlossom, [this](float v) { SetFill(v); })
                    .SetDelay(m_delayBlossom)
                    .SetEase(m_easeBlossom)
                    .SetTarget(this)
                    .OnStart([this] { SoundManager::PlaySound3D(m_audioRainbow.clip, 10, false, transform().position().xy()); })
                    .OnComplete([this] {
                        for (const std::string& key : m_trigger) GameController::DoTrigger(key, true, nullptr);
                        GameController::StopRain();
                    });
}

ENGINE_REGISTER(ObjectFlowerRainbow)
} // namespace game
