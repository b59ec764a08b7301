/*
 * Gives each object a slot and a generation, and resolves such a pair back to the live object.
 * Slots are reused after destruction but the generation moves on, so an old pair stops matching.
 */
#include "engine/scene/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* ptr = nullptr;
    std::uint32_t gen = 0;
};
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::uint32_t g_nextGen = 1;
} // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    gen_ = g_nextGen++;
    // Zero marks an unset Ref and a freed slot, so the counter skips it when it wraps.
    if (g_nextGen == 0) g_nextGen = 1;
    slots[slot_] = {this, gen_};
}

Object::~Object() {
    auto& slots = Slots();
    slots[slot_] = {nullptr, 0};
    FreeSlots().push_back(slot_);
}

Object* Object::Lookup(std::uint32_t slot, std::uint32_t gen) {
    auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.gen == gen ? s.ptr : nullptr;
}

} // namespace eng
