/*
 * Turns the configured item list into thrown pickups: each copy is instantiated, activated, given
 * its keys, ad flag and collector, then pushed once by a random force. Copies that cannot be made
 * are skipped, so the returned list can be shorter than the amounts add up to.
 */
#include "objects/base/ItemDropper.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Random.h"
#include "objects/base/Dropable.h"

namespace game {

std::vector<eng::GameObject*> ItemDropper::Drop(eng::Vec3 startPos, eng::GameObject* collector) {
    std::vector<eng::GameObject*> dropped;
    for (const ItemToDrop& item : itemList) {
        if (item.itemTemplate.empty()) {
            if (item.amount > 0) eng::Log::Warning("ItemDropper '{}': an entry has no item template", gameObject().name());
            continue;
        }
        for (int i = 0; i < item.amount; ++i) {
            eng::GameObject* copy = eng::Templates::Instantiate(
                item.itemTemplate.key, {.parent = transform().parent(), .position = eng::Vec3{startPos.x, startPos.y + 1, startPos.z}, .rotation = 0.0f});
            if (!copy) continue;
            copy->SetActive(true);
            if (auto* drop = copy->GetComponent<Dropable>()) {
                drop->SetKey(item.keyTrigger, item.secondKeyTrigger);
                drop->hasAds = item.hasAds;
                // Without a collector argument the copy keeps whatever collector it already has.
                if (collector) drop->collector = collector;
            } else {
                // Such a copy gets no keys, but it is still thrown and returned.
                eng::Log::Warning("ItemDropper '{}': '{}' is not a droppable pickup", gameObject().name(), item.itemTemplate.key);
            }
            // With xForce 50 and yForce 300, x falls between -50 and 50 and y between 200 and 300;
            // a yForce under 100 lets y go negative.
            if (auto* body = copy->GetComponent<eng::Rigidbody2D>())
                body->AddForce({eng::Random::Range(-item.xForce, item.xForce), eng::Random::Range(item.yForce - 100, item.yForce)});
            dropped.push_back(copy);
        }
    }
    return dropped;
}

ENGINE_REGISTER(ItemDropper)
} // namespace game
