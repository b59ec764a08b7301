#include "engine/anim/AnimSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

class System : public FrameSystem {
public:
    std::vector<Animated*> items;
    bool registered = false;
    void Animate(float dt, float udt) override { AnimSystem::Update(dt, udt); }
    void OnReset() override { items.clear(); }
    int Order() const override { return 10; }  // after tweens
};
System& S() {
    static System* s = new System();  // the frame keeps a pointer for the whole run
    if (!s->registered) {
        s->registered = true;
        Runtime::AddSystem(s);
    }
    return *s;
}

} // namespace

void AnimSystem::Add(Animated* a) {
    auto& v = S().items;
    if (std::find(v.begin(), v.end(), a) == v.end()) v.push_back(a);
}
void AnimSystem::Remove(Animated* a) {
    auto& v = S().items;
    auto it = std::find(v.begin(), v.end(), a);
    if (it != v.end()) *it = nullptr;
}
void AnimSystem::Update(float dt, float udt) {
    auto& v = S().items;
    // Entries removed during the walk are nulled, and compacted afterwards.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i]) v[i]->AnimUpdate(dt, udt);
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

void detail::LoggingFieldContext::Report(const std::string& fieldPath, const std::string& problem) {
    ok = false;
    Log::Warning("{}: {}: {}", where_, fieldPath, problem);
}

} // namespace eng
