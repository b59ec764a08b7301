#pragma once
// The real camera: orthographic, placed by its transform. Screen points are pixels with y up from
// the bottom-left; viewport points run 0..1 across the view, z being the depth in front of it.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace eng {

class Camera : public Behaviour {
public:
    ENGINE_COMPONENT(Camera, Behaviour)

    float m_OrthographicSize = 5;  // half the view height in world units
    float m_Depth = 0;             // cameras draw in increasing depth
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 1};
    int m_CullingMask = -1;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000;
    // Output size in pixels; 0 follows the screen.
    int m_PixelWidth = 0;
    int m_PixelHeight = 0;

    static void DeclareFields(FieldSet<Camera>& f);

    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;

    float orthographicSize() const { return m_OrthographicSize; }
    void setOrthographicSize(float s);
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // The visible rectangle of the world.
    Rect ViewRect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    // The enabled camera tagged "MainCamera" on an active object, else none.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();
};

} // namespace eng
