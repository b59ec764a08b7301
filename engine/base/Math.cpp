/*
 * Parses hex colours, eases values towards a target, and converts the small value types to and
 * from JSON. Writing produces arrays, while reading also accepts objects and, for colours, hex
 * text that goes through Color::FromHex. The damping functions keep no state of their own: the
 * caller holds the velocity and passes the same variable back on each step.
 */
#include "engine/base/Math.h"

#include <cstring>
#include <nlohmann/json.hpp>

namespace eng {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// Each pair of digits makes one channel, so "#ff8000" gives 1, 128/255 = 0.502 and 0. The '#' may
// be left out.
bool Color::FromHex(const char* text, Color& out) {
    if (!text) return false;
    if (*text == '#') ++text;
    size_t n = std::strlen(text);
    if (n != 6 && n != 8) return false;
    // Alpha stays 1 when there are only six digits. Collecting the channels here means a bad digit
    // late in the text cannot leave out half written.
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

namespace Mathf {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: smoothTime 0.5 and deltaTime 0.25 give omega 4, x 1
    // and 1 / 2.715 = 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // The step aims at a point no further than maxChange away; originalTo keeps the real goal for
    // the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step went past the goal, from either side; the value then lands on the goal
    // instead of swinging around it.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    Vec2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.SqrLength();
    // Limits the length and keeps the direction. With the default maxSpeed the squared limit
    // overflows to infinity, so nothing is cut.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    Vec2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec2 output = target + (change + temp) * exp;
    // A positive dot product means output lies beyond the goal along the direction of travel.
    if (Vec2::Dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : Vec2{};
    }
    return output;
}
} // namespace Mathf

void to_json(nlohmann::json& j, const Vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
void from_json(const nlohmann::json& j, Vec2& v) {
    if (j.is_array()) {
        // at() throws when an element is missing, whereas an object's missing keys read as 0.
        v.x = j.at(0).get<float>();
        v.y = j.at(1).get<float>();
    } else {
        v.x = j.value("x", 0.0f);
        v.y = j.value("y", 0.0f);
    }
}
void to_json(nlohmann::json& j, const Vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
void from_json(const nlohmann::json& j, Vec3& v) {
    if (j.is_array()) {
        v.x = j.at(0).get<float>();
        v.y = j.at(1).get<float>();
        v.z = j.size() > 2 ? j.at(2).get<float>() : 0.0f;
    } else {
        v.x = j.value("x", 0.0f);
        v.y = j.value("y", 0.0f);
        v.z = j.value("z", 0.0f);
    }
}
void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }
void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (!Color::FromHex(s.c_str(), c))
            throw nlohmann::json::type_error::create(302, "bad colour text '" + s + "'", &j);
        return;
    }
    if (j.is_array()) {
        c.r = j.at(0).get<float>();
        c.g = j.at(1).get<float>();
        c.b = j.at(2).get<float>();
        c.a = j.size() > 3 ? j.at(3).get<float>() : 1.0f;
        return;
    }
    // Missing channels read as 1, so an empty object gives opaque white.
    c.r = j.value("r", 1.0f);
    c.g = j.value("g", 1.0f);
    c.b = j.value("b", 1.0f);
    c.a = j.value("a", 1.0f);
}
void to_json(nlohmann::json& j, const Rect& r) { j = nlohmann::json::array({r.x, r.y, r.width, r.height}); }
void from_json(const nlohmann::json& j, Rect& r) {
    if (j.is_array()) {
        r = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
    } else {
        r = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("width", 0.0f), j.value("height", 0.0f)};
    }
}

} // namespace eng
