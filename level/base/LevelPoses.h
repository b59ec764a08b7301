#pragma once
// What a check point keeps of the objects it lists: each one's pose when the level started, put
// back at a revival. Check points of both kinds of level keep them alike.
#include "engine/base/Math.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <vector>

namespace game {

// The placement of one listed object when the level started; empty for an empty list entry.
struct ObjectCache {
    eng::Vec3 position;  // world
    float rotation = 0;  // world z angle, degrees (our transforms turn about z only)
    eng::Vec3 scale{1, 1, 1};  // own scale, relative to the parent
};

// A mechanism a check point may list: listed, it puts itself back at each revival.
class ResettableMechanism {
public:
    virtual ~ResettableMechanism();
    // Lower first: the one that resets when an object carries more than one kind.
    virtual int resetRank() const = 0;
    virtual void AllowReset() = 0;
};

// Lets the listed object's own mechanism reset at revivals (the moving ground before the lift).
void AllowMechanismReset(eng::GameObject* go);

std::optional<ObjectCache> CachePose(const eng::GameObject* go);
// Puts every listed object that is still there back as cached: in the world, so that one under a
// moved parent lands where it started.
void RestorePoses(const std::vector<eng::Ref<eng::GameObject>>& objects, const std::vector<std::optional<ObjectCache>>& cache);

} // namespace game
