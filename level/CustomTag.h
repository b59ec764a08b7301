#pragma once
// Extra tag texts on an object, beside its one tag.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class CustomTag : public eng::Behaviour {
public:
    ENGINE_COMPONENT(CustomTag, eng::Behaviour)
    std::vector<std::string> tags;

    static void DeclareFields(eng::FieldSet<CustomTag>& f) { ENGINE_FIELDS(f, tags); }

    bool HasTag(const std::string& tag) const;
    const std::vector<std::string>& GetTags() const { return tags; }
    const std::vector<std::string>& GetAllTags() const { return tags; }
    // Empty for an index outside the list.
    std::string GetAtIndex(int index) const;
    // Replaces one entry; an index outside the list changes nothing.
    void Rename(int index, const std::string& tagName);
    int Count() const { return static_cast<int>(tags.size()); }
};

} // namespace game
