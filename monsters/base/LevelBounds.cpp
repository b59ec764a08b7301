/*
 * Merges the boxes of the level's ground and wall colliders into one, then widens it by the
 * margin. The result stays empty until the first matching collider gives its box.
 */
#include "monsters/base/LevelBounds.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <vector>

namespace game {

std::optional<eng::Bounds> LevelBounds(eng::Transform& inLevel, float margin) {
    std::vector<eng::Collider2D*> colliders;
    if (inLevel.parent()) colliders = inLevel.root()->gameObject().GetComponentsInChildren<eng::Collider2D>();
    else colliders = eng::Scene::FindObjectsOfType<eng::Collider2D>();
    std::optional<eng::Bounds> box;
    for (auto* c : colliders) {
        const std::string& tag = c->gameObject().tag();
        if (tag != "ground" && tag != "wall") continue;
        eng::Bounds b = c->bounds();
        if (!box) {
            box = b;
            continue;
        }
        // Bounds hold a centre and half sizes, so the merge goes through corners: x from 0 to 4
        // and 2 to 10 gives centre 5, extent 5.
        eng::Vec2 lo{std::min(box->min().x, b.min().x), std::min(box->min().y, b.min().y)};
        eng::Vec2 hi{std::max(box->max().x, b.max().x), std::max(box->max().y, b.max().y)};
        box = eng::Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    if (box) box->extents = box->extents + eng::Vec2{margin, margin};
    return box;
}

} // namespace game
