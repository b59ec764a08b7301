#pragma once
// Object templates: JSON trees of objects and components, instantiated into the scene.
//
//   {"name": "Coin", "tag": "Coin", "layer": "Item", "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1]},
//    "components": [{"type": "CircleCollider2D", "radius": 0.3, "isTrigger": true}],
//    "children": [ {...}, {"template": "obj-spark", "name": "Spark", "transform": {...},
//                          "overrides": {"ParticleSystem": {"rate": 4}}} ]}
//
// A child with "template" is an instance of another template by catalogue key. Problems (an unknown
// class or field, a wrong value kind, a dangling reference, a missing template) are logged with the
// template's key and the field's path, and the object loads without the bad part.
#include "engine/assets/Fields.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct InstantiateOptions {
    Transform* parent = nullptr;
    // Placement of the new root: its template placement relative to the parent unless given here
    // (in world space).
    std::optional<Vec3> position;
    std::optional<float> rotation;
    // Instantiate inactive (the template's active flag is ignored); hooks run when activated.
    bool inactive = false;
};

class Templates {
public:
    // Builds `tpl` (reported as `key`). Awake and OnEnable of every active component have run when
    // this returns (when the new root is active in the hierarchy).
    static GameObject* Instantiate(const Json& tpl, const std::string& key, const InstantiateOptions& opt = {});
    // Instantiates the catalogue entry `key`, read synchronously (nullptr when it is missing).
    static GameObject* Instantiate(const std::string& key, const InstantiateOptions& opt = {});
    // A copy of a live object: its placement, flags and authored fields (references into the copied
    // tree are re-pointed at the copy; references outside it are kept).
    static GameObject* Clone(GameObject* original, const InstantiateOptions& opt = {});
    // The template form of a live object (what Clone builds from).
    static Json Serialize(GameObject* go);

    // Problems found in a template without touching the scene: unknown classes and fields, wrong
    // kinds, dangling references, missing nested templates. Empty when clean.
    static std::vector<std::string> Validate(const Json& tpl, const std::string& key);
};

} // namespace eng
