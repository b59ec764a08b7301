#pragma once
// One background layer: a strip of sprites that follows the camera horizontally at its own rate,
// stands at the top, bottom or centre of the view and wraps by whole strip lengths.
#include "engine/assets/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace game {

enum class SpritePivot { Top = 0, Bot = 1, Center = 2 };

class BackgroundParallax final : public eng::Behaviour {
public:
    ENGINE_COMPONENT(BackgroundParallax, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<BackgroundParallax>& f);

    float m_parallaxEffect = 1;
    SpritePivot m_pivot = SpritePivot::Center;
    bool fitHeight = false;
    std::vector<eng::Ref<eng::Renderer>> renderers;

    void Awake() override;
    void Init(eng::Vec2 cameraPosition);
    // Places the layer for this frame; true when its origin wrapped.
    bool Execute(float cameraSize, float screenWidth, eng::Vec3 cameraPosition);
    void UpdateFit(float ratio);
    void SetAlpha(float targetAlpha);
    void SetColor(eng::Color c);

    float length() const { return m_length; }
    float startPosX() const { return m_startPosX; }

private:
    float m_length = 0;
    float m_startPosX = 0;
    eng::Vec2 m_baseScale{1, 1};
    float m_lastCameraX = 0;
};

} // namespace game
