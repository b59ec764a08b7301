/*
 * Stateless helpers that move a boss's lamp between holders. NextHolder picks an index, Hang puts
 * the lamp there and makes smoke at its new place, and Make creates the copy; the lamp's parent is
 * the only record of where it hangs.
 */
#include "bosses/base/BossLamp.h"

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/time/Random.h"

namespace game {

int BossLamp::NextHolder(const std::vector<eng::Ref<eng::Transform>>& holders, const eng::GameObject* lamp) {
    const int n = static_cast<int>(holders.size());
    if (n == 0) return -1;
    if (n == 1) return 0;
    const eng::Transform* at = lamp ? lamp->transform().parent() : nullptr;
    int current = -1;
    for (int i = 0; i < n; ++i)
        if (at && holders[static_cast<std::size_t>(i)].get() == at) current = i;
    // A lamp that hangs on none of the holders has nothing to avoid, so all are open to the draw.
    if (current < 0) return eng::Random::Range(0, n);
    int i = eng::Random::Range(0, n - 1);
    // Skips the present holder: with 3 holders and the lamp on 0, a draw of 0 or 1 becomes 1 or 2.
    if (i >= current) ++i;
    return i;
}

bool BossLamp::Hang(eng::GameObject* lamp, const std::vector<eng::Ref<eng::Transform>>& holders, int index,
                    const eng::TemplateRef& smoke, eng::Transform* smokeParent) {
    if (!lamp || index < 0 || index >= static_cast<int>(holders.size())) return false;
    eng::Transform* holder = holders[static_cast<std::size_t>(index)].get();
    if (!holder) {
        eng::Log::Warning("boss lamp '{}': holder {} is gone", lamp->name(), index);
        return false;
    }
    lamp->transform().SetParent(holder, false);
    lamp->transform().setLocalPosition({0, 0, 0});
    lamp->SetActive(true);
    // Must follow the move, since it reads the lamp's new world position.
    Make(smoke, lamp->transform().position(), smokeParent);
    return true;
}

eng::GameObject* BossLamp::Make(const eng::TemplateRef& tpl, eng::Vec3 at, eng::Transform* parent) {
    if (tpl.empty()) return nullptr;
    eng::InstantiateOptions opt;
    opt.parent = parent;
    opt.position = at;
    opt.rotation = 0;
    return eng::Templates::Instantiate(tpl.key, opt);
}

} // namespace game
