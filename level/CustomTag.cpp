/*
 * Looks tags up by text or index, with bad indices answered quietly.
 */
#include "level/CustomTag.h"

#include <algorithm>

namespace game {

// The match is exact and case-sensitive; an empty list gives false.
bool CustomTag::HasTag(const std::string& tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

std::string CustomTag::GetAtIndex(int index) const {
    return index >= 0 && index < Count() ? tags[static_cast<std::size_t>(index)] : std::string{};
}

void CustomTag::Rename(int index, const std::string& tagName) {
    if (index >= 0 && index < Count()) tags[static_cast<std::size_t>(index)] = tagName;
}

ENGINE_REGISTER(CustomTag)
} // namespace game
