/*
 * Keeps one process-wide table of layer names, filled on first use, and translates between names,
 * indices and bit masks. Lookups, renames and masks all go through that table, so a rename shows
 * in the next call.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& n = Names();
    // Unnamed slots are skipped so that an empty name gives -1 and not 3, the first built-in gap.
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < kCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return;
    Names()[layer] = std::move(name);
}

void Layers::ResetNames() {
    auto& n = Names();
    for (auto& s : n) s.clear();
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto nm : names) {
        int l = NameToLayer(nm);
        // Default and UI together give 1 | 32 = 33.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

} // namespace eng
