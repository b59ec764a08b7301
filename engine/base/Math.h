/*
 * The vector, colour and rectangle types are plain values whose operators return new values, apart
 * from the compound assignments, which change the object in place. Rect is stored as a corner and
 * a size, Bounds as a centre and half sizes, and their edge rules differ. The Lerp members of the
 * types do not clamp t, while Mathf::Lerp does. Angles are in degrees, and the angle helpers build
 * on WrapAngle to take the short way round.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, rectangles and scalar helpers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;
// Lengths at or below this count as zero when a vector is normalised.
constexpr float kEpsilon = 1e-6f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares exactly, component by component, with no tolerance; Mathf::Approximately is the
    // tolerant test for floats.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector too short to have a reliable direction gives the zero vector rather than a division
    // by almost zero.
    Vec2 Normalized() const { float l = Length(); return l > kEpsilon ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // Positive when b lies counter-clockwise from a: Right and Up give 1, Up and Right give -1.
    // SignedAngle takes its sign from this.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, so 1.5 goes half the distance past b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Right() { return {1, 0}; }
    // Signed angle in degrees from a to b.
    static float SignedAngle(Vec2 a, Vec2 b) { return std::atan2(Cross(a, b), Dot(a, b)) * kRad2Deg; }
    // Drops the sign, so the result lies in 0 to 180 and the order of a and b does not matter.
    static float Angle(Vec2 a, Vec2 b) { return std::fabs(SignedAngle(a, b)); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // A Vec2 converts implicitly with z = 0, but the way back must be spelled out because it loses
    // z.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Follows the same rule as Vec2: a length up to kEpsilon gives zero.
    Vec3 Normalized() const { float l = Length(); return l > kEpsilon ? *this / l : Vec3{}; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled along with the colour channels, and nothing is clamped to 0..1; use
    // WithAlpha afterwards to set the alpha separately.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
    // "#RRGGBB" or "#RRGGBBAA"; returns false (and leaves out untouched) on bad text.
    static bool FromHex(const char* text, Color& out);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower-left corner
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that only touch do not overlap. With x 0 and width 1, a
        // neighbour starting at x 1 fails o.x < xMax().
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Axis-aligned bounds by centre and extents.
struct Bounds {
    // The extents are half the size, so extents of (1, 2) span 2 by 4.
    Vec2 center, extents;
    constexpr Vec2 min() const { return center - extents; }
    constexpr Vec2 max() const { return center + extents; }
    constexpr Vec2 size() const { return extents * 2; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
               p.y <= center.y + extents.y;
    }
    constexpr bool Intersects(const Bounds& o) const {
        // Touching edges count as intersecting here, unlike in Rect::Overlaps.
        return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    // Grows the box just enough to hold p. Centre (0, 0) with extents (1, 1) and p (3, 0) becomes
    // centre (1, 0) with extents (2, 1). A default Bounds is a point at the origin, so growing one
    // keeps the origin inside.
    void Encapsulate(Vec2 p) {
        // Both corners must be worked out before center is assigned, since min() and max() read
        // center and extents.
        Vec2 lo{std::min(min().x, p.x), std::min(min().y, p.y)};
        Vec2 hi{std::max(max().x, p.x), std::max(max().y, p.y)};
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
};

namespace Mathf {
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: from 10 to 0, the value 2.5 gives 0.75. Equal ends give 0
// instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: 9 towards 10 by at most 3 gives 10, not
    // 12.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 8; below that it stays at 8e-6, so values
    // near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Wraps an angle in degrees to (-180, 180].
inline float WrapAngle(float deg) {
    // fmod keeps the sign of deg and leaves a value between -360 and 360, so one correction is
    // enough: 270 becomes -90, -270 becomes 90, and -180 becomes 180.
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg <= -180.0f) deg += 360.0f;
    return deg;
}
// From 350 to 10 the raw difference of -340 wraps to 20, the short way round.
inline float DeltaAngle(float current, float target) { return WrapAngle(target - current); }
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Using floor makes negative input wrap upwards: t -1 with length 3 gives 2. The clamp absorbs
// rounding at the ends. length must be above zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // One full cycle is there and back, hence twice the length: t 5 with length 3 gives 3 - |5 -
    // 3| = 1.
    t = Repeat(t, length * 2);
    return length - std::fabs(t - length);
}
// Critically damped spring towards target, as game engines' smooth-damp does it.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
} // namespace Mathf

// JSON forms: [x, y] / [x, y, z] / {"x":..,"y":..}; colours "#RRGGBB(AA)" or [r, g, b, a].
void to_json(nlohmann::json& j, const Vec2& v);
// The JSON library finds these functions by argument-dependent lookup, so they must stay in the
// namespace of their types.
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

} // namespace eng
