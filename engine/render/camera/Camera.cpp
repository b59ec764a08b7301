/*
 * Maps points between world, viewport (0 to 1 across the view) and screen pixels for an
 * orthographic camera, and keeps a list of the enabled cameras. World and screen convert by way of
 * the viewport, so rotation and view size are handled in just one pair of methods. The
 * orthographic size is half the view's height; the width follows from the aspect.
 */
#include "engine/render/camera/Camera.h"

#include "engine/base/Log.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
} // namespace

void Camera::DeclareFields(FieldSet<Camera>& f) {
    ENGINE_FIELDS(f, m_OrthographicSize, m_Depth, m_BackgroundColor, m_CullingMask, m_NearClipPlane, m_FarClipPlane,
        m_PixelWidth, m_PixelHeight);
}

void Camera::OnEnable() {
    auto& r = Registry();
    // The check keeps a camera from being listed twice if it is enabled again.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Camera::OnDisable() { std::erase(Registry(), this); }
// Erases again in case the camera is destroyed without being disabled, which would leave a
// dangling pointer in the list; erasing an absent entry does nothing.
Camera::~Camera() { std::erase(Registry(), this); }

void Camera::setOrthographicSize(float s) {
    // Written as a negation so that NaN is refused along with zero and negative sizes; the
    // conversions divide by this value.
    if (!(s > 0)) {
        Log::Warning("Camera '{}': orthographic size {} ignored", name(), s);
        return;
    }
    m_OrthographicSize = s;
}

// A size of zero or less means the screen's own.
int Camera::pixelWidth() const { return m_PixelWidth > 0 ? m_PixelWidth : ScreenMetrics::width(); }
int Camera::pixelHeight() const { return m_PixelHeight > 0 ? m_PixelHeight : ScreenMetrics::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Rect Camera::ViewRect() const {
    Vec3 p = transform().position();
    float h = m_OrthographicSize, w = h * aspect();
    return {p.x - w, p.y - h, 2 * w, 2 * h};
}

// The view may turn (a shake can roll it), so points go through the camera's rotation.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 p = transform().position();
    // Negative, to undo the camera's turn and get the offset along its own axes.
    float a = -transform().rotation() * kDeg2Rad;
    float dx = world.x - p.x, dy = world.y - p.y;
    float lx = dx * std::cos(a) - dy * std::sin(a);
    float ly = dx * std::sin(a) + dy * std::cos(a);
    float h = m_OrthographicSize, w = h * aspect();
    // With size 5 the view is 10 high, so a point 2.5 above the centre gets 0.5 + 2.5 / 10 = 0.75.
    // Points outside the view fall outside 0 to 1; z is the distance from the camera.
    return {0.5f + lx / (2 * w), 0.5f + ly / (2 * h), world.z - p.z};
}

// The exact inverse: the offset is scaled up first and then turned by the positive angle.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 p = transform().position();
    float h = m_OrthographicSize, w = h * aspect();
    float lx = (v.x - 0.5f) * 2 * w, ly = (v.y - 0.5f) * 2 * h;
    float a = transform().rotation() * kDeg2Rad;
    return {p.x + lx * std::cos(a) - ly * std::sin(a), p.y + lx * std::sin(a) + ly * std::cos(a), p.z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}
Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}
Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The camera enabled earliest wins if several carry the tag; the result is null when none does, so
// callers must check.
Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}
const std::vector<Camera*>& Camera::allCameras() { return Registry(); }


ENGINE_REGISTER(Camera)
} // namespace eng
