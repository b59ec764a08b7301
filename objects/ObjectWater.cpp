/*
 * Sizes the pool, plays a splash for moving bodies that enter, and then either starts the ball's
 * drowning or hands other bodies to SinkBox.
 */
#include "objects/ObjectWater.h"

#include "core/SoundManager.h"
#include "objects/HazardRules.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectWater::DeclareFields(eng::FieldSet<ObjectWater>& f) {
    ENGINE_FIELDS(f, m_size, m_renderer, m_boxCollider, m_buoyancyEffector, m_soundFall, m_bubble);
}

void ObjectWater::Layout(eng::Vec2 size, eng::BoxCollider2D* box, eng::BuoyancyEffector2D* buoyancy, eng::GameObject* picture) {
    const float w = size.x, h = size.y;
    if (box) {
        box->size = {w, h};
        box->offset = {0, -h / 8};
    }
    // For h = 2 the box is shifted by -0.25, its top lies at 0.75 and the surface at 0.25.
    if (buoyancy) buoyancy->surfaceLevel = -h / 8 + (h / 2 - 0.5f);
    if (picture) picture->transform().setLocalScale({w, h + 0.5f, 1});
}

void ObjectWater::OnTriggerEnter2D(eng::Collider2D& other) {
    if (hazard::Gone(&other) || !LiquidBall::MovingBody(other)) return;
    SoundManager::PlaySound3D(m_soundFall.clip, 10, false, other.transform().position().xy());
    if (hazard::IsBall(other)) {
        m_ball.Take(other.gameObject());
        StartRoutine(IPlayerDead());
    } else {
        LiquidBall::SinkBox(other);
    }
}

eng::Routine ObjectWater::IPlayerDead() {
    // Sinking runs as its own routine beside the drowning; awaiting it here would hold the
    // drowning back until the sinking ended.
    StartRoutine(m_ball.ISink(m_bubble));
    co_await LiquidBall::IDrown(m_bubble);
}

void ObjectWater::OnTriggerExit2D(eng::Collider2D& other) { m_ball.Leave(*this, other, m_soundFall.clip, m_bubble.get()); }

ENGINE_REGISTER(ObjectWater)
} // namespace game
