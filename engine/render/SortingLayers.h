#pragma once
// Named sorting layers, drawn in the order they are defined ("Default" is always there).
#include <string>
#include <vector>

namespace eng {

class SortingLayers {
public:
    // Replaces the layer list; "Default" is added when missing.
    static void Define(const std::vector<std::string>& namesInDrawOrder);
    static const std::vector<std::string>& names();
    // Draw position of a layer; unknown names are logged once and draw as "Default".
    static int ValueOf(const std::string& name);
    static bool Exists(const std::string& name);
};

} // namespace eng
