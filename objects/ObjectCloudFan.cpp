/*
 * Starts asleep, and on the first touch records the starting sizes and positions, then tweens one
 * height that Grow applies to the effector, the collider, the cloud and the wind picture together.
 * Update scrolls the picture from then on. The fan never goes back to sleep, since nothing clears
 * m_active.
 */
#include "objects/ObjectCloudFan.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void ObjectCloudFan::Start() {
    if (auto* c = cloud.get(); c && c->valid()) c->state().SetAnimation(0, "sleep", true);
    if (auto* w = m_wind.get()) m_windOffset = w->m_offset;
}

void ObjectCloudFan::OnDestroy() { m_grow.Kill(); }

void ObjectCloudFan::Update() {
    if (!m_active) return;
    // The offset wraps to keep the stripes cycling. At the default rate of 2 it falls from 0 to -1
    // in half a second, which slides the picture up by 0.25 before it starts over.
    if (m_uvOffset.y >= 1) m_uvOffset.y = 0;
    if (m_uvOffset.y <= -1) m_uvOffset.y = 0;
    m_uvOffset = m_uvOffset - m_uvAnimationRate * eng::Time::deltaTime();
    // Our wind picture has no texture: its stripes slide with the offset instead.
    if (auto* w = m_wind.get()) w->m_offset = eng::Vec2{m_windOffset.x, w->m_size->y * 0.5f - m_uvOffset.y * 0.25f};
}

void ObjectCloudFan::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_active || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    m_active = true;
    if (auto* c = cloud.get(); c && c->valid()) c->state().SetAnimation(0, "wake_up", true);
    SoundManager::PlaySound3D(m_audio.clip, 5, false, transform().position().xy());
    eng::BoxCollider2D* box = boxColidder.get();
    if (!box) return;
    m_boxSize = box->size;
    m_boxOffset = box->offset;
    if (auto* c = cloud.get()) m_cloudPos = c->transform().position();
    if (auto* w = m_wind.get()) m_windSize = w->m_size;
    // Growing from the collider's present height lets the first step begin without a jump.
    m_startHeight = m_boxSize.y;
    m_grow = eng::Tweens::Float(m_startHeight, m_height, m_timeMove, [this](float h) { Grow(h); })
                 .SetEase(eng::Ease::Linear)
                 .SetTarget(this);
}

void ObjectCloudFan::Grow(float h) {
    if (auto* e = m_effector.get()) e->surfaceLevel = h;
    if (auto* box = boxColidder.get()) {
        box->size = {m_boxSize.x, h};
        box->offset = {m_boxOffset.x, h * 0.5f};
    }
    if (auto* c = cloud.get()) c->transform().setPosition(m_cloudPos + eng::Vec3{0, h - m_startHeight, 0});
    if (auto* w = m_wind.get()) {
        // The picture is drawn at twice its height from the bottom of the column.
        w->m_size = {m_boxSize.x, h * 0.5f - 0.5f};
        w->m_offset = eng::Vec2{m_windOffset.x, w->m_size->y * 0.5f};
    }
}

ENGINE_REGISTER(ObjectCloudFan)
} // namespace game
