#pragma once
// Our values to Box2D's and back (internal to engine/physics).
#include "engine/base/Math.h"

#include <box2d/box2d.h>
#include <cmath>
#include <cstdint>

namespace eng {
class Collider2D;
}

namespace eng::physics_detail {

inline b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The collider a fixture was made for.
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

} // namespace eng::physics_detail
