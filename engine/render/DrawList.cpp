/*
 * Keeps the world and screen draw lists as two function-local statics and merges kept blocks into
 * a list's own commands when a caller needs one contiguous vector.
 */
#include "engine/render/DrawList.h"

namespace eng {
DrawList& DrawList::World() {
    static DrawList l;
    return l;
}
DrawList& DrawList::Screen() {
    static DrawList l;
    return l;
}

void DrawList::Flatten() const {
    if (blocks_.empty()) return;
    std::vector<DrawCommand> all;
    all.reserve(size());
    std::size_t i = 0;
    for (const auto& [at, block] : blocks_) {
        // With own commands A, B, C and block X at 2, the result is A, B, X, C.
        for (; i < at; ++i) all.push_back(std::move(commands_[i]));
        all.insert(all.end(), block->begin(), block->end());
    }
    for (; i < commands_.size(); ++i) all.push_back(std::move(commands_[i]));
    commands_.swap(all);
    blocks_.clear();
    blocksSize_ = 0;
}
} // namespace eng
