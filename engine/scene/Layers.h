#pragma once
// The 32 named layers and masks over them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int kCount = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    static void ResetNames();  // the engine's built-in names only
    // Mask of the named layers; unknown names are ignored.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

} // namespace eng
