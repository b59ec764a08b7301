/*
 * Places the layer from the camera position alone: x is a movable origin plus the camera's x times
 * the layer's rate, y is tied to the view. Init has to run before Execute, because it gathers the
 * enabled renderers and measures the strip that the wrapping steps by. The alpha and colour calls
 * reach just those gathered renderers.
 */
#include "scene/camera/BackgroundParallax.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace game {

void BackgroundParallax::DeclareFields(eng::FieldSet<BackgroundParallax>& f) {
    ENGINE_FIELDS(f, m_parallaxEffect, m_pivot, fitHeight);
}


void BackgroundParallax::Awake() {
    eng::Vec3 s = transform().localScale();
    m_baseScale = {s.x, s.y};
}

void BackgroundParallax::Init(eng::Vec2 cameraPosition) {
    renderers.clear();
    for (auto* r : gameObject().GetComponentsInChildren<eng::Renderer>())
        if (r->enabled()) renderers.push_back(r);
    m_startPosX = 0;
    if (renderers.empty()) {
        eng::Log::Warning("BackgroundParallax '{}': nothing drawn to measure, the layer will not wrap", gameObject().name());
        m_length = 0;
    } else {
        // The wrap step is three widths of the first enabled renderer, so a sprite 10 units wide
        // gives steps of 30.
        m_length = 3 * renderers[0]->bounds().size().x;
    }
    // Starting 2 units off passes the more-than-1 test in Execute, so a wrap is possible from the
    // very first call.
    m_lastCameraX = cameraPosition.x - 2;
}

bool BackgroundParallax::Execute(float cameraSize, float screenWidth, eng::Vec3 cam) {
    float y = 0;
    switch (m_pivot) {
        case SpritePivot::Top: y = cam.y + cameraSize; break;
        case SpritePivot::Bot: y = cam.y - cameraSize; break;
        case SpritePivot::Center: y = cam.y; break;
        default: y = 0; break;
    }
    transform().setPosition({m_startPosX + cam.x * m_parallaxEffect, y, cam.z + 1});
    if (m_length <= 0) return false;  // nothing to wrap by
    // How far the camera has run ahead of the layer: at rate 0.5 and camera x 40 it is 20, which
    // with origin 0 and a screenWidth of 15 moves the origin one strip on.
    float d = cam.x * (1 - m_parallaxEffect);
    if (d > m_startPosX + screenWidth && std::fabs(cam.x - m_lastCameraX) > 1) {
        m_startPosX += m_length;
        // Still out of range after one step, so m_lastCameraX is left alone and a repeated call at
        // the same camera position can step again.
        if (d > m_startPosX + screenWidth) return true;
        m_lastCameraX = cam.x;
        return true;
    }
    if (d < m_startPosX - screenWidth && std::fabs(cam.x - m_lastCameraX) > 1) {
        m_startPosX -= m_length;
        if (d < m_startPosX - screenWidth) return true;
        m_lastCameraX = cam.x;
        return true;
    }
    return false;
}

// Scales from the size kept in Awake, so repeated calls do not multiply up.
void BackgroundParallax::UpdateFit(float ratio) { transform().setLocalScale({m_baseScale.x, m_baseScale.y * ratio, 1}); }

void BackgroundParallax::SetAlpha(float targetAlpha) {
    for (auto& ref : renderers)
        if (auto* r = ref.get()) r->setColor({1, 1, 1, targetAlpha});
}

void BackgroundParallax::SetColor(eng::Color c) {
    for (auto& ref : renderers)
        if (auto* r = ref.get()) r->setColor(c);
}

ENGINE_REGISTER(BackgroundParallax)
} // namespace game
