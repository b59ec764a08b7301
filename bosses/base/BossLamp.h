#pragma once
// What the bosses that keep an arena's lamp share: which holder it goes to next and how it is
// hung there. The lamp lives with the level's objects, so it is known here by its object only.
#include "engine/assets/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace game {

struct BossLamp {
    // The index of the lamp's next holder: never the one it hangs at while another exists (one
    // draw among the others, never a loop); the only one with one; -1 with none.
    static int NextHolder(const std::vector<eng::Ref<eng::Transform>>& holders, const eng::GameObject* lamp);
    // Hangs the lamp at the holder's origin, shows it and leaves `smoke` there (under
    // `smokeParent`). False when the lamp or that holder is missing.
    static bool Hang(eng::GameObject* lamp, const std::vector<eng::Ref<eng::Transform>>& holders, int index,
                     const eng::TemplateRef& smoke, eng::Transform* smokeParent);
    // An instance of `tpl` at `at` under `parent`, unturned; nothing for an empty template.
    static eng::GameObject* Make(const eng::TemplateRef& tpl, eng::Vec3 at, eng::Transform* parent);
};

} // namespace game
