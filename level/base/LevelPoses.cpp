/*
 * Saves the placement of listed objects, puts them back later, and switches on one reset mechanism
 * per object. RestorePoses pairs objects with saved entries by index, so both vectors must keep
 * the same order.
 */
#include "level/base/LevelPoses.h"

#include "engine/scene/Transform.h"

namespace game {

ResettableMechanism::~ResettableMechanism() = default;

void AllowMechanismReset(eng::GameObject* go) {
    if (!go) return;
    ResettableMechanism* first = nullptr;
    // The strict comparison keeps the first one found when ranks tie: ranks 2, 1, 1 pick the
    // second.
    for (ResettableMechanism* m : go->GetComponents<ResettableMechanism>())
        if (!first || m->resetRank() < first->resetRank()) first = m;
    if (first) first->AllowReset();
}

std::optional<ObjectCache> CachePose(const eng::GameObject* go) {
    if (!go) return std::nullopt;
    const eng::Transform& t = go->transform();
    return ObjectCache{t.position(), t.rotation(), t.localScale()};
}

void RestorePoses(const std::vector<eng::Ref<eng::GameObject>>& objects, const std::vector<std::optional<ObjectCache>>& cache) {
    for (std::size_t i = 0; i < objects.size() && i < cache.size(); ++i) {
        eng::GameObject* go = objects[i].get();
        // An object on its way out or an entry without a pose is skipped without shifting the
        // pairs after it.
        if (!go || go->destroyMarked() || !cache[i]) continue;
        const ObjectCache& c = *cache[i];
        go->transform().SetPositionAndRotation(c.position, c.rotation);
        go->transform().setLocalScale(c.scale);
    }
}

} // namespace game
