#pragma once
// The blows of the level's maces on the enemies that only a mace can hurt (the Viking boss, its
// mother and her children). A mace's striking head carries an "ObjectMaceChild" on itself or on a
// child; the mace lives with the level's objects, so its head is known here by that type's name.
//
// One touch is one blow: a head that overlaps several colliders of the same enemy (its box and
// its parts) strikes once, and strikes again only after it has left them all.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

#include <utility>
#include <vector>

namespace game {

class MaceBlows {
public:
    // The object of `other` (or a child of it) carries a mace head.
    static bool IsMace(const eng::GameObject& other);

    // A contact of one of the owner's colliders with `other` began: true when it is a mace head
    // that touched none of them before.
    bool Enter(const eng::Collider2D& other);
    // That contact ended.
    void Exit(const eng::Collider2D& other);
    void Clear() { m_touching.clear(); }

private:
    std::vector<std::pair<eng::Ref<eng::GameObject>, int>> m_touching;
};

} // namespace game
