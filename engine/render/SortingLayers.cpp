/*
 * Keeps one process-wide list of layer names, where a name's index is its draw position.
 */
#include "engine/render/SortingLayers.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <set>

namespace eng {
namespace {
struct Layers {
    std::vector<std::string> names{"Background", "Default", "Foreground", "Effects", "UI"};
    // Unknown names already logged, so a name looked up on every draw warns once.
    std::set<std::string> warned;
};
Layers& L() {
    static Layers l;
    return l;
}
} // namespace

void SortingLayers::Define(const std::vector<std::string>& n) {
    L().names = n;
    // Goes in at the front, which shifts the rest: defining A and B gives Default 0, A 1, B 2.
    // ValueOf relies on finding this entry.
    if (std::find(n.begin(), n.end(), "Default") == n.end()) L().names.insert(L().names.begin(), "Default");
}
const std::vector<std::string>& SortingLayers::names() { return L().names; }
bool SortingLayers::Exists(const std::string& name) {
    auto& n = L().names;
    return std::find(n.begin(), n.end(), name) != n.end();
}
int SortingLayers::ValueOf(const std::string& name) {
    auto& n = L().names;
    auto it = std::find(n.begin(), n.end(), name.empty() ? std::string("Default") : name);
    if (it == n.end()) {
        if (L().warned.insert(name).second) Log::Warning("Sorting layer '{}' does not exist; drawing it as Default", name);
        it = std::find(n.begin(), n.end(), "Default");
    }
    return static_cast<int>(it - n.begin());
}

} // namespace eng
