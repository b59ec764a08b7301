#pragma once
// Throws pickups out into the level: monsters drop theirs when they die, the rewarded-ad objects
// when their video has paid.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace game {

struct ItemToDrop {
    eng::TemplateRef itemTemplate;
    int amount = 0;
    float xForce = 0;  // horizontal throw force drawn from [-xForce, xForce]
    float yForce = 0;  // vertical throw force drawn from [yForce - 100, yForce]
    std::string keyTrigger;
    std::string secondKeyTrigger;
    bool hasAds = false;

    static void DeclareFields(eng::FieldSet<ItemToDrop>& f) {
        ENGINE_FIELDS(f, itemTemplate, amount, xForce, yForce, keyTrigger, secondKeyTrigger, hasAds);
    }
};

class ItemDropper : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ItemDropper, eng::Behaviour)
    std::vector<ItemToDrop> itemList;

    static void DeclareFields(eng::FieldSet<ItemDropper>& f) { ENGINE_FIELDS(f, itemList); }

    // Copies every entry 1 above `startPos` under this object's parent and throws each copy once;
    // returns the copies.
    std::vector<eng::GameObject*> Drop(eng::Vec3 startPos, eng::GameObject* collector = nullptr);
};

} // namespace game
