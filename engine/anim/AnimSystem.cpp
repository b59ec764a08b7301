#include "engine/anim/AnimSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct Item {
    Animated* a;
    Ref<Component> owner;  // a component freed without being disabled reads as none
};

class System : public FrameSystem {
public:
    std::vector<Item> items;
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
    for (auto& i : v)
        if (i.a == a) return;
    v.push_back({a, dynamic_cast<Component*>(a)});
}
void AnimSystem::Remove(Animated* a) {
    for (auto& i : S().items)
        if (i.a == a) i.a = nullptr;
}
void AnimSystem::Update(float dt, float udt) {
    auto& v = S().items;
    // Entries removed during the walk are nulled, and compacted afterwards.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i].a && v[i].owner) v[i].a->AnimUpdate(dt, udt);
    v.erase(std::remove_if(v.begin(), v.end(), [](const Item& i) { return !i.a || !i.owner; }), v.end());
}

void detail::LoggingFieldContext::Report(const std::string& fieldPath, const std::string& problem) {
    ok = false;
    Log::Warning("{}: {}: {}", where_, fieldPath, problem);
}

} // namespace eng
